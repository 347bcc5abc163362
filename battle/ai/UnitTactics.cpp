/*
 * Both getters run the same filter and draw over their own list, so a tactic's chance depends on
 * how many others hold at that moment.
 */
#include "battle/ai/UnitTactics.h"

#include "battle/unit/UnitBattleController.h"
#include "framework/core/Tools.h"

namespace Orv::Rpg {

namespace {

template <class T>
const T* DrawValid(const std::vector<Engine::AssetRef<T>>& tactics, UnitBattleController& unit) {
  // A tactic listed twice is collected twice, which doubles its share of the draw.
  std::vector<const T*> valid;
  for (const auto& tactic : tactics)
    if (tactic && tactic->IsValid(unit)) valid.push_back(tactic.Get());
  if (valid.empty()) return nullptr;
  return Common::Tools::Roll(valid);
}

}  // namespace

const MoveTactic* UnitTactics::GetMoveTactic(UnitBattleController& unit) const { return DrawValid(moveTactics, unit); }

const AbilityTactic* UnitTactics::GetAbilityTactic(UnitBattleController& unit) const {
  return DrawValid(abilityTactics, unit);
}

}  // namespace Orv::Rpg

#pragma once
#include <optional>

#include "battle/ai/BossAI.h"
#include "rpg/units/UnitStats.h"

namespace Orv::Vellora {

// The king slime: on turn 1 and every fourth turn a defensive move that alternates hardening and
// softening (a coin decides the first one it ever makes), else a stare whose chance falls with its
// level, or one of its abilities. The last defensive move carries over from battle to battle.
class UnitBattleAIKingSlime : public BossAI {
 public:
  AbilitySlot stare, harden, soften;
  SlotList abilities;
  float baseStareChance = 25.0f;
  float levelStareChance = 4.0f;
  std::optional<AbilitySlot> prev;  // the last defensive move; none at first
  Engine::Handle<Rpg::UnitStats> unitStats;

  // Takes the unit's stats before the base caches its siblings.
  void Awake() override;
  // The stare's chance at the unit's level: base - levelStareChance x (level - 1).
  float StareChance();
  ItemTargetPtr DefensiveMove();
  const char* TypeName() const override { return "UnitBattleAIKingSlime"; }
  std::vector<const Rpg::Item*> GetAbilities() override;

 protected:
  std::vector<BossRule> Rules() override;
  std::vector<std::pair<const char*, std::size_t>> DrawnLists() const override {
    return {{"abilities", abilities.size()}};
  }
};

}  // namespace Orv::Vellora

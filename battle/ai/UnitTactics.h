#pragma once
#include <vector>

#include "battle/ai/AbilityTactic.h"
#include "battle/ai/MoveTactic.h"
#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace Orv::Rpg {

class UnitBattleController;

// A unit's tactics: its move and ability tactics, and its field-roaming profile (only held
// here; the field enemies read theirs from their own field controller).
class UnitTactics : public Engine::Component {
 public:
  Engine::AssetRef<Engine::Asset> roamTactic;  // the world's roaming profile
  std::vector<Engine::AssetRef<MoveTactic>> moveTactics;
  std::vector<Engine::AssetRef<AbilityTactic>> abilityTactics;

  UnitTactics() { DoesNotStep(); }

  // One of the tactics that hold for the unit, drawn uniformly; nullptr when none holds.
  const MoveTactic* GetMoveTactic(UnitBattleController& unit) const;
  const AbilityTactic* GetAbilityTactic(UnitBattleController& unit) const;
};

}  // namespace Orv::Rpg

#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "framework/core/IWeightedItem.h"
#include "rpg/items/AbilitySlot.h"

namespace Orv::Rpg {

class UnitBattleController;

// Battlers in arena order: a side of the arena, the turn queue, an action's targets. Handles,
// because the lists outlive the frame they were made in: a unit destroyed meanwhile reads as
// null and every rule skips it.
using BattlerList = std::vector<Engine::Handle<UnitBattleController>>;

// One action in battle: the ability (or usable item) with its level, the units it is aimed at,
// and how many executions are still to come. One record serves every repeat of its action.
class ItemTarget {
 public:
  AbilitySlot abilitySlot;
  // The units it is aimed at; may be replaced, shortened or filled while the action runs.
  // nullopt is "no list", which the target clean-up tells apart from an empty one.
  std::optional<BattlerList> targets;
  int32_t numRepeat = 0;   // executions still to come, counting the current one
  bool repeating = false;  // false for the first execution, true from the first repeat on

  ItemTarget() = default;
  // numRepeat comes from the slot's repeat value at its level (truncated toward zero).
  ItemTarget(const AbilitySlot& itemSlot, std::optional<BattlerList> targets);
  // The same from units at hand (null entries are left out).
  ItemTarget(const AbilitySlot& itemSlot, const std::vector<UnitBattleController*>& targets);

  void UseRepeat();
  bool NeedsRepeat() const { return numRepeat > 0; }
};

// A unit's queued action, pending counter or AI candidate; null for none. Shared, so that the
// unit and the state running the action hold the same record through its repeats.
using ItemTargetPtr = std::shared_ptr<ItemTarget>;

// A candidate action with its weight, for Tools::WeightedRandom.
class ItemTargetWeight : public Common::IWeightedItem {
 public:
  ItemTargetPtr itemTarget;
  float chance = 100.0f;

  float GetChance() const override { return chance; }
};

}  // namespace Orv::Rpg

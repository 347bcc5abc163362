#pragma once
#include <cstdint>

#include "engine/core/Assets.h"
#include "engine/core/Object.h"
#include "rpg/data/RefTo.h"
#include "rpg/items/AbilityEnums.h"
#include "rpg/services/IBattleUnit.h"
#include "rpg/units/StatusEffect.h"

namespace Orv::Rpg {

class AbilityItemAttribute;
class UnitStats;

// One active status on one battle unit: its effect, its level, the unit that inflicted it, its
// slip amount per turn and its two timers. The battle unit holds, ticks and removes these.
class StatusSlot {
 public:
  Engine::AssetRef<StatusEffect> status;
  int32_t level = 1;
  Engine::Handle<IBattleUnit> owner;  // the caster; empty once it is gone
  float slipDmg = 0.0f;               // per turn
  bool done = false;
  float duration = 0.0f;  // time elapsed
  float slipTickCtr = 0.0f;
  float minDuration = 0.0f;  // the bounds after the caster's and target's percentages
  float maxDuration = 0.0f;

  StatusSlot() = default;
  StatusSlot(const StatusEffect* status, IBattleUnit* owner, int32_t level = 1)
      : status(RefTo(status)), level(level), owner(owner) {}

  // Starts (or restarts) the slot on `target`: bounds, slip amount and timers. A caster that is
  // gone adds nothing to them.
  void Init(UnitStats& target);
  // Advances the elapsed time; past the minimum each tick may end it, at the maximum it ends.
  void Tick(float tick);
  void UnitTurnTick();
  void DefaultTurnTick(float tick);
  // Advances the slip timer; true when a slip hit is due.
  bool StatusTick(float tick);
  bool IsDispelledBy(const AbilityItemAttribute& ability) const;
  // Earth for poison, fire for burn, water for regen, none for the rest.
  ElementType GetElementType() const;
  bool IsSlipDmg() const { return slipDmg > 0.0f; }
  // The caster's stats, or nullptr once the caster is gone.
  UnitStats* CasterStats() const;
};

}  // namespace Orv::Rpg

/*
 * Runs the life of one status on a unit. Init fixes the duration bounds and slip damage from the
 * caster's and target's stats and clears the counters, so it has to come before any ticking.
 * UnitTurnTick and DefaultTurnTick pass time on to Tick only if the effect uses that kind of time,
 * and Tick sets done. StatusTick keeps a separate counter for slip intervals and leaves the
 * duration alone.
 */
#include "rpg/units/StatusSlot.h"

#include "framework/core/Tools.h"
#include "rpg/data/RpgValues.h"
#include "rpg/items/AbilityItemAttribute.h"
#include "rpg/units/UnitStats.h"

namespace Orv::Rpg {

namespace {
constexpr float kPercent = 0.01f;
}  // namespace

UnitStats* StatusSlot::CasterStats() const { return owner ? owner->GetUnitStats() : nullptr; }

void StatusSlot::Init(UnitStats& target) {
  duration = 0.0f;
  const StatusEffect* effect = status.Get();
  UnitStats* caster = CasterStats();
  float plus = 0.0f;
  float resist = 0.0f;
  if (effect && effect->statusEffectCategory == StatusEffectCategory::nerf) {
    plus = caster ? caster->GetNerfPlusDuration() : 0.0f;
    resist = target.GetNerfResist();
  } else if (effect && effect->statusEffectCategory == StatusEffectCategory::buff) {
    plus = caster ? caster->GetBuffPlusDuration() : 0.0f;
  }
  // Both percentages are taken from the unscaled bound: 4 with plus 50 and resist 25 becomes 4 + 2
  // - 1 = 5. Resist is not capped, so a large one can bring the bound to 0 or below, and the first
  // positive tick then ends the status.
  const auto scaled = [&](float bound) { return (bound + (plus * kPercent) * bound) - (resist * kPercent) * bound; };
  minDuration = effect ? scaled(effect->minDuration) : 0.0f;
  maxDuration = effect ? scaled(effect->maxDuration) : 0.0f;
  slipTickCtr = 0.0f;
  slipDmg = 0.0f;
  if (effect) {
    slipDmg = effect->baseSlipDmg;
    if (caster) {
      // The amount is settled here, so later changes to the caster's stats do not alter it. A base
      // of 5 with 40 attack at 50 percent gives 25 before the magic share; without a caster only
      // the base counts.
      slipDmg = (slipDmg + caster->GetAtk() * (effect->atkStatMultSlipDmg * kPercent)) +
                caster->GetMag() * (effect->magStatMultSlipDmg * kPercent);
    }
  }
  done = false;
}

void StatusSlot::Tick(float tick) {
  duration += tick;
  // The upper bound is tested first, so reaching it ends the status without a roll. With both
  // bounds at 4, ticks of 1 never roll and the fourth one ends it.
  if (duration >= maxDuration) {
    done = true;
  } else if (duration >= minDuration) {
    const StatusEffect* effect = status.Get();
    // A slot whose effect is gone rolls at 100 percent.
    done = Common::Tools::Roll(effect ? effect->durationDispellChance : 100.0f);
  }
}

void StatusSlot::UnitTurnTick() {
  if (status && status->statusTick == StatusEffectTick::unitTurn) Tick(1.0f);
}

void StatusSlot::DefaultTurnTick(float tick) {
  if (status && status->statusTick == StatusEffectTick::defaultTurn) Tick(tick);
}

bool StatusSlot::StatusTick(float tick) {
  slipTickCtr += tick;
  const RpgValuesData& values = RpgValues::Current();
  const float threshold = values.staMax / values.statusTicksPerTurn;
  if (slipTickCtr >= threshold) {
    // Subtracting the threshold instead of zeroing the counter keeps the surplus: with a threshold
    // of 25, a count of 30 leaves 5. One call reports at most one interval, so a count of 60
    // leaves 35 for the next call.
    slipTickCtr -= threshold;
    return true;
  }
  return false;
}

bool StatusSlot::IsDispelledBy(const AbilityItemAttribute& ability) const {
  const StatusEffect* effect = status.Get();
  if (!effect) return false;
  if ((ability.abilityType == AbilityType::magic && effect->dispellOnMagic) ||
      (ability.abilityType == AbilityType::attack && effect->dispellOnAttack))
    return true;
  // Water and ice put out a burn whatever the ability's type or dispel type.
  if ((ability.elementType == ElementType::water || ability.elementType == ElementType::ice) &&
      effect->statusType == StatusEffectType::burn)
    return true;
  const bool nerf = effect->statusEffectCategory == StatusEffectCategory::nerf;
  switch (ability.dispellType) {
    case DispellType::nerfmagic:
      if (nerf && effect->statusType == StatusEffectType::magic) return true;
      break;
    case DispellType::nerfailment:
      if (nerf && (effect->statusType == StatusEffectType::ailment || effect->statusType == StatusEffectType::poison))
        return true;
      break;
    case DispellType::buff:
      if (effect->statusEffectCategory == StatusEffectCategory::buff) return true;
      break;
    default:
      break;
  }
  // The ability's own statuses can also remove this one, by naming it as their dispellStatus. The
  // chance stored beside each is not looked at here.
  for (const StatusEffectChance& chance : ability.statusEffectChances)
    if (chance.statusEffect && chance.statusEffect->dispellStatus.Get() == effect) return true;
  return false;
}

ElementType StatusSlot::GetElementType() const {
  if (!status) return ElementType::none;
  switch (status->statusType) {
    case StatusEffectType::poison:
      return ElementType::earth;
    case StatusEffectType::burn:
      return ElementType::fire;
    case StatusEffectType::regen:
      return ElementType::water;
    default:
      return ElementType::none;
  }
}

}  // namespace Orv::Rpg

// The battle formulas of UnitStats: ability application, status resistance, slip damage, the
// stamina gauge, cast time and ability costs.
#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "framework/core/Tools.h"
#include "framework/services/CombatTextFactory.h"
#include "framework/text/LocStrings.h"
#include "rpg/data/RpgOptions.h"
#include "rpg/data/RpgValues.h"
#include "rpg/items/AbilityItemAttribute.h"
#include "rpg/items/AbilitySlot.h"
#include "rpg/units/StatusSlot.h"
#include "rpg/units/UnitStats.h"
#include "rpg/units/UnitStatsStrings.h"

namespace Orv::Rpg {

using Common::CombatTextMode;
using Common::LocStrings;
using Common::Tools;

namespace {

// Multiplying by 0.01f and dividing by 100 can differ in the last bit of a float, so swapping one
// for the other can move a result across a later floor.
constexpr float kPercent = 0.01f;

// 1 + percent x 0.01, never below 0: a resistance above 100 (or a boost below -100) takes the
// whole amount away instead of turning a hit into healing shown as damage.
float PercentFactor(float percent) { return std::max(0.0f, 1.0f + percent * kPercent); }

// amount + amount x (percent x 0.01), the form of the slip-damage steps; 0 where the factor
// would be negative.
float AddPercent(float amount, float percent) {
  // A percent of -25 on 40 gives f = -0.25 and 40 - 10 = 30; a percent of -150 gives f = -1.5 and
  // so 0.
  const float f = percent * kPercent;
  return f < -1.0f ? 0.0f : amount + amount * f;
}

// A harmful ability: one that thorns answer.
bool IsHarmful(const AbilityItemAttribute& ability) {
  // Tested before the type, so a healing ability that is typed as an attack draws no thorns. Buff
  // and heal types fall through to false below.
  if (ability.isHeal) return false;
  return ability.abilityType == AbilityType::attack || ability.abilityType == AbilityType::magic ||
         ability.abilityType == AbilityType::nerf;
}

// The tick interval in force; the default for a step the clocks could not run (validated on
// load, kept here so that no clock can spin on a value set in code).
float TickInterval(const RpgValuesData& values) {
  const float interval = values.tickInterval;
  return RpgValuesData::IsUsableTickInterval(interval) ? interval : RpgValuesData{}.tickInterval;
}

}  // namespace

// ---- Combat texts ----

void UnitStats::ShowNumber(float val, bool crit, AreaPointsLocation anchor, CombatTextMode mode) const {
  // Without a factory the text is dropped; the callers have already changed HP or MP by then, so
  // the battle result is the same.
  Common::CombatTextFactory* texts = Common::CombatTextFactory::Instance();
  if (!texts) return;
  const AreaPoints* points = areaPoints.Get();
  // Both a unit without area points and one without this anchor end up with the text at the unit's
  // own transform.
  Engine::Transform* at = points ? points->GetLocation(anchor) : nullptr;
  // A plain cast of a float outside the range of int is undefined in C++, hence the saturating
  // conversion.
  texts->CreateCombatText(Engine::Math::SaturateCast<int>(val), crit, at ? at : &transform(), mode);
}

void UnitStats::ShowWord(const std::string& word, CombatTextMode mode, AreaPointsLocation anchor) const {
  Common::CombatTextFactory* texts = Common::CombatTextFactory::Instance();
  if (!texts) return;
  const AreaPoints* points = areaPoints.Get();
  Engine::Transform* at = points ? points->GetLocation(anchor) : nullptr;
  texts->CreateCombatText(word, mode, at ? at : &transform());
}

// ---- Ability application ----

DamageData UnitStats::ApplyAbility(const AbilitySlot& abilitySlot, UnitStats& owner, bool showCombatText) {
  // A slot without an ability ends here with a default result, before any roll, HP change or
  // event.
  const AbilityItemAttribute* ability = abilitySlot.ability();
  if (!ability) return DamageData{};
  const bool isHeal = ability->isHeal;
  const AbilityType type = ability->abilityType;
  const Item* item = abilitySlot.item.Get();
  const bool consumable = item && item->IsConsumableOrBombs();
  // Must be read before any HP moves: the kill regain further down compares it with IsDead() after
  // the damage, and a corpse hit again would otherwise pay out.
  const bool wasAlive = !IsDead();

  float amount = abilitySlot.GetBaseValue();
  bool miss = false;
  bool crit = false;
  bool resisted = false;
  // A value above 0 picks the share formula and skips attack, magic, defence and both rolls. The
  // element, variance, potency and heal factors further down still apply to it.
  const float percValue = abilitySlot.GetPercValue();
  if (percValue > 0.0f) {
    // A share of the target's HP: never misses, never crits, never resisted.
    const float reference = isHeal ? GetMaxHp() : GetHp();
    // Healing takes its share of the maximum, damage of the current HP, so repeated hits shrink:
    // 25 percent takes 50 from 200 HP, then 37.5 from the remaining 150. The slot's base value
    // comes on top.
    amount += reference * (percValue * kPercent);
  } else {
    // Both stats count for every ability type, each by its own percentage: attack 80 at 150 adds
    // 120, and magic 40 at 50 adds another 20.
    amount += owner.GetAtk() * (abilitySlot.GetAtkStatMultiplier() * kPercent);
    amount += owner.GetMag() * (abilitySlot.GetMagStatMultiplier() * kPercent);
    if (type == AbilityType::attack) {
      if (!isHeal) {
        const float armor = GetArmor();
        // The chance is accuracy less evasion, so 95 against 15 rolls at 80. A miss does not
        // return early: the critical and variance rolls still follow, and the value is set to 0 at
        // the end.
        miss = !Tools::Roll(owner.GetAccuracy() - GetEvade());
        // Armour 50 gives 100 / (2 x 50 + 100) = 0.5, which halves the hit.
        amount *= DefenseFactor(armor);
      }
      crit = Tools::Roll(owner.GetAtkCrit());
      // This flag takes nothing off the amount; it only makes the result report a blocked hit. The
      // bound is strict: armour of exactly 10 does not set it.
      resisted = GetArmor() > 10.0f;
    } else if (consumable || type == AbilityType::magic || type == AbilityType::heal || type == AbilityType::nerf) {
      if (!isHeal) amount *= DefenseFactor(GetSpirit());
      crit = Tools::Roll(owner.GetMagCrit());
      resisted = GetSpirit() > 10.0f;
    }
  }
  const ElementType element = ability->elementType;
  if (!isHeal) {
    amount *= PercentFactor(GetElementalBoost(owner, element));
    // The sign is turned so that resistance shrinks the hit. The two factors multiply and do not
    // add: 100 with a boost of 20 and a resistance of 30 is 100 x 1.2 x 0.7 = 84.
    amount *= PercentFactor(-GetElementalResistance(element));
  }
  const bool critical = crit && !miss;
  // critDmg is a percentage of the normal hit, so 150 means one and a half times the amount.
  if (critical) amount *= RpgValues::Current().critDmg / 100.0f;
  // Variance is the factor of the far bound, not a spread to both sides: 100 with a variance of
  // 1.2 draws between 100 and 120, and a variance of 1 leaves the amount alone.
  amount = Tools::Random(amount, amount * ability->variance);
  if (consumable) amount *= 1.0f + owner.GetItemPotency() * kPercent;
  if (isHeal) amount *= 1.0f + owner.GetHealMult() * kPercent;
  // Rounded down only here, after every factor, so fractions are not lost between the steps.
  const float value = miss ? 0.0f : std::floor(amount);
  // A buff that changes no HP would otherwise pop up a meaningless 0.
  const bool show = showCombatText && (type != AbilityType::buff || value != 0.0f);

  const float vampiricRate = owner.GetVampiricMult() / 100.0f;
  if (vampiricRate > 0.0f && type == AbilityType::attack) {
    // The share is of the rolled value, not of the HP really lost: at 20 percent a hit of 150
    // regains 30 even if the target had only 40 HP left.
    const float regain = value * vampiricRate;
    if (!miss && regain > 0.0f) owner.Heal(DamageData{regain, false, critical, show, true});
  }

  // Unlike the HP percentage, the MP one is used as a plain fraction of the maximum: 0.1 with 200
  // maximum MP is 20.
  const float mpValue = std::floor(abilitySlot.GetBaseValueMp() + GetMaxMp() * abilitySlot.GetPercValueMp());
  if (mpValue != 0.0f) {
    const DamageData mp{mpValue, false, false, true, isHeal};
    if (isHeal) HealMp(mp);
    else DamageMp(mp);
  }

  const DamageData result{value, miss, critical, show, isHeal, GetElementalDamageWeakness(element, resisted)};
  if (isHeal) Heal(result);
  else Damage(result);

  // Only a unit that was alive before this hit counts as a kill.
  if (!ability->IsDeadTarget() && wasAlive && IsDead()) {
    // These regains are percentages of the owner's own maximum, not the victim's: 5 with 400
    // maximum HP gives 20.
    if (owner.GetHpMultAfterKill() > 0.0f)
      owner.Heal(DamageData{owner.GetHpMultAfterKill() * owner.GetMaxHp() * kPercent, false, false, true, true});
    if (owner.GetMpMultAfterKill() > 0.0f)
      owner.HealMp(DamageData{owner.GetMpMultAfterKill() * owner.GetMaxMp() * kPercent, false, false, true, true});
  }

  // Flat points, not percentages, paid once per call and so once per hit of an ability that
  // strikes several times.
  if (owner.GetHpPerHit() > 0.0f) owner.Heal(DamageData{owner.GetHpPerHit(), false, false, true, true});
  if (owner.GetMpPerHit() > 0.0f) owner.HealMp(DamageData{owner.GetMpPerHit(), false, false, true, true});

  // Thorns answer a harmful ability from another unit only.
  const float thorns = GetThorns();
  // Thorns go straight to Damage() and not through ApplyAbility, so the owner's defence does not
  // reduce them and the owner's own thorns cannot answer in an endless exchange.
  if (thorns > 0.0f && !miss && &owner != this && IsHarmful(*ability))
    owner.Damage(DamageData{thorns, false, false, true, false, DamageWeakness::none});
  return result;
}

float UnitStats::GetElementalBoost(const UnitStats& attacker, ElementType elementType) {
  switch (elementType) {
    case ElementType::fire:
      return attacker.GetFireMult();
    case ElementType::ice:
      return attacker.GetIceMult();
    case ElementType::lightning:
      return attacker.GetLightningMult();
    case ElementType::water:
      return attacker.GetWaterMult();
    case ElementType::wind:
      return attacker.GetWindMult();
    case ElementType::earth:
      return attacker.GetEarthMult();
    default:
      // A boost of 0 becomes a factor of 1 in PercentFactor, so an element without a case leaves
      // the amount unchanged.
      return 0.0f;
  }
}

float UnitStats::GetElementalResistance(ElementType elementType) const {
  switch (elementType) {
    case ElementType::fire:
      return GetFireRes();
    case ElementType::ice:
      return GetIceRes();
    case ElementType::lightning:
      return GetLightningRes();
    case ElementType::water:
      return GetWaterRes();
    case ElementType::wind:
      return GetWindRes();
    case ElementType::earth:
      return GetEarthRes();
    default:
      return 0.0f;
  }
}

DamageWeakness UnitStats::GetElementalDamageWeakness(ElementType elementType, bool resisted) const {
  const float r = GetElementalResistance(elementType);
  // Blocked is tested first, so high armour or spirit hides an elemental weakness: a resistance of
  // -40 reads as blocked when the flag is set. Without the flag, -25 is still a weakness and -26
  // is fatal.
  if (r > 0.0f || resisted) return DamageWeakness::blocked;
  if (r == 0.0f) return DamageWeakness::none;
  if (r >= -25.0f) return DamageWeakness::weakness;
  return DamageWeakness::fatal;
}

void UnitStats::Heal(const DamageData& damageData) {
  // HP stops at the maximum but the text shows the full amount: 90 + 30 with a maximum of 100
  // stores 100 and shows 30. The event fires even when HP did not move.
  data.hp = ClampLowFirst(GetHp() + damageData.val, 0.0f, GetMaxHp());
  OnHPChanged.Invoke();
  if (damageData.showCombatText)
    ShowNumber(damageData.val, damageData.crit, AreaPointsLocation::body, CombatTextMode::HPPlus);
}

void UnitStats::HealMp(const DamageData& damageData) {
  data.mp = ClampLowFirst(GetMp() + damageData.val, 0.0f, GetMaxMp());
  OnMPChanged.Invoke();
  if (damageData.showCombatText)
    ShowNumber(damageData.val, damageData.crit, AreaPointsLocation::body, CombatTextMode::MpPlus);
}

void UnitStats::Damage(const DamageData& damageData) {
  // A miss leaves before the HP change, so listeners of OnHPChanged hear nothing of it.
  if (damageData.miss) {
    if (damageData.showCombatText)
      ShowWord(LocStrings::BattleMiss().Value(), CombatTextMode::None, AreaPointsLocation::body);
    return;
  }
  // Death is not announced here; it follows from the stored HP, as IsDead() holds for anything
  // below 1.
  data.hp = ClampLowFirst(GetHp() - damageData.val, 0.0f, GetMaxHp());
  OnHPChanged.Invoke();
  if (!damageData.showCombatText) return;
  ShowNumber(-damageData.val, damageData.crit, AreaPointsLocation::body, CombatTextMode::HPMinus);
  switch (damageData.weakness) {
    case DamageWeakness::fatal:
      ShowWord(LocStrings::BattleFatal().Value(), CombatTextMode::Fatal, AreaPointsLocation::bottom);
      break;
    case DamageWeakness::weakness:
      ShowWord(LocStrings::BattleWeakness().Value(), CombatTextMode::Weakness, AreaPointsLocation::bottom);
      break;
    case DamageWeakness::blocked:
      ShowWord(LocStrings::BattleBlocked().Value(), CombatTextMode::Blocked, AreaPointsLocation::bottom);
      break;
    default:
      break;
  }
}

void UnitStats::DamageMp(const DamageData& damageData) {
  data.mp = ClampLowFirst(GetMp() - damageData.val, 0.0f, GetMaxMp());
  OnMPChanged.Invoke();
  // MP damage of 0 still raises the event but shows no number.
  if (damageData.val > 0.0f && damageData.showCombatText)
    ShowNumber(-damageData.val, damageData.crit, AreaPointsLocation::body, CombatTextMode::MPMinus);
}

void UnitStats::AfterBattleHeal() {
  if (GetHpMultAfterBattle() != 0.0f) Heal(DamageData{GetHpMultAfterBattle(), false, false, true, true});
  if (GetMpMultAfterBattle() != 0.0f) HealMp(DamageData{GetMpMultAfterBattle(), false, false, true, true});
}

bool UnitStats::CheckStatusResistance(const StatChange& other) {
  struct Part {
    bool harmful;
    std::string label;
    float resistance;
  };
  // In this fixed order; the first part resisted ends the test.
  const Part parts[] = {
      {other.silence >= 1.0f, UnitStatsStrings::LocSilence().Value(), GetSilenceRes()},
      {other.confuse >= 1.0f, UnitStatsStrings::LocConfuse().Value(), GetConfuseRes()},
      {other.charm >= 1.0f, UnitStatsStrings::LocCharm().Value(), GetCharmRes()},
      {other.sleep >= 1.0f, UnitStatsStrings::LocSleep().Value(), GetSleepRes()},
      {other.stun >= 1.0f, UnitStatsStrings::LocStun().Value(), GetStunRes()},
      {other.accuracy < 0.0f, UnitStatsStrings::LocBlind().Value(), GetBlindRes()},
      {other.spdMult < 0.0f, UnitStatsStrings::LocSlow().Value(), GetSlowRes()},
      {other.spd < 0.0f, UnitStatsStrings::LocSlow().Value(), GetSlowRes()},
      {other.atkMult < 0.0f, UnitStatsStrings::LocDown().Value(), GetStatRes()},
      {other.atk < 0.0f, UnitStatsStrings::LocDown().Value(), GetStatRes()},
      {other.magMult < 0.0f, UnitStatsStrings::LocDown().Value(), GetStatRes()},
      {other.mag < 0.0f, UnitStatsStrings::LocDown().Value(), GetStatRes()},
  };
  // The flag is tested before the roll, because IsStatusResisted shows a word on every path. Slow
  // and Down can be tested more than once: a status lowering both spd and spdMult rolls twice, so
  // at a resistance of 30 it passes both with 0.7 x 0.7, about 49 percent.
  for (const Part& part : parts)
    if (part.harmful && IsStatusResisted(part.label, part.resistance)) return false;
  return true;
}

bool UnitStats::IsStatusResisted(const std::string& statusName, float resistance) {
  // Exactly 100 is immunity, with its own word and no roll.
  if (resistance == 100.0f) {
    ShowWord(LocStrings::BattleImmune().Value(), CombatTextMode::StatusNerf, AreaPointsLocation::bottom);
    return true;
  }
  if (Tools::Roll(resistance)) {
    ShowWord(LocStrings::BattleResist().Value(), CombatTextMode::StatusNerf, AreaPointsLocation::bottom);
    return true;
  }
  // Shown as soon as this part gets through; a later part may still be resisted, and then the
  // status as a whole is refused after its name has appeared.
  ShowWord(statusName, CombatTextMode::StatusNerf, AreaPointsLocation::bottom);
  return false;
}

void UnitStats::ApplySlipDmg(const StatusSlot& status, bool showCombatText) {
  const StatusEffect* effect = status.status.Get();
  // Without an effect the slip counts as damage, with elements applied but no burn or poison step.
  const bool isHeal = effect && effect->isHeal;
  float amount = status.slipDmg;
  if (!isHeal) {
    const ElementType element = status.GetElementType();
    const UnitStats* caster = status.CasterStats();
    // Each step works on the result of the one before: 60 with a boost of 20 is 72, an element
    // resistance of 25 leaves 54, a burn resistance of 50 leaves 27, and 3 ticks per turn make it
    // 9 a hit.
    amount = AddPercent(amount, caster ? GetElementalBoost(*caster, element) : 0.0f);
    amount = AddPercent(amount, -GetElementalResistance(element));
    if (effect && effect->statusType == StatusEffectType::burn) amount = AddPercent(amount, -GetBurnRes());
    if (effect && effect->statusType == StatusEffectType::poison) amount = AddPercent(amount, -GetPoisonRes());
  }
  amount = amount / RpgValues::Current().statusTicksPerTurn;
  // A small slip still costs or heals a whole point, 0.4 becoming 1, while one resisted down to 0
  // stays 0.
  if (amount > 0.0f && amount < 1.0f) amount = 1.0f;
  const DamageData hit{amount, false, false, showCombatText, isHeal};
  if (isHeal) Heal(hit);
  else Damage(hit);
}

// ---- Stamina gauge ----

void UnitStats::InitBattle() {
  const float staMax = RpgValues::Current().staMax;
  sta = GetFirst() ? staMax : Tools::Random(0.0f, staMax * 0.5f);
}

void UnitStats::InitField() { sta = 0.0f; }

void UnitStats::UpdateTick(float averageSpeed) {
  const float interval = TickInterval(RpgValues::Current());
  // The remainder is carried over, so the gauge does not depend on the frame rate: with an
  // interval of 0.1, a frame of 0.25 runs two steps and keeps 0.05 for the next.
  tick += Engine::Time::deltaTime();
  while (tick >= interval) {
    UpdateSta(averageSpeed);
    tick -= interval;
  }
}

void UnitStats::UpdateSta(float averageSpeed) {
  const RpgValuesData& values = RpgValues::Current();
  // An arena whose battlers have no speed (or a broken one) would turn every gauge NaN.
  const float average = std::isfinite(averageSpeed) && averageSpeed > 0.0f ? averageSpeed : 1.0f;
  // Speed counts relative to the average: a regen of 20, speed 30 against an average of 20, an
  // interval of 0.1 and game speed 1 add 20 x 1.5 x 0.1 = 3.
  sta += ((values.defaultStaRegen * (GetSpd() / average)) * TickInterval(values)) * RpgOptions::Current().gameSpeed;
  // The excess is dropped and does not count toward the next turn.
  if (sta > values.staMax) sta = values.staMax;
  OnSTAChanged.Invoke();
}

float UnitStats::DefaultTick() {
  const RpgValuesData& values = RpgValues::Current();
  const float interval = TickInterval(values);
  defaultTick += Engine::Time::deltaTime();
  // This clock has its own accumulator, apart from `tick`. Several intervals passing in one frame
  // still yield one amount, where UpdateTick would run a step for each.
  if (defaultTick < interval) return 0.0f;
  while (defaultTick >= interval) defaultTick -= interval;
  return (values.defaultStaRegen * interval) * RpgOptions::Current().gameSpeed;
}

bool UnitStats::IsTurnReady() const { return !IsDead() && sta >= RpgValues::Current().staMax; }

float UnitStats::GetMaxSta() const { return RpgValues::Current().staMax; }

float UnitStats::GetStaPct() const { return sta / RpgValues::Current().staMax; }

// ---- Cast time ----

float UnitStats::GetMaxCastTimeForAbility(const AbilitySlot& abilitySlot) const {
  // Abilities store cast time in hundredths of the gauge unit: 250 becomes 2.5.
  float max = abilitySlot.GetCastTime() / 100.0f;
  const Item* item = abilitySlot.item.Get();
  if (item && item->IsConsumableOrBombs()) max *= GetItemCastSpeed() + 1.0f;
  return max;
}

void UnitStats::InitCastTime(float maxCast) {
  castTime = 0.0f;
  maxCastTime = maxCast;
  OnCastTimeChanged.Invoke();
}

void UnitStats::UpdateCastTime() {
  const RpgValuesData& values = RpgValues::Current();
  // The cap makes castTime land exactly on maxCastTime. IsCastTime() compares the two for
  // inequality, so an overshoot would leave the unit casting for good.
  castTime = std::min(maxCastTime, castTime + ((values.defaultStaRegen * GetCastSpd()) * TickInterval(values)) *
                                                  RpgOptions::Current().gameSpeed);
  OnCastTimeChanged.Invoke();
}

float UnitStats::GetCastTimePct() const { return maxCastTime != 0.0f ? castTime / maxCastTime : 0.0f; }

// ---- Costs ----

float UnitStats::GetHpCost(const AbilitySlot& abilitySlot) const {
  const AbilityItemAttribute* ability = abilitySlot.ability();
  float cost = abilitySlot.GetUseCostHp();
  // The percentage cost is a fraction of the maximum, not of what is left: 0.1 with 500 maximum HP
  // costs 50.
  if (ability && ability->isUseCostPercentage) cost *= GetMaxHp();
  return cost;
}

float UnitStats::GetMpCost(const AbilitySlot& abilitySlot) const {
  const AbilityItemAttribute* ability = abilitySlot.ability();
  float cost = abilitySlot.GetUseCostMp();
  if (ability && ability->isUseCostPercentage) cost *= GetMaxMp();
  // The reduction applies to flat and percentage costs alike and rounds in the user's favour: 30
  // with a reduction of 25 is 22.5, paid as 22.
  return std::floor(cost + cost * (GetMpMinusMult() * -0.01f));
}

bool UnitStats::CanUse(const AbilitySlot& abilitySlot) {
  if (IsDead()) return false;
  // GetMp() may lower stored MP to the maximum first, which is why this test is not const.
  if (GetMp() < GetMpCost(abilitySlot)) return false;
  // Paying HP down to below 1 would kill the user.
  return GetHp() - GetHpCost(abilitySlot) >= 1.0f;
}

void UnitStats::UseAbilitySlot(const AbilitySlot& abilitySlot, bool useStamina) {
  // Nothing here checks that the costs can be paid, so CanUse() has to be asked first; it looks at
  // HP and MP but not at stamina.
  if (useStamina) UseStaRaw(abilitySlot.GetUseCostSta());
  UseMPRaw(GetMpCost(abilitySlot));
  UseHPRaw(GetHpCost(abilitySlot));
}

}  // namespace Orv::Rpg

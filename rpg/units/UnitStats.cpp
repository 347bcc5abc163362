/*
 * Computes a unit's effective stats from four layers (its own record, equipment, passives and
 * statuses) and applies changes to HP, MP, stamina and experience. Start fills the record from an
 * enemy or hero template, and the getters then combine the layers on each call, so a changed layer
 * counts at once. Percentages scale the summed layers, and low HP boosts some stats further.
 * Methods that spend or restore a resource write the value first and raise the matching event
 * afterwards.
 */
#include "rpg/units/UnitStats.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "framework/core/Tools.h"
#include "framework/services/CombatTextFactory.h"
#include "framework/text/LocStrings.h"
#include "rpg/data/RpgValues.h"
#include "rpg/data/RuleLimits.h"
#include "rpg/services/RpgServices.h"
#include "rpg/units/EnemyUnitStatsTemplate.h"
#include "rpg/units/HeroUnitStatsTemplate.h"

namespace Orv::Rpg {

namespace {
constexpr float kPercent = 0.01f;
}  // namespace

void UnitStats::Awake() { areaPoints = GetComponent<AreaPoints>(); }

// With `alreadyInitialized` set, the values put into the record before Start survive.
void UnitStats::Start() {
  if (!alreadyInitialized) InitData();
}

// ---- Initialisation ----

void UnitStats::InitData() {
  // Replacing the record also resets the level, so a hero starts at the default level of
  // UnitStatsData. InitStats on its own keeps a hero's level and recomputes the stats for it.
  data = UnitStatsData{};
  InitStats();
}

void UnitStats::InitStats() {
  // The enemy template wins if both are set; with neither, the record stays as it is.
  if (enemyTemplate) {
    const EnemyUnitStatsTemplate& t = *enemyTemplate;
    const DB_EnemyRanks& ranks = RpgValues::Current().dB_EnemyRanks;
    const float level = enemyLevel();
    data.level = level;
    data.exp = t.Exp(level, ranks);
    data.gold = t.Gold(level, ranks);
    data.hp = data.maxHp = t.MaxHp(level, ranks);
    data.mp = data.maxMp = t.mp;
    data.atk = t.Atk(level, ranks);
    data.mag = t.Mag(level, ranks);
    data.spd = t.Spd(level, ranks);
// Expands to one assignment per entry of the field list, so each listed name must exist in both
// the record and the template.
#define ORV_COPY_FROM_ENEMY_TEMPLATE(name, value) data.name = t.name;
    ORV_ENEMY_TEMPLATE_COPIED_FIELDS(ORV_COPY_FROM_ENEMY_TEMPLATE)
#undef ORV_COPY_FROM_ENEMY_TEMPLATE
  } else if (heroTemplate) {
    const HeroUnitStatsTemplate& t = *heroTemplate;
    const float level = data.level;
    data.hp = data.maxHp = t.MaxHp(level);
    data.mp = data.maxMp = t.MaxMp(level);
    data.atk = t.Atk(level);
    data.mag = t.Mag(level);
    data.spd = t.Spd(level);
    data.castSpd = t.castSpd;
    data.armor = t.armor;
    data.spirit = t.spirit;
    data.evade = t.evade;
    data.accuracy = t.accuracy;
    data.atkCrit = t.atkCrit;
    data.magCrit = t.magCrit;
    data.luck = t.luck;
  }
}

// Cached after the first call, with 0 meaning not yet determined; a level that comes out as 0 is
// therefore looked up again each time. The override value also serves when there is no level root.
float UnitStats::enemyLevel() {
  if (m_EnemyLevel != 0.0f) return m_EnemyLevel;
  ILevelRoot* root = overrideEnemyLevel ? nullptr : RpgServices::LevelRoot();
  m_EnemyLevel = root ? static_cast<float>(root->GetFloorLevel()) : overrideEnemyLevelValue;
  return m_EnemyLevel;
}

// ---- Effective stats ----

float UnitStats::Sum(StatSlotId id) const {
  return ((data.Get(id) + equipmentStatChange.Get(id)) + passiveStatChange.Get(id)) + statusEffectsStatChange.Get(id);
}

float UnitStats::Multiplied(StatSlotId stat, StatSlotId mult) const {
  // The layers' percentages add up instead of compounding: a summed stat of 101 with 10 from
  // equipment and 20 from a status gives 101 * 1.3 = 131.3, floored to 131. The record's own
  // percentage is not read.
  const float factor = ((equipmentStatChange.Get(mult) * kPercent + 1.0f) + passiveStatChange.Get(mult) * kPercent) +
                       statusEffectsStatChange.Get(mult) * kPercent;
  return std::floor(Sum(stat) * factor);
}

// A value of 101 with 50 percent becomes 151.5, floored to 151. IsLowHp depends on HP and maximum
// HP alone, neither of which takes this boost, so the getters cannot call each other in a circle.
float UnitStats::LowHpBoosted(float value, float percent) {
  return IsLowHp() ? std::floor(value + value * (percent * kPercent)) : value;
}

// Floors downwards for negative sums too: -2.5 becomes -3.
float UnitStats::Floored(StatSlotId id) const { return std::floor(Sum(id)); }

float UnitStats::GetMaxHp() const { return Multiplied(StatSlotId::maxHp, StatSlotId::maxHpMult); }
float UnitStats::GetMaxMp() const { return Multiplied(StatSlotId::maxMp, StatSlotId::maxMpMult); }

float UnitStats::GetAtk() {
  return LowHpBoosted(Multiplied(StatSlotId::atk, StatSlotId::atkMult), GetAtkMultLowHp());
}
float UnitStats::GetMag() {
  return LowHpBoosted(Multiplied(StatSlotId::mag, StatSlotId::magMult), GetMagMultLowHp());
}
float UnitStats::GetSpd() {
  if (GetStun() || GetSleep()) return 0.0f;
  // Kept within the speeds a battle's gauges can share (every gauge divides by the average).
  const float spd = LowHpBoosted(Multiplied(StatSlotId::spd, StatSlotId::spdMult), GetSpdMultLowHp());
  // NaN is caught first because std::clamp would pass it through: its comparisons with NaN are all
  // false.
  return std::isnan(spd) ? 0.0f : std::clamp(spd, 0.0f, kMaxSpeed);
}
// Neither floored nor scaled by a percentage, unlike GetSpd.
float UnitStats::GetCastSpd() const {
  if (GetStun() || GetSleep()) return 0.0f;
  return Sum(StatSlotId::castSpd);
}

// The low-HP bonus here is in points, not percent, and is added after flooring: 20.7 armor with a
// bonus of 5 gives 25.
float UnitStats::GetArmor() {
  const float armor = Floored(StatSlotId::armor);
  return IsLowHp() ? armor + GetArmorPlusLowHp() : armor;
}
float UnitStats::GetSpirit() {
  const float spirit = Floored(StatSlotId::spirit);
  return IsLowHp() ? spirit + GetSpiritPlusLowHp() : spirit;
}
float UnitStats::GetEvade() {
  const float evade = Floored(StatSlotId::evade);
  return IsLowHp() ? evade + GetEvadePlusLowHp() : evade;
}

// Reads the record's luck, not GetLuck, so luck from the other layers does not raise the crit. Its
// share is added after flooring and may leave a fraction.
float UnitStats::GetAtkCrit() const {
  return Floored(StatSlotId::atkCrit) + data.luck * RpgValues::Current().luckCrit;
}
float UnitStats::GetMagCrit() const {
  return Floored(StatSlotId::magCrit) + data.luck * RpgValues::Current().luckCrit;
}

// These getters floor the sum of the four layers and apply no percentage or low-HP boost. Stats
// that are percentages come back as whole percent, so callers scale them, as AddExp does with
// GetExpMult.
#define ORV_FLOORED_GETTER(Getter, stat) \
  float UnitStats::Getter() const { return Floored(StatSlotId::stat); }
ORV_FLOORED_GETTER(GetAccuracy, accuracy)
ORV_FLOORED_GETTER(GetLuck, luck)
ORV_FLOORED_GETTER(GetFireRes, fireRes)
ORV_FLOORED_GETTER(GetIceRes, iceRes)
ORV_FLOORED_GETTER(GetLightningRes, lightningRes)
ORV_FLOORED_GETTER(GetWaterRes, waterRes)
ORV_FLOORED_GETTER(GetWindRes, windRes)
ORV_FLOORED_GETTER(GetEarthRes, earthRes)
ORV_FLOORED_GETTER(GetFireMult, fireMult)
ORV_FLOORED_GETTER(GetIceMult, iceMult)
ORV_FLOORED_GETTER(GetLightningMult, lightningMult)
ORV_FLOORED_GETTER(GetWaterMult, waterMult)
ORV_FLOORED_GETTER(GetWindMult, windMult)
ORV_FLOORED_GETTER(GetEarthMult, earthMult)
ORV_FLOORED_GETTER(GetPoisonRes, poisonRes)
ORV_FLOORED_GETTER(GetBurnRes, burnRes)
ORV_FLOORED_GETTER(GetSilenceRes, silenceRes)
ORV_FLOORED_GETTER(GetConfuseRes, confuseRes)
ORV_FLOORED_GETTER(GetCharmRes, charmRes)
ORV_FLOORED_GETTER(GetSleepRes, sleepRes)
ORV_FLOORED_GETTER(GetStunRes, stunRes)
ORV_FLOORED_GETTER(GetBlindRes, blindRes)
ORV_FLOORED_GETTER(GetSlowRes, slowRes)
ORV_FLOORED_GETTER(GetStatRes, statRes)
ORV_FLOORED_GETTER(GetDefensePlus, defensePlus)
ORV_FLOORED_GETTER(GetVampiricMult, vampiricMult)
ORV_FLOORED_GETTER(GetItemCastSpeed, itemCastSpeed)
ORV_FLOORED_GETTER(GetItemPotency, itemPotency)
ORV_FLOORED_GETTER(GetNerfPlusDuration, nerfPlusDuration)
ORV_FLOORED_GETTER(GetBuffPlusDuration, buffPlusDuration)
ORV_FLOORED_GETTER(GetNerfResist, nerfResist)
ORV_FLOORED_GETTER(GetHealMult, healMult)
ORV_FLOORED_GETTER(GetMpMinusMult, mpMinusMult)
ORV_FLOORED_GETTER(GetHpMultAfterKill, hpMultAfterKill)
ORV_FLOORED_GETTER(GetMpMultAfterKill, mpMultAfterKill)
ORV_FLOORED_GETTER(GetHpMultAfterBattle, hpMultAfterBattle)
ORV_FLOORED_GETTER(GetMpMultAfterBattle, mpMultAfterBattle)
ORV_FLOORED_GETTER(GetHpPerHit, hpPerHit)
ORV_FLOORED_GETTER(GetMpPerHit, mpPerHit)
ORV_FLOORED_GETTER(GetAtkMultLowHp, atkMultLowHp)
ORV_FLOORED_GETTER(GetMagMultLowHp, magMultLowHp)
ORV_FLOORED_GETTER(GetSpdMultLowHp, spdMultLowHp)
ORV_FLOORED_GETTER(GetArmorPlusLowHp, armorPlusLowHp)
ORV_FLOORED_GETTER(GetSpiritPlusLowHp, spiritPlusLowHp)
ORV_FLOORED_GETTER(GetEvadePlusLowHp, evadePlusLowHp)
ORV_FLOORED_GETTER(GetGoldMult, goldMult)
ORV_FLOORED_GETTER(GetExpMult, expMult)
#undef ORV_FLOORED_GETTER

float UnitStats::GetThorns() { return GetLargerOffensiveStat() * data.thorns; }
float UnitStats::GetLargerOffensiveStat() { return std::max(GetAtk(), GetMag()); }
// What the other layers, the percentages and the low-HP boost add to the record's value; negative
// when they lower it.
float UnitStats::GetAtkBonus() { return GetAtk() - data.atk; }
float UnitStats::GetMagBonus() { return GetMag() - data.mag; }

// Defence 0 gives 1, and 50 gives 100 / 200 = 0.5. The lower bound on the divisor avoids zero or a
// negative result: from -49.5 down, the factor stays at 100.
float UnitStats::DefenseFactor(float defence) { return 100.0f / std::max(2.0f * defence + 100.0f, 1.0f); }
float UnitStats::GetDef() { return DefenseFactor(GetArmor()); }
float UnitStats::GetMdef() { return DefenseFactor(GetSpirit()); }

// Writes the cap back, which is why this getter is not const. If the maximum drops from 120 to
// 100, 120 HP becomes 100 and stays there when the maximum rises again. Flooring affects just the
// returned value, so the stored fraction remains.
float UnitStats::GetHp() {
  const float max = GetMaxHp();
  if (data.hp > max) data.hp = max;
  return std::floor(data.hp);
}
float UnitStats::GetMp() {
  const float max = GetMaxMp();
  if (data.mp > max) data.mp = max;
  return std::floor(data.mp);
}
float UnitStats::GetHpPct() { return GetHp() / GetMaxHp(); }
float UnitStats::GetMpPct() { return GetMp() / GetMaxMp(); }

// Strictly below a quarter: 24 of 100 is low, 25 is not. A maximum of 0 counts as not low, which
// avoids the division.
bool UnitStats::IsLowHp() {
  const float hp = GetHp();
  const float max = GetMaxHp();
  return max != 0.0f && hp / max < 0.25f;
}

// Anything below 1 is dead, in line with GetHp, which floors 0.5 to 0. The negated comparison
// makes NaN count as dead as well.
bool UnitStats::IsDead() const { return !(data.hp >= 1.0f); }
float UnitStats::GetExp() const { return std::floor(data.exp); }
float UnitStats::GetGold() const { return std::floor(data.gold); }
// A plain cast of a float outside the int32_t range would be undefined behaviour.
int32_t UnitStats::GetLevel() const { return Engine::Math::SaturateCast<int32_t>(data.level); }

// ---- Flags ----

bool UnitStats::FlagStatusEquipment(StatSlotId id) const {
  // The two amounts are added, so -1 on equipment cancels a 1 from a status. Passives and the
  // record have no say.
  return statusEffectsStatChange.Get(id) + equipmentStatChange.Get(id) > 0.0f;
}
bool UnitStats::GetStun() const { return FlagStatusEquipment(StatSlotId::stun); }
bool UnitStats::GetSleep() const { return FlagStatusEquipment(StatSlotId::sleep); }
bool UnitStats::GetSilence() const { return FlagStatusEquipment(StatSlotId::silence); }
bool UnitStats::GetConfuse() const { return FlagStatusEquipment(StatSlotId::confuse); }
bool UnitStats::GetCharm() const { return FlagStatusEquipment(StatSlotId::charm); }
bool UnitStats::GetGuard() const { return FlagStatusEquipment(StatSlotId::guard); }
bool UnitStats::GetAutoRaise() const { return FlagStatusEquipment(StatSlotId::autoRaise); }
bool UnitStats::GetFirst() const { return equipmentStatChange.firstStrike + passiveStatChange.firstStrike > 0.0f; }
// Takes the largest layer instead of the sum, so a negative amount in one layer cannot cancel
// another.
bool UnitStats::GetCounter() const {
  return std::max({equipmentStatChange.counter, passiveStatChange.counter, statusEffectsStatChange.counter}) > 0.0f;
}
// The record counts here too, so a unit can hold the license without help from any other layer.
bool UnitStats::GetBurstLicense() const {
  return std::max({data.burstLicense, equipmentStatChange.burst, passiveStatChange.burst,
                   statusEffectsStatChange.burst}) > 0.0f;
}

// ---- Layers ----

void UnitStats::ApplyPermanentStatChange(const StatChange& other) {
  // Just the stats listed here become permanent; others in `other`, such as maxHpMult or stun, are
  // ignored. A listed id must have a field in the record, since the pointer from Find is used
  // unchecked.
  static constexpr StatSlotId kLasting[] = {
      StatSlotId::maxHp,      StatSlotId::maxMp,     StatSlotId::atk,          StatSlotId::mag,
      StatSlotId::spd,        StatSlotId::castSpd,   StatSlotId::armor,        StatSlotId::spirit,
      StatSlotId::evade,      StatSlotId::accuracy,  StatSlotId::atkCrit,      StatSlotId::magCrit,
      StatSlotId::luck,       StatSlotId::fireMult,  StatSlotId::iceMult,      StatSlotId::lightningMult,
      StatSlotId::waterMult,  StatSlotId::windMult,  StatSlotId::earthMult,    StatSlotId::fireRes,
      StatSlotId::iceRes,     StatSlotId::lightningRes, StatSlotId::waterRes,  StatSlotId::windRes,
      StatSlotId::earthRes,   StatSlotId::poisonRes, StatSlotId::burnRes,      StatSlotId::silenceRes,
      StatSlotId::confuseRes, StatSlotId::charmRes,  StatSlotId::sleepRes,     StatSlotId::stunRes,
      StatSlotId::blindRes,   StatSlotId::slowRes,   StatSlotId::statRes,      StatSlotId::goldMult,
      StatSlotId::expMult,
  };
  for (StatSlotId id : kLasting) *data.Find(id) += other.Get(id);
  // Experience goes through AddExp so that it can raise the level, and it comes last so that the
  // healing of a level-up sees the raised maxima.
  AddExp(other.exp);
}

// ---- Direct HP, MP and stamina changes ----

float UnitStats::ClampLowFirst(float value, float low, float high) { return std::max(std::min(value, high), low); }

// A negative `val` restores HP, up to the maximum. Should the maximum itself be negative, the
// lower bound of 0 wins.
void UnitStats::UseHPRaw(float val) {
  const float max = GetMaxHp();
  data.hp = ClampLowFirst(GetHp() - val, 0.0f, max);
  OnHPChanged.Invoke();
}

// `val` is a fraction, not a percent number: 0.25 with a maximum of 200 takes 50 HP.
void UnitStats::UseHPPercentage(float val) {
  const float max = GetMaxHp();
  data.hp = ClampLowFirst(GetHp() - max * val, 0.0f, max);
  OnHPChanged.Invoke();
}

void UnitStats::UseMPRaw(float val) {
  const float max = GetMaxMp();
  data.mp = ClampLowFirst(GetMp() - val, 0.0f, max);
  OnMPChanged.Invoke();
}

void UnitStats::UseMPPercentage(float val) {
  const float max = GetMaxMp();
  // Works on the stored MP and so keeps its fraction: 10.5 less a tenth of 50 leaves 5.5.
  data.mp = ClampLowFirst(data.mp - max * val, 0.0f, max);
  OnMPChanged.Invoke();
}

void UnitStats::UseStaRaw(float val) {
  const RpgValuesData& values = RpgValues::Current();
  sta = ClampLowFirst(sta - val, values.staMin, values.staMax);
  OnSTAChanged.Invoke();
}

// Both values are set before either event, so a listener to one already sees the other filled.
// Nothing checks for death, so a dead unit is revived.
void UnitStats::HealFull() {
  data.hp = GetMaxHp();
  data.mp = GetMaxMp();
  OnHPChanged.Invoke();
  OnMPChanged.Invoke();
}

void UnitStats::Kill() {
  data.hp = 0.0f;
  OnHPChanged.Invoke();
}

// ---- Experience ----

void UnitStats::AddExp(float val) {
  // Decided once, before any level-up in the loop below can revive the unit.
  if (IsDead()) val = val * RpgValues::Current().deathExpPenalty;
  if (IsMaxLevel()) return;
  // The bonus is included before flooring: 50 with 25 percent is 62.5 and adds 62.
  data.exp += std::floor(val + val * GetExpMult() * kPercent);
  // Leaves at the cap, so a threshold of 0 or less there, or a gain too large for the
  // subtraction to change it, cannot keep the loop going; a level that no longer grows (a
  // float past 2^24) ends it too.
  while (!IsMaxLevel() && data.exp >= NextExp()) {
    const float before = data.level;
    // The threshold depends on the level, so it is subtracted before LevelUp. With 250 experience
    // and thresholds of 100 and 120, two levels are gained and 30 is left over.
    data.exp -= NextExp();
    LevelUp();
    if (data.level == before) break;
  }
  OnEXPChanged.Invoke();
}

float UnitStats::NextExp() const {
  // In 64 bits: a level saturated at the lowest integer must not overflow on the way.
  const int64_t index = static_cast<int64_t>(GetLevel()) - 1;
  // The table is indexed from level 1 at 0. Beyond the level cap the largest float serves as a
  // threshold that ordinary experience does not reach.
  if (data.maxLevel < static_cast<float>(index)) return std::numeric_limits<float>::max();
  const std::vector<float>& thresholds = RpgValues::Current().dB_EnemyRanks.expValues;
  if (index < 0 || index >= static_cast<int64_t>(thresholds.size())) {
    Engine::Log::Error("Experience table: no threshold for level " + std::to_string(GetLevel()) + " (it holds " +
                       std::to_string(thresholds.size()) + ")");
    // A gap in the table halts levelling in the same way, instead of reading outside the vector.
    return std::numeric_limits<float>::max();
  }
  return thresholds[static_cast<std::size_t>(index)];
}

float UnitStats::GetExpPct() const { return data.exp / NextExp(); }

// Growth adds the template's fixed amounts to the record; without a hero template just the level
// and `tp` rise.
void UnitStats::LevelUp() {
  if (IsMaxLevel()) return;
  data.level += 1.0f;
  data.tp += 1.0f;
  if (heroTemplate) {
    data.maxHp += heroTemplate->maxHpAdd;
    data.maxMp += heroTemplate->maxMpAdd;
    data.atk += heroTemplate->atkAdd;
    data.mag += heroTemplate->magAdd;
    data.spd += heroTemplate->spdAdd;
  }
  // Heals after the growth so that HP and MP fill to the new maxima. Both announcements come last
  // and see the finished level.
  HealFull();
  RpgServices::TriggerLevelUp(GetLevel());
  OnLevelUp.Invoke();
}

// ---- Bestiary values ----

#define ORV_BESTIARY_FORMULA(Getter, Formula) \
  float UnitStats::Getter() const {           \
    return enemyTemplate ? std::floor(enemyTemplate->Formula(overrideEnemyLevelValue)) : 0.0f; \
  }
// Evaluated from the template at the override level, whatever level enemyLevel settled on. The
// record is not read, so these work before initialisation; without an enemy template they give 0.
ORV_BESTIARY_FORMULA(GetEnExp, Exp)
ORV_BESTIARY_FORMULA(GetEnGold, Gold)
ORV_BESTIARY_FORMULA(GetEnHp, MaxHp)
ORV_BESTIARY_FORMULA(GetEnAtk, Atk)
ORV_BESTIARY_FORMULA(GetEnMag, Mag)
ORV_BESTIARY_FORMULA(GetEnSpd, Spd)
#undef ORV_BESTIARY_FORMULA

#define ORV_BESTIARY_FIELD(Getter, field) \
  float UnitStats::Getter() const { return enemyTemplate ? enemyTemplate->field : 0.0f; }
ORV_BESTIARY_FIELD(GetEnArmor, armor)
ORV_BESTIARY_FIELD(GetEnSpirit, spirit)
ORV_BESTIARY_FIELD(GetEnFireRes, fireRes)
ORV_BESTIARY_FIELD(GetEnLightningRes, lightningRes)
ORV_BESTIARY_FIELD(GetEnEarthRes, earthRes)
ORV_BESTIARY_FIELD(GetEnIceRes, iceRes)
ORV_BESTIARY_FIELD(GetEnPoisonRes, poisonRes)
ORV_BESTIARY_FIELD(GetEnSilenceRes, silenceRes)
ORV_BESTIARY_FIELD(GetEnConfuseRes, confuseRes)
ORV_BESTIARY_FIELD(GetEnSleepRes, sleepRes)
ORV_BESTIARY_FIELD(GetEnStunRes, stunRes)
ORV_BESTIARY_FIELD(GetEnBlindRes, blindRes)
ORV_BESTIARY_FIELD(GetEnSlowRes, slowRes)
ORV_BESTIARY_FIELD(GetEnNerfRes, nerfResist)
#undef ORV_BESTIARY_FIELD

// ---- Flee ----

bool UnitStats::CalculateFlee() {
  const RpgValuesData& values = RpgValues::Current();
  // Rolls once and uses the result for both the text and the return value. With a rate of 50, luck
  // 20 and a luck multiplier of 0.5, Roll receives 60.
  const bool fled = Common::Tools::Roll(values.fleeRate + GetLuck() * values.fleeLuckMult);
  if (Common::CombatTextFactory* texts = Common::CombatTextFactory::Instance()) {
    // Without area points the text is created with a null body.
    Engine::Transform* body = areaPoints ? areaPoints->body.Get() : nullptr;
    texts->CreateCombatText(fled ? Common::LocStrings::Flee().Value() : Common::LocStrings::FleeFailed().Value(),
                            Common::CombatTextMode::None, body);
  }
  return fled;
}

}  // namespace Orv::Rpg

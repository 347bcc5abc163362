/*
 * Turns stat ids and unit values into label and value text, much of it rich-text markup for a stat
 * sheet. One list pairs stat ids with their long and short labels, and LabelsOf expands it into a
 * switch that both label lookups read. Modifiers pass through FormatStatLine, which formats the
 * number by id and then picks the sheet row or the compact form. Rows for a unit instead read its
 * getters and join label and number with FormatStat, without the percent rule for ids.
 */
#include "rpg/units/UnitStatsStrings.h"

#include <cmath>

#include "framework/text/LocStrings.h"
#include "rpg/units/UnitStats.h"

namespace Orv::Rpg {

using Common::LocalizedText;

// Stat id, long label, short label.
#define ORV_STAT_LABELS(X) \
  X(maxHp, LocHp, LocHpSh) \
  X(maxMp, LocMp, LocMpSh) \
  X(atk, LocAtk, LocAtkSh) \
  X(mag, LocMag, LocMagSh) \
  X(spd, LocSpd, LocSpdSh) \
  X(castSpd, LocCastSpeed, LocCastSpeedSh) \
  X(armor, LocArmor, LocArmorSh) \
  X(spirit, LocSpirit, LocSpiritSh) \
  X(maxHpMult, LocMaxHpMult, LocMaxHpMultSh) \
  X(maxMpMult, LocMaxMpMult, LocMaxMpMultSh) \
  X(atkMult, LocAtkMult, LocAtkMultSh) \
  X(magMult, LocMagMult, LocMagMultSh) \
  X(spdMult, LocSpdMult, LocSpdMultSh) \
  X(evade, LocEva, LocEvaSh) \
  X(accuracy, LocAccuracy, LocAccuracySh) \
  X(atkCrit, LocAtkCrit, LocAtkCritSh) \
  X(magCrit, LocMagCrit, LocMagCritSh) \
  X(luck, LocLuck, LocLuckSh) \
  X(fireRes, LocFireRes, LocFireResSh) \
  X(iceRes, LocIceRes, LocIceResSh) \
  X(lightningRes, LocLightningRes, LocLightningResSh) \
  X(waterRes, LocWaterRes, LocWaterResSh) \
  X(windRes, LocWindRes, LocWindResSh) \
  X(earthRes, LocEarthRes, LocEarthResSh) \
  X(fireMult, LocFireMult, LocFireMultSh) \
  X(iceMult, LocIceMult, LocIceMultSh) \
  X(lightningMult, LocLightningMult, LocLightningMultSh) \
  X(waterMult, LocWaterMult, LocWaterMultSh) \
  X(windMult, LocWindMult, LocWindMultSh) \
  X(earthMult, LocEarthMult, LocEarthMultSh) \
  X(poisonRes, LocPoisonRes, LocPoisonResSh) \
  X(burnRes, LocBurnRes, LocBurnResSh) \
  X(silenceRes, LocSilenceRes, LocSilenceResSh) \
  X(confuseRes, LocConfuseRes, LocConfuseResSh) \
  X(charmRes, LocCharmRes, LocCharmResSh) \
  X(sleepRes, LocSleepRes, LocSleepResSh) \
  X(stunRes, LocStunRes, LocStunResSh) \
  X(blindRes, LocBlindRes, LocBlindResSh) \
  X(slowRes, LocSlowRes, LocSlowResSh) \
  X(statRes, LocStatRes, LocStatResSh) \
  X(defensePlus, LocDefensePlus, LocDefensePlusSh) \
  X(vampiricMult, LocVampiricMult, LocVampiricMultSh) \
  X(itemCastSpeed, LocItemCastSpeed, LocItemCastSpeedSh) \
  X(itemPotency, LocItemPotency, LocItemPotencySh) \
  X(nerfPlusDuration, LocNerfPlusDuration, LocNerfPlusDurationSh) \
  X(buffPlusDuration, LocBuffPlusDuration, LocBuffPlusDurationSh) \
  X(nerfResist, LocNerfResist, LocNerfResistSh) \
  X(healMult, LocHealMult, LocHealMultSh) \
  X(mpMinusMult, LocMpMinusMult, LocMpMinusMultSh) \
  X(hpMultAfterKill, LocHpMultAfterKill, LocHpMultAfterKillSh) \
  X(mpMultAfterKill, LocMpMultAfterKill, LocMpMultAfterKillSh) \
  X(hpMultAfterBattle, LocHpMultAfterBattle, LocHpMultAfterBattleSh) \
  X(mpMultAfterBattle, LocMpMultAfterBattle, LocMpMultAfterBattleSh) \
  X(atkMultLowHp, LocAtkMultLowHp, LocAtkMultLowHpSh) \
  X(magMultLowHp, LocMagMultLowHp, LocMagMultLowHpSh) \
  X(spdMultLowHp, LocSpdMultLowHp, LocSpdMultLowHpSh) \
  X(armorPlusLowHp, LocArmorPlusLowHp, LocArmorPlusLowHpSh) \
  X(spiritPlusLowHp, LocSpiritPlusLowHp, LocSpiritPlusLowHpSh) \
  X(evadePlusLowHp, LocEvadePlusLowHp, LocEvadePlusLowHpSh) \
  X(hpPerHit, LocHpPerHit, LocHpPerHitSh) \
  X(mpPerHit, LocMpPerHit, LocMpPerHitSh) \
  X(thorns, LocThorns, LocThornsSh) \
  X(burst, LocBurst, LocBurstSh) \
  X(silence, LocSilence, LocSilenceSh) \
  X(confuse, LocConfuse, LocConfuseSh) \
  X(charm, LocCharm, LocCharmSh) \
  X(sleep, LocSleep, LocSleepSh) \
  X(stun, LocStun, LocStunSh) \
  X(guard, LocGuard, LocGuardSh) \
  X(autoRaise, LocAutoRaise, LocAutoRaiseSh) \
  X(firstStrike, LocFirstStrike, LocFirstStrikeSh) \
  X(counter, LocCounter, LocCounterSh) \
  X(goldMult, LocGoldMult, LocGoldMultSh) \
  X(expMult, LocExpMult, LocExpMultSh) \
  X(exp, LocExp, LocExpSh)

namespace {
// Both pointers are set together or are both null. They refer to texts owned by the string table,
// so nothing here frees them.
struct Labels {
  const LocalizedText* full;
  const LocalizedText* shortForm;
};

// Takes the address of what the accessors return, so those must hand out references to texts that
// outlive the call.
Labels LabelsOf(StatSlotId id) {
  switch (id) {
#define ORV_STAT_LABEL_CASE(stat, full, shortForm) \
  case StatSlotId::stat:                           \
    return {&UnitStatsStrings::full(), &UnitStatsStrings::shortForm()};
    // A stat id left out of ORV_STAT_LABELS gets no case and so falls through to the null pair,
    // which the callers show as an empty label.
    ORV_STAT_LABELS(ORV_STAT_LABEL_CASE)
#undef ORV_STAT_LABEL_CASE
  }
  return {nullptr, nullptr};
}

// Compares the numeric values of the ids, so renumbering StatSlotId can silently change which
// stats get a percent sign. Both ranges include their ends: 30 and 34 match, 29 and 35 do not.
bool ShowsPercent(StatSlotId id) {
  auto n = static_cast<int32_t>(id);
  return id == StatSlotId::castSpd || (n >= 30 && n <= 34) || (n >= 100 && n <= 118) || id == StatSlotId::expMult;
}
}  // namespace

// Uses the same list as the members and accessors in the header, so a new text is added to that
// list alone.
ORV_TEXT_TABLE_DEFINE(UnitStatsStrings, ORV_UNIT_STATS_STRINGS)

std::string UnitStatsStrings::GetLocStatValue(StatSlotId id) {
  // The text is asked for again on each call and not cached here, so the result follows whatever
  // Value() currently gives.
  const LocalizedText* label = LabelsOf(id).full;
  return label ? label->Value() : std::string();
}

std::string UnitStatsStrings::GetLocStatValueSh(StatSlotId id) {
  const LocalizedText* label = LabelsOf(id).shortForm;
  return label ? label->Value() : std::string();
}

std::string UnitStatsStrings::GetStatValueFormat(StatSlotId id, float val) {
  std::string text = Common::NumberText(val);
  // Only the suffix depends on the id: a castSpd of 5 becomes "5%", while an atk of 5 stays "5".
  if (ShowsPercent(id)) text += "%";
  return text;
}

std::string UnitStatsStrings::StatLabel(std::string_view stat) {
  // The tiny line height makes the newline move down almost nothing, so the value that follows is
  // drawn level with the label.
  return "<align=left>" + std::string(stat) + "<line-height=0.01>\n";
}

std::string UnitStatsStrings::StatValue(std::string_view value) {
  // Setting the line height back to 1em ends the squeeze begun by StatLabel; without it, later
  // lines would be drawn over this one.
  return "<align=right>" + std::string(value) + "<line-height=1em>";
}
std::string UnitStatsStrings::StatValue(int value) { return StatValue(Common::NumberText(value)); }
std::string UnitStatsStrings::StatValue(float value) { return StatValue(Common::NumberText(value)); }

std::string UnitStatsStrings::FormatStat(std::string_view stat, std::string_view value) {
  // "Luck" and "7" give "<align=left>Luck<line-height=0.01>\n<align=right>7<line-height=1em>". The
  // label has to come first, since it sets the line height that the value resets.
  return StatLabel(stat) + StatValue(value);
}

std::string UnitStatsStrings::FormatStat(std::string_view stat, std::string_view value, std::string_view) {
  return FormatStat(stat, value);
}

std::string UnitStatsStrings::FormatStat(const StatSlot& statSlot, int level, bool isShort) {
  // The level matters only here, in turning the slot into a number; after that the path is the
  // same as for a resolved modifier.
  return FormatStatLine(statSlot.id, statSlot.GetVal(level), isShort);
}

// The type is written with its namespace because inside this class the plain name StatValue means
// the member functions.
std::string UnitStatsStrings::FormatStat(const Orv::Rpg::StatValue& statValue, bool isShort) {
  return FormatStatLine(statValue.id, statValue.val, isShort);
}

std::string UnitStatsStrings::FormatStatLine(StatSlotId id, float val, bool isShort) {
  // Formatted before the branch, so the long and short forms agree on the percent sign.
  std::string value = GetStatValueFormat(id, val);
  if (isShort) return StatLabelSh(id, value);
  return StatLabel(GetLocStatValue(id)) + StatValue(value);
}

std::string UnitStatsStrings::StatLabelSh(StatSlotId stat, std::string_view val) {
  return GetLocStatValueSh(stat) + ": " + std::string(val);
}

std::string UnitStatsStrings::StatLabelPlus(StatSlotId stat, std::string_view val) {
  return GetLocStatValue(stat) + " +" + std::string(val);
}

std::string UnitStatsStrings::StatBonus(std::string_view bonus) {
  // Starting from a std::string makes the chain of + valid even where UIGreen is a plain character
  // pointer. UIGreen has to open the colour that the closing tag ends.
  return std::string(" <size=80%>") + Common::LocStrings::UIGreen + "[" + std::string(bonus) + "]<size=100%></color>";
}

std::string UnitStatsStrings::FormatAbility(std::string_view ability) {
  return Common::LocStrings::UIGreen + ("[" + std::string(ability) + "]</color>");
}

std::string UnitStatsStrings::Hp(UnitStats& unit) {
  std::string hp = Common::NumberText(unit.GetHp());
  // The size tag enlarges the current value and the slash, then the second tag returns to normal
  // for the maximum: 45 of 120 becomes "<size=125%>45 / <size=100%>120".
  return FormatStat(LocHp().Value(), "<size=125%>" + hp + " / <size=100%>" + Common::NumberText(unit.GetMaxHp()));
}

std::string UnitStatsStrings::Mp(UnitStats& unit) {
  std::string mp = Common::NumberText(unit.GetMp());
  return FormatStat(LocMp().Value(), "<size=125%>" + mp + " / <size=100%>" + Common::NumberText(unit.GetMaxMp()));
}

std::string UnitStatsStrings::Evade(UnitStats& unit) {
  // Written by hand because the label is LocEva but the getter is GetEvade, and the row macro
  // needs one shared name for both.
  return FormatStat(LocEva().Value(), Common::NumberText(unit.GetEvade()));
}

std::string UnitStatsStrings::CastSpeed(UnitStats& unit) {
  return FormatStat(LocCastSpeed().Value(), Common::NumberText(unit.GetCastSpd()));
}

// Passes armour through the damage formula to show a percentage; the generated Armor row shows the
// raw number.
std::string UnitStatsStrings::Def(UnitStats& unit) { return FormatStat(LocDef().Value(), DamageCutText(unit.GetArmor())); }

std::string UnitStatsStrings::Mdef(UnitStats& unit) {
  return FormatStat(LocMdef().Value(), DamageCutText(unit.GetSpirit()));
}

// Pastes the row name into both calls, so Luck uses LocLuck and GetLuck. A row lacking either one
// does not compile.
#define ORV_UNIT_STAT_ROW(row)                                               \
  std::string UnitStatsStrings::row(UnitStats& unit) {                       \
    return FormatStat(Loc##row().Value(), Common::NumberText(unit.Get##row())); \
  }
ORV_UNIT_STAT_ROWS(ORV_UNIT_STAT_ROW)
#undef ORV_UNIT_STAT_ROW

std::string UnitStatsStrings::DamageCutText(float defence) {
  // Single precision, in this order: the damage factor, times 100, floored, off 100.
  float kept = UnitStats::DefenseFactor(defence) * 100.0f;
  // Flooring the share that gets through rounds the cut up: a factor of 0.667 gives 66.7, floored
  // to 66, and shows "34%". A factor of 1 shows "0%".
  return Common::NumberText(100.0f - std::floor(kept)) + "%";
}

}  // namespace Orv::Rpg

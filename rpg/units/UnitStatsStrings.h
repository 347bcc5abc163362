/*
 * Declares a table of localizable stat texts together with the static functions that build display
 * lines from them. A single macro list yields the stored members and their public accessors, and a
 * second list yields the simple one-getter rows of a unit's sheet. Callers can start from a stat
 * id, a modifier or a whole unit; sheet rows from all three are a StatLabel followed by a
 * StatValue. That order matters, because the label squeezes the line height and the value restores
 * it. Compact forms skip this markup and give plain "LABEL: value" text.
 */
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "framework/text/NumberText.h"
#include "framework/text/TextTable.h"
#include "rpg/units/StatSlot.h"
#include "rpg/units/StatSlotId.h"

namespace Orv::Rpg {

class UnitStats;

// Stat labels (long, then the short capitals of compact lists, then the party statistics):
// field, key, English text. A short label without a key of its own shares its long label's key.
#define ORV_UNIT_STATS_STRINGS(X) \
  X(LocLv, "UnitStats/Lv", "Lv") \
  X(LocHp, "UnitStats/Hp", "HP") \
  X(LocMp, "UnitStats/Mp", "MP") \
  X(LocAtk, "UnitStats/Atk", "Attack") \
  X(LocMag, "UnitStats/Mag", "Magic") \
  X(LocDef, "UnitStats/Def", "Defense") \
  X(LocMdef, "UnitStats/Mdef", "Magic Defense") \
  X(LocSpd, "UnitStats/Spd", "Speed") \
  X(LocCastSpeed, "UnitStats/CastSpeed", "Cast Speed") \
  X(LocArmor, "UnitStats/Armor", "Armor") \
  X(LocSpirit, "UnitStats/Spirit", "Spirit") \
  X(LocEva, "UnitStats/Eva", "Evade") \
  X(LocAtkCrit, "UnitStats/AtkCrit", "Attack Crit") \
  X(LocMagCrit, "UnitStats/MagCrit", "Magic Crit") \
  X(LocAtkCritDmg, "UnitStats/AtkCritDmg", "Attack Crit Damage") \
  X(LocMagCritDmg, "UnitStats/MagCritDmg", "Magic Crit Damage") \
  X(LocLuck, "UnitStats/Luck", "Luck") \
  X(LocAccuracy, "UnitStats/Accuracy", "Accuracy") \
  X(LocMaxHpMult, "UnitStats/MaxHpMult", "Max Hp %") \
  X(LocMaxMpMult, "UnitStats/MaxMpMult", "Max Mp %") \
  X(LocAtkMult, "UnitStats/AtkMult", "Attack %") \
  X(LocMagMult, "UnitStats/MagMult", "Magic %") \
  X(LocSpdMult, "UnitStats/SpdMult", "Speed %") \
  X(LocFireRes, "UnitStats/FireRes", "Fire Resistance") \
  X(LocIceRes, "UnitStats/IceRes", "Ice Resistance") \
  X(LocLightningRes, "UnitStats/LightningRes", "Lightning Resistance") \
  X(LocWaterRes, "UnitStats/WaterRes", "Water Resistance") \
  X(LocWindRes, "UnitStats/WindRes", "Wind Resistance") \
  X(LocEarthRes, "UnitStats/EarthRes", "Earth Resistance") \
  X(LocFireMult, "UnitStats/FireMult", "Fire Damange") \
  X(LocIceMult, "UnitStats/IceMult", "Ice Damange") \
  X(LocLightningMult, "UnitStats/LightningMult", "Lightning Damange") \
  X(LocWaterMult, "UnitStats/WaterMult", "Water Damange") \
  X(LocWindMult, "UnitStats/WindMult", "Wind Damange") \
  X(LocEarthMult, "UnitStats/EarthMult", "Earth Damange") \
  X(LocPoisonRes, "UnitStats/PoisonRes", "Poison Resistance") \
  X(LocBurnRes, "UnitStats/BurnRes", "Burn Resistance") \
  X(LocSilenceRes, "UnitStats/SilenceRes", "Silence Resistance") \
  X(LocConfuseRes, "UnitStats/ConfuseRes", "Confuse Resistance") \
  X(LocCharmRes, "UnitStats/CharmRes", "Charm Resistance") \
  X(LocSleepRes, "UnitStats/SleepRes", "Sleep Resistance") \
  X(LocStunRes, "UnitStats/StunRes", "Stun Resistance") \
  X(LocBlindRes, "UnitStats/BlindRes", "Blind Resistance") \
  X(LocSlowRes, "UnitStats/SlowRes", "Slow Resistance") \
  X(LocStatRes, "UnitStats/StatRes", "Stat Resistance") \
  X(LocDefensePlus, "UnitStats/LocDefensePlus", "Defense Plus") \
  X(LocVampiricMult, "UnitStats/LocVampiricMult", "Vampiric") \
  X(LocItemCastSpeed, "UnitStats/LocItemCastSpeed", "Item Cast Speed") \
  X(LocItemPotency, "UnitStats/LocItemPotency", "Item Potency") \
  X(LocNerfPlusDuration, "UnitStats/LocNerfPlusDuration", "Nerf Duration") \
  X(LocBuffPlusDuration, "UnitStats/LocBuffPlusDuration", "Buff Duration") \
  X(LocNerfResist, "UnitStats/LocNerfResist", "Nerf Resist") \
  X(LocHealMult, "UnitStats/LocHealMult", "Heal %") \
  X(LocMpMinusMult, "UnitStats/LocMpMinusMult", "Mp Reduction") \
  X(LocHpMultAfterKill, "UnitStats/LocHpMultAfterKill", "Hp Per Kill") \
  X(LocMpMultAfterKill, "UnitStats/LocMpMultAfterKill", "Mp Per Kill") \
  X(LocHpMultAfterBattle, "UnitStats/LocHpMultAfterBattle", "Hp Per Battle") \
  X(LocMpMultAfterBattle, "UnitStats/LocMpMultAfterBattle", "Mp Per Battle") \
  X(LocAtkMultLowHp, "UnitStats/LocAtkMultLowHp", "Attack Up Last") \
  X(LocMagMultLowHp, "UnitStats/LocMagMultLowHp", "Magic Up Last") \
  X(LocSpdMultLowHp, "UnitStats/LocSpdMultLowHp", "Speed Up Last") \
  X(LocArmorPlusLowHp, "UnitStats/LocArmorPlusLowHp", "Armor Last") \
  X(LocSpiritPlusLowHp, "UnitStats/LocSpiritPlusLowHp", "Spirit Last") \
  X(LocEvadePlusLowHp, "UnitStats/LocEvadePlusLowHp", "Evade Last") \
  X(LocHpPerHit, "UnitStats/LocHpPerHit", "Hp Per Hit") \
  X(LocMpPerHit, "UnitStats/LocMpPerHit", "Mp Per Hit") \
  X(LocThorns, "UnitStats/LocThorns", "Retalliate") \
  X(LocBurst, "UnitStats/LocBurst", "Burst") \
  X(LocSilence, "UnitStats/Silence", "Silence") \
  X(LocConfuse, "UnitStats/Confuse", "Confuse") \
  X(LocCharm, "UnitStats/Charm", "Charm") \
  X(LocSleep, "UnitStats/Sleep", "Sleep") \
  X(LocStun, "UnitStats/Stun", "Stun") \
  X(LocGuard, "UnitStats/Guard", "Guard") \
  X(LocAutoRaise, "UnitStats/AutoRaise", "Auto-Raise") \
  X(LocFirstStrike, "UnitStats/FirstStrike", "First Strike") \
  X(LocCounter, "UnitStats/Counter", "Counter Attack") \
  X(LocBlind, "UnitStats/Blind", "Blind") \
  X(LocSlow, "UnitStats/Slow", "Slow") \
  X(LocStat, "UnitStats/Stat", "Stat") \
  X(LocDown, "UnitStats/Down", "Down") \
  X(LocGoldMult, "UnitStats/GoldMult", "Gold Increase") \
  X(LocExpMult, "UnitStats/ExpMult", "Exp Gain") \
  X(LocExp, "UnitStats/ExpMult", "Exp") \
  X(LocLvSh, "UnitStats/LvSh", "Lv") \
  X(LocHpSh, "UnitStats/HpSh", "HP") \
  X(LocMpSh, "UnitStats/MpSh", "MP") \
  X(LocAtkSh, "UnitStats/AtkSh", "ATK") \
  X(LocMagSh, "UnitStats/MagSh", "MAG") \
  X(LocDefSh, "UnitStats/DefSh", "DEF") \
  X(LocMdefSh, "UnitStats/MdefSh", "MDEF") \
  X(LocSpdSh, "UnitStats/SpdSh", "SPD") \
  X(LocCastSpeedSh, "UnitStats/CastSpeedSh", "CAST") \
  X(LocArmorSh, "UnitStats/ArmorSh", "ARM") \
  X(LocSpiritSh, "UnitStats/SpiritSh", "SPR") \
  X(LocEvaSh, "UnitStats/EvaSh", "EVA") \
  X(LocAtkCritSh, "UnitStats/AtkCritSh", "ACRIT") \
  X(LocMagCritSh, "UnitStats/MagCritSh", "MCRIT") \
  X(LocAtkCritDmgSh, "UnitStats/AtkCritDmgSh", "ACRIT%") \
  X(LocMagCritDmgSh, "UnitStats/MagCritDmgSh", "MCRIT%") \
  X(LocLuckSh, "UnitStats/LuckSh", "LUK") \
  X(LocAccuracySh, "UnitStats/AccuracySh", "ACC") \
  X(LocMaxHpMultSh, "UnitStats/MaxHpMult", "HP%") \
  X(LocMaxMpMultSh, "UnitStats/MaxMpMult", "MP%") \
  X(LocAtkMultSh, "UnitStats/AtkMult", "ATK%") \
  X(LocMagMultSh, "UnitStats/MagMult", "MAG%") \
  X(LocSpdMultSh, "UnitStats/SpdMult", "SPD%") \
  X(LocFireResSh, "UnitStats/FireRes", "FIRR") \
  X(LocIceResSh, "UnitStats/IceRes", "ICER") \
  X(LocLightningResSh, "UnitStats/LightningRes", "LTNR") \
  X(LocWaterResSh, "UnitStats/WaterRes", "WATR") \
  X(LocWindResSh, "UnitStats/WindRes", "WNDR") \
  X(LocEarthResSh, "UnitStats/EarthRes", "EARR") \
  X(LocFireMultSh, "UnitStats/FireMult", "FIR%") \
  X(LocIceMultSh, "UnitStats/IceMult", "ICE%") \
  X(LocLightningMultSh, "UnitStats/LightningMult", "LTN%") \
  X(LocWaterMultSh, "UnitStats/WaterMult", "WAT%") \
  X(LocWindMultSh, "UnitStats/WindMult", "WND%") \
  X(LocEarthMultSh, "UnitStats/EarthMult", "EAR%") \
  X(LocPoisonResSh, "UnitStats/PoisonRes", "PSN") \
  X(LocBurnResSh, "UnitStats/BurnRes", "BRN") \
  X(LocSilenceResSh, "UnitStats/SilenceRes", "SIL") \
  X(LocConfuseResSh, "UnitStats/ConfuseRes", "CON") \
  X(LocCharmResSh, "UnitStats/CharmRes", "CHA") \
  X(LocSleepResSh, "UnitStats/SleepRes", "SLP") \
  X(LocStunResSh, "UnitStats/StunRes", "STUN") \
  X(LocBlindResSh, "UnitStats/BlindRes", "BLND") \
  X(LocSlowResSh, "UnitStats/SlowRes", "SLOW") \
  X(LocStatResSh, "UnitStats/StatRes", "NRES") \
  X(LocDefensePlusSh, "UnitStats/LocDefensePlusSh", "DEF+") \
  X(LocVampiricMultSh, "UnitStats/LocVampiricMultSh", "VAMP") \
  X(LocItemCastSpeedSh, "UnitStats/LocItemCastSpeedSh", "ISPD") \
  X(LocItemPotencySh, "UnitStats/LocItemPotencySh", "ITM+") \
  X(LocNerfPlusDurationSh, "UnitStats/LocNerfPlusDurationSh", "NRF+") \
  X(LocBuffPlusDurationSh, "UnitStats/LocBuffPlusDurationSh", "BUF+") \
  X(LocNerfResistSh, "UnitStats/LocNerfResistSh", "NRES") \
  X(LocHealMultSh, "UnitStats/LocHealMultSh", "HEAL") \
  X(LocMpMinusMultSh, "UnitStats/LocMpMinusMultSh", "MP-") \
  X(LocHpMultAfterKillSh, "UnitStats/LocHpMultAfterKillSh", "HPK") \
  X(LocMpMultAfterKillSh, "UnitStats/LocMpMultAfterKillSh", "MPK") \
  X(LocHpMultAfterBattleSh, "UnitStats/LocHpMultAfterBattleSh", "HPB") \
  X(LocMpMultAfterBattleSh, "UnitStats/LocMpMultAfterBattleSh", "MPB") \
  X(LocAtkMultLowHpSh, "UnitStats/LocAtkMultLowHpSh", "ATKL") \
  X(LocMagMultLowHpSh, "UnitStats/LocMagMultLowHpSh", "MAGL") \
  X(LocSpdMultLowHpSh, "UnitStats/LocSpdMultLowHpSh", "SPDL") \
  X(LocArmorPlusLowHpSh, "UnitStats/LocArmorPlusLowHpSh", "ARML") \
  X(LocSpiritPlusLowHpSh, "UnitStats/LocSpiritPlusLowHpSh", "SPRL") \
  X(LocEvadePlusLowHpSh, "UnitStats/LocEvadePlusLowHpSh", "EVAL") \
  X(LocHpPerHitSh, "UnitStats/LocHpPerHitSh", "HPH") \
  X(LocMpPerHitSh, "UnitStats/LocMpPerHitSh", "MPH") \
  X(LocThornsSh, "UnitStats/LocThornsSh", "RET") \
  X(LocBurstSh, "UnitStats/LocBurstSh", "BUR") \
  X(LocSilenceSh, "UnitStats/Silence", "SIL") \
  X(LocConfuseSh, "UnitStats/Confuse", "CON") \
  X(LocCharmSh, "UnitStats/Charm", "CHA") \
  X(LocSleepSh, "UnitStats/Sleep", "SLP") \
  X(LocStunSh, "UnitStats/Stun", "STN") \
  X(LocGuardSh, "UnitStats/Guard", "GRD") \
  X(LocAutoRaiseSh, "UnitStats/AutoRaise", "LIFE") \
  X(LocFirstStrikeSh, "UnitStats/FirstStrike", "FIR") \
  X(LocCounterSh, "UnitStats/Counter", "CTR") \
  X(LocGoldMultSh, "UnitStats/GoldMult", "GOLD") \
  X(LocExpMultSh, "UnitStats/ExpMultSh", "EXP") \
  X(LocExpSh, "UnitStats/ExpMult", "EXP") \
  X(LocGoldSh, "UnitStats/Gold", "GOLD") \
  X(LocTimePlayed, "PartyStats/TimePlayed", "Time played") \
  X(LocBattlesWon, "PartyStats/BattlesWon", "Battles won") \
  X(LocMonstersDefeated, "PartyStats/MonstersDefeated", "Monsters defeated") \
  X(LocBossesDefeated, "PartyStats/BossesDefeated", "Bosses defeated") \
  X(LocNumFlee, "PartyStats/NumFlee", "Times fled") \
  X(LocBoughtItems, "PartyStats/LocBoughtItems", "Items bought") \
  X(LocSoldItems, "PartyStats/LocSoldItems", "Items sold") \
  X(LocChestsOpened, "PartyStats/LocChestsOpened", "Chests opened") \
  X(LocAlchemyUsed, "PartyStats/LocAlchemyUsed", "Created items with Alchemy") \
  X(LocReforgedUsed, "PartyStats/LocReforgedUsed", "Reforged items") \
  X(LocStepsTaken, "PartyStats/LocStepsTaken", "Steps taken")

// Stat-sheet rows that show one getter as a bare number: the label is Loc<Row>, the getter
// Get<Row>.
#define ORV_UNIT_STAT_ROWS(X) \
  X(Atk) X(Mag) X(Spd) X(Armor) X(Spirit) X(Luck) X(AtkCrit) X(MagCrit) X(Accuracy) \
  X(DefensePlus) X(VampiricMult) X(ItemCastSpeed) X(ItemPotency) X(NerfPlusDuration) \
  X(BuffPlusDuration) X(NerfResist) X(PoisonRes) X(BurnRes) X(SilenceRes) X(ConfuseRes) \
  X(SleepRes) X(StunRes) X(BlindRes) X(SlowRes) X(StatRes) X(HealMult) X(MpMinusMult) \
  X(HpMultAfterKill) X(MpMultAfterKill) X(HpMultAfterBattle) X(MpMultAfterBattle) \
  X(AtkMultLowHp) X(MagMultLowHp) X(SpdMultLowHp) X(ArmorPlusLowHp) X(SpiritPlusLowHp) \
  X(EvadePlusLowHp) X(HpPerHit) X(MpPerHit) X(Thorns)

// The stat text table and the stat-sheet formatting. A sheet row is a left-aligned label and a
// right-aligned value on one line of the rich-text label renderer.
class UnitStatsStrings {
  // Expanded from the same list as the accessors below, so the two cannot drift apart. The keys in
  // that list are not unique: LocFireRes and LocFireResSh both use "UnitStats/FireRes" with
  // different English text, so a key does not identify one member.
  struct Data {
    ORV_UNIT_STATS_STRINGS(ORV_TEXT_MEMBER)
  };
  // Private and const, so other classes reach the texts through the accessors and cannot change
  // them through this reference. The .cpp has no handwritten body for it and expands the table
  // macro over the same list instead.
  static const Data& Table();

 public:
  // Gives a static accessor per row, used as LocHp().Value(). Renaming a row reaches further than
  // this list: the .cpp names the accessors in its id-to-label list, and the stat rows build their
  // names by putting Loc before the row name.
  ORV_UNIT_STATS_STRINGS(ORV_TEXT_ACCESSOR)
  static std::span<const Common::TextTableEntry> Entries();

  // The label of a stat id; empty for a number that names no stat.
  static std::string GetLocStatValue(StatSlotId id);
  // The short counterpart, also empty for an id without a label. Short labels do not tell stats
  // apart for certain: silence and silenceRes both read "SIL" in English, so do not use the result
  // as a key.
  static std::string GetLocStatValueSh(StatSlotId id);
  // The value as shown next to its label: with "%" for the stats that are percent chances or
  // percent bonuses, bare for the rest (whose labels carry the "%" themselves). Not scaled.
  static std::string GetStatValueFormat(StatSlotId id, float val);

  // First half of a sheet row. It leaves the line height squeezed almost to nothing, so a
  // StatValue must follow it directly; any other text would be drawn over the lines around it.
  static std::string StatLabel(std::string_view stat);
  // Second half of a sheet row, restoring a line height of 1em. The text is inserted as it is, so
  // it may hold rich-text tags of its own, as the Hp and Mp rows do with their size tags.
  static std::string StatValue(std::string_view value);
  // Formats the number and passes it to the text overload. A double matches neither number
  // overload better than the other and does not compile, so callers must choose int or float.
  static std::string StatValue(int value);
  // No percent sign is added, since there is no stat id to decide by. For a stat that needs one,
  // pass the result of GetStatValueFormat to the text overload.
  static std::string StatValue(float value);
  // Joins the two halves into one row. It takes finished label text and not an id, which lets rows
  // such as Def show a label that belongs to no single modifier.
  static std::string FormatStat(std::string_view stat, std::string_view value);
  // The bonus is not shown: the sheets show the total only.
  static std::string FormatStat(std::string_view stat, std::string_view value, std::string_view bonus);
  // A stat modifier at a level, as a sheet row or, short, as "LABEL: value".
  static std::string FormatStat(const StatSlot& statSlot, int level, bool isShort);
  // A resolved modifier the same way.
  static std::string FormatStat(const Orv::Rpg::StatValue& statValue, bool isShort);
  // Compact form without alignment or line-height tags, so it can stand inside other text: castSpd
  // with "5%" gives "CAST: 5%" in English. The value is used as passed, so any percent sign must
  // already be in it.
  static std::string StatLabelSh(StatSlotId stat, std::string_view val);
  // Uses the long label and a fixed plus sign: armor with "3" gives "Armor +3" in English. The
  // sign does not depend on the value, so pass the text without a sign of its own.
  static std::string StatLabelPlus(StatSlotId stat, std::string_view val);
  // Text to append after a value, in smaller green type and brackets; the leading space separates
  // the two. It ends by setting the size to 100% and not to the size before it, so larger text
  // around it does not resume by itself.
  static std::string StatBonus(std::string_view bonus);
  // An ability name as a green tag in brackets.
  static std::string FormatAbility(std::string_view ability);

  // Sheet rows of a unit's current stats.
  static std::string Hp(UnitStats& unit);
  // Current over maximum like the Hp row, with the current value drawn larger.
  static std::string Mp(UnitStats& unit);
  // Shows the unit's evade as a bare number. It is declared apart from the generated rows because
  // its label and getter do not share a name.
  static std::string Evade(UnitStats& unit);
  // Also a bare number, whereas a castSpd modifier formatted by id carries a percent sign. The
  // label LocCastSpeed and the getter GetCastSpd differ in name, which keeps this row out of the
  // generated list.
  static std::string CastSpeed(UnitStats& unit);
  // Share of damage that armour (spirit) takes away, as the damage formula applies it.
  static std::string Def(UnitStats& unit);
  // Applies the same formula as Def to spirit in place of armour, so equal armour and spirit show
  // equal percentages. The raw figure has its own generated row, Spirit.
  static std::string Mdef(UnitStats& unit);
#define ORV_UNIT_STAT_ROW(row) static std::string row(UnitStats& unit);
  // Adding a row to this list declares it here and defines it in the .cpp in one step, provided
  // the text list has Loc<Row> and UnitStats has Get<Row>.
  ORV_UNIT_STAT_ROWS(ORV_UNIT_STAT_ROW)
#undef ORV_UNIT_STAT_ROW

 private:
  // Common end of the two modifier overloads, reached once the value is a plain number. An id
  // without a label still gives a line: the sheet row has an empty label, and the short form
  // starts with ": ".
  static std::string FormatStatLine(StatSlotId id, float val, bool isShort);
  // Takes the raw armour or spirit figure, not a percentage, and returns text that already ends in
  // "%". Pass it to the text overload of FormatStat without adding another sign.
  static std::string DamageCutText(float defence);
};

}  // namespace Orv::Rpg

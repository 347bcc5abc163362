/*
 * Builds the text of a hero's stat sheet and hands it to the labels. SetUnit stores the hero's
 * parts and calls RefreshHero, which asks Block for five strings, appends the equipment comparison
 * from ShowEquip to the fifth, and writes the result both to one full label and to four separate
 * ones. The wording of a row comes from UnitStatsStrings; the code here decides which rows appear
 * and in what order.
 */
#include "menus/common/HeroStatsUI.h"

#include "framework/text/LocStrings.h"
#include "menus/common/Widgets.h"
#include "rpg/items/EquipmentItemAttribute.h"
#include "rpg/items/Item.h"
#include "rpg/units/UnitInfo.h"
#include "rpg/units/UnitStats.h"
#include "rpg/units/UnitStatsStrings.h"

namespace Orv::Rpg {

using S = UnitStatsStrings;

namespace {

using Row = std::string (*)(UnitStats&);

// Calls the row functions in list order. The last row gets its newline too, and RefreshHero counts
// on that when it joins the blocks.
std::string Rows(UnitStats& stats, std::initializer_list<Row> rows) {
  std::string out;
  for (Row row : rows) out += row(stats) + "\n";
  return out;
}

// A special stat's row and the test on the hero's current value that puts it on the sheet.
struct Special {
  Row row;
  // A pointer to a const getter with no arguments, so only getters of exactly that form fit in the
  // table.
  float (UnitStats::*value)() const;
  // Table entries that leave this field out get AboveZero.
  enum class Shown { AboveZero, NotOne, NotHundred } shown = Shown::AboveZero;
};

std::string SpecialStats(UnitStats& stats) {
  using Shown = Special::Shown;
  // The order of the entries is the order of the rows on the sheet.
  static constexpr Special kSpecials[] = {
      {&S::AtkCrit, &UnitStats::GetAtkCrit},
      {&S::MagCrit, &UnitStats::GetMagCrit},
      {&S::CastSpeed, &UnitStats::GetCastSpd, Shown::NotOne},
      {&S::Accuracy, &UnitStats::GetAccuracy, Shown::NotHundred},
      {&S::DefensePlus, &UnitStats::GetDefensePlus},
      {&S::VampiricMult, &UnitStats::GetVampiricMult},
      {&S::ItemCastSpeed, &UnitStats::GetItemCastSpeed},
      {&S::ItemPotency, &UnitStats::GetItemPotency},
      {&S::NerfPlusDuration, &UnitStats::GetNerfPlusDuration},
      {&S::BuffPlusDuration, &UnitStats::GetBuffPlusDuration},
      {&S::NerfResist, &UnitStats::GetNerfResist},
      {&S::PoisonRes, &UnitStats::GetPoisonRes},
      {&S::BurnRes, &UnitStats::GetBurnRes},
      {&S::SilenceRes, &UnitStats::GetSilenceRes},
      {&S::ConfuseRes, &UnitStats::GetConfuseRes},
      {&S::SleepRes, &UnitStats::GetSleepRes},
      {&S::StunRes, &UnitStats::GetStunRes},
      {&S::BlindRes, &UnitStats::GetBlindRes},
      {&S::SlowRes, &UnitStats::GetSlowRes},
      {&S::StatRes, &UnitStats::GetStatRes},
      {&S::HealMult, &UnitStats::GetHealMult},
      {&S::MpMinusMult, &UnitStats::GetMpMinusMult},
      {&S::HpMultAfterKill, &UnitStats::GetHpMultAfterKill},
      {&S::MpMultAfterKill, &UnitStats::GetMpMultAfterKill},
      {&S::HpMultAfterBattle, &UnitStats::GetHpMultAfterBattle},
      {&S::MpMultAfterBattle, &UnitStats::GetMpMultAfterBattle},
      {&S::AtkMultLowHp, &UnitStats::GetAtkMultLowHp},
      {&S::MagMultLowHp, &UnitStats::GetMagMultLowHp},
      {&S::SpdMultLowHp, &UnitStats::GetSpdMultLowHp},
      {&S::ArmorPlusLowHp, &UnitStats::GetArmorPlusLowHp},
      {&S::SpiritPlusLowHp, &UnitStats::GetSpiritPlusLowHp},
      {&S::EvadePlusLowHp, &UnitStats::GetEvadePlusLowHp},
      {&S::HpPerHit, &UnitStats::GetHpPerHit},
      {&S::MpPerHit, &UnitStats::GetMpPerHit},
  };
  std::string out;
  for (const Special& special : kSpecials) {
    const float v = (stats.*special.value)();
    // The neutral value hides a row: a cast speed of 1 or an accuracy of 100 is left out, while
    // 0.9 or 95 is shown. For the other stats zero or less is left out. The comparisons are exact,
    // so a value only slightly off 1 or 100 counts as different.
    const bool shown = special.shown == Shown::NotOne      ? v != 1.0f
                       : special.shown == Shown::NotHundred ? v != 100.0f
                                                            : v > 0.0f;
    if (shown) out += special.row(stats) + "\n";
  }
  // Its getter is not const, so it is read on its own; it closes the list.
  if (stats.GetThorns() > 0.0f) out += S::Thorns(stats) + "\n";
  return out;
}

}  // namespace

// Opens a colour tag and does not close it; the caller has to append "</color>" after its text, as
// ShowEquip does.
std::string HeroStatsUI::PlusString(bool isPlus) {
  return std::string(isPlus ? Common::LocStrings::UIGreen : Common::LocStrings::UIRed) + (isPlus ? "+ " : "- ");
}

// Lists the taught abilities first, taken from the item, then the stats, taken from the slot. A
// slot without an item, or with an item that is not equipment, gives an empty string.
std::string HeroStatsUI::ShowEquip(const InventorySlot& slot, bool isPlus) {
  const Item* item = slot.item.Get();
  const EquipmentItemAttribute* equipment = item ? item->GetEquipment() : nullptr;
  if (!equipment) return std::string();
  std::string out;
  for (const auto& taught : equipment->abilitiesLearned)
    if (const Item* ability = taught.Get())
      out += PlusString(isPlus) + S::FormatAbility(ability->displayName.Value()) + "</color>\n";
  for (const StatValue& stat : slot.GetCombinedStatSlots())
    out += PlusString(isPlus) + S::FormatStat(stat, false) + "</color>\n";
  return out;
}

// Any number outside 0 to 3 gives the special stats. The comparison lines are not made here;
// RefreshHero appends them to the text of block 4.
std::string HeroStatsUI::Block(UnitStats& stats, int block) {
  switch (block) {
    case 0:
      return Rows(stats, {&S::Hp, &S::Mp});
    case 1:
      return Rows(stats, {&S::Atk, &S::Mag, &S::Spd});
    case 2:
      return Rows(stats, {&S::Armor, &S::Spirit, &S::Evade});
    case 3:
      return Rows(stats, {&S::Def, &S::Mdef, &S::Luck});
    default:
      return SpecialStats(stats);
  }
}

void HeroStatsUI::SetUnit(Engine::GameObject& unit) {
  hero = unit;
  unitStats = unit.GetComponent<UnitStats>();
  unitInfo = unit.GetComponent<HeroUnitInfo>();
  RefreshHero();
}

void HeroStatsUI::RefreshHero(const InventorySlot* oldEquip, const InventorySlot* newEquip) {
  // Portrait and name depend only on the unit info, so they are drawn even for a unit that has no
  // stats.
  if (const HeroUnitInfo* info = unitInfo.Get()) {
    if (heroPortrait) heroPortrait->sprite = info->battlePortrait;
    Widgets::SetText(heroNameText, info->GetName());
  }
  UnitStats* stats = unitStats.Get();
  if (!stats) return;
  std::string blocks[5];
  for (int i = 0; i < 5; ++i) blocks[i] = Block(*stats, i);
  // Both pieces are listed in full and not netted against each other: a stat carried by both
  // appears once in red and once in green.
  if (oldEquip && oldEquip->HasItem()) blocks[4] += ShowEquip(*oldEquip, false);
  if (newEquip && newEquip->HasItem()) blocks[4] += ShowEquip(*newEquip, true);
  // Each block already ends in a newline, so the extra one leaves a blank line between blocks.
  // Only this label receives the fifth block; a layout with just the four separate labels shows no
  // special stats and no comparison.
  Widgets::SetText(statsTextFull,
                   blocks[0] + "\n" + blocks[1] + "\n" + blocks[2] + "\n" + blocks[3] + "\n" + blocks[4]);
  Widgets::SetText(statsText1, blocks[0]);
  Widgets::SetText(statsText2, blocks[1]);
  Widgets::SetText(statsText3, blocks[2]);
  Widgets::SetText(statsText4, blocks[3]);
}

}  // namespace Orv::Rpg

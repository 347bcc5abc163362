/*
 * Checks the text that UnitStatsStrings builds from stat ids, plain values and a live UnitStats.
 * Labels, number formats and exact row markup are pinned first, and the unit rows are then
 * compared with the same helpers rather than with raw markup. The tests that load no language
 * table expect English text. The last two look at the translation keys behind the labels and at
 * what a loaded table does to them.
 */
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "rpg/units/UnitStats.h"
#include "rpg/units/UnitStatsStrings.h"
#include "tests/support/framework/LocFixture.h"

using namespace Orv::Rpg;
using U = UnitStatsStrings;

namespace {

TEST(UnitStatsStringsTest, LabelsByStatId) {
  EXPECT_EQ(U::GetLocStatValue(StatSlotId::firstStrike), "First Strike");
  EXPECT_EQ(U::GetLocStatValueSh(StatSlotId::firstStrike), "FIR");
  EXPECT_EQ(U::GetLocStatValueSh(StatSlotId::burst), "BUR");
  EXPECT_EQ(U::GetLocStatValue(StatSlotId::fireMult), "Fire Damange");
  EXPECT_EQ(U::GetLocStatValue(StatSlotId::exp), "Exp");
  EXPECT_EQ(U::StatLabelPlus(StatSlotId::atk, "5"), "Attack +5");

  // Id 12 has no label, so both lookups give an empty string, while the label helper still puts
  // its separator before the value.
  auto unknown = static_cast<StatSlotId>(12);
  EXPECT_EQ(U::GetLocStatValue(unknown), "");
  EXPECT_EQ(U::GetLocStatValueSh(unknown), "");
  EXPECT_EQ(U::StatLabelSh(unknown, "5"), ": 5");
}

TEST(UnitStatsStringsTest, ValueFormatAddsPercentOnlyToPercentStats) {
  struct Case {
    StatSlotId id;
    float val;
    const char* expected;
  };
  // The percent sign is chosen by the stat id, not by a Mult ending or the size of the value:
  // expMult gets one, maxHpMult and goldMult do not.
  const Case cases[] = {
      {StatSlotId::evade, 5, "5%"},          {StatSlotId::maxHpMult, 5, "5"},
      {StatSlotId::hpPerHit, 2.5f, "2.5"},   {StatSlotId::castSpd, 0.5f, "0.5%"},
      {StatSlotId::luck, 3, "3%"},           {StatSlotId::spirit, 3, "3"},
      {StatSlotId::defensePlus, 10, "10%"},  {StatSlotId::evadePlusLowHp, 10, "10%"},
      {StatSlotId::fireRes, -25, "-25"},     {StatSlotId::expMult, 12.5f, "12.5%"},
      {StatSlotId::exp, 100, "100"},         {StatSlotId::goldMult, 0.05f, "0.05"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(U::GetStatValueFormat(c.id, c.val), c.expected) << static_cast<int>(c.id);
}

TEST(UnitStatsStringsTest, RowsAndTags) {
  // The line height of 0.01 before the newline keeps the right-aligned value on the label's row,
  // and 1em restores normal spacing for what follows.
  std::string atkCrit = "<align=left>Attack Crit<line-height=0.01>\n<align=right>3%<line-height=1em>";
  EXPECT_EQ(U::FormatStat(StatValue{StatSlotId::atkCrit, 3}, true), "ACRIT: 3%");
  EXPECT_EQ(U::FormatStat(StatValue{StatSlotId::atkCrit, 3}, false), atkCrit);
  EXPECT_EQ(U::FormatStat(StatSlot(StatSlotId::atkCrit, 1, 1), 3, false), atkCrit);
  EXPECT_EQ(U::FormatStat("Attack", "30", "5"), U::FormatStat("Attack", "30"));
  EXPECT_EQ(U::StatValue(7), "<align=right>7<line-height=1em>");
  EXPECT_EQ(U::StatValue(0.25f), "<align=right>0.25<line-height=1em>");
  EXPECT_EQ(U::StatBonus("+5"), " <size=80%><color=#2ecc71>[+5]<size=100%></color>");
  EXPECT_EQ(U::FormatAbility("Fire"), "<color=#2ecc71>[Fire]</color>");
}

TEST(UnitStatsStringsTest, UnitSheetRows) {
  Orv::Engine::World world;
  auto& unit = Orv::Engine::GameObject::Create("Unit").AddComponent<UnitStats>();
  unit.data.hp = 35;
  unit.data.maxHp = 120;
  // Attack is 1 so that the thorns row, the thorns value times the larger offensive stat, shows
  // 2.5 itself.
  unit.data.atk = 1;
  unit.data.armor = 10;
  unit.data.thorns = 2.5f;
  EXPECT_EQ(U::Hp(unit), U::StatLabel("HP") + U::StatValue("<size=125%>35 / <size=100%>120"));
  EXPECT_EQ(U::Armor(unit), U::FormatStat("Armor", "10"));
  EXPECT_EQ(U::Thorns(unit), U::FormatStat("Retalliate", "2.5"));
  struct Case {
    float armor;
    const char* shown;
  };
  // The shown percentage is 1 - 50 / (50 + armor): 10 gives 1 - 50/60 = 16.7%, shown as 17%, and 1
  // gives 1.96%, shown as 2%.
  for (Case c : {Case{10, "17%"}, Case{0, "0%"}, Case{50, "50%"}, Case{1, "2%"}}) {
    unit.data.armor = c.armor;
    unit.data.spirit = c.armor;
    EXPECT_EQ(U::Def(unit), U::FormatStat("Defense", c.shown)) << c.armor;
    EXPECT_EQ(U::Mdef(unit), U::FormatStat("Magic Defense", c.shown)) << c.armor;
  }
}

TEST(UnitStatsStringsTest, KeysAndSharing) {
  auto entries = U::Entries();
  ASSERT_EQ(entries.size(), 176u);
  auto byKey = Orv::Testing::FieldsByKey(entries);
  std::map<std::string, std::string> keyOf;
  for (const auto& e : entries) keyOf[e.field] = e.text->key;
  ASSERT_EQ(keyOf.size(), 176u);  // field names are unique
  // With 37 keys shared by two fields and one shared by three, the other 176 - 74 - 3 = 99 fields
  // have a key of their own.
  int pairs = 0;
  for (const auto& [key, fields] : byKey) {
    if (fields.size() == 2) ++pairs;
    if (fields.size() > 2) {
      EXPECT_EQ(key, "UnitStats/ExpMult");
    }
  }
  EXPECT_EQ(pairs, 37);
  EXPECT_EQ(byKey["UnitStats/ExpMult"], (std::set<std::string>{"LocExpMult", "LocExp", "LocExpSh"}));

  // Keys cannot be derived from field names: some short labels reuse the long label's key, others
  // have an Sh key, and some keys keep the Loc prefix.
  const std::map<std::string, std::string> samples = {
      {"LocAtk", "UnitStats/Atk"},           {"LocAtkSh", "UnitStats/AtkSh"},
      {"LocLvSh", "UnitStats/LvSh"},         {"LocAccuracySh", "UnitStats/AccuracySh"},
      {"LocFireResSh", "UnitStats/FireRes"}, {"LocSilenceSh", "UnitStats/Silence"},
      {"LocDefensePlus", "UnitStats/LocDefensePlus"}, {"LocNerfResistSh", "UnitStats/LocNerfResistSh"},
      {"LocBurstSh", "UnitStats/LocBurstSh"}, {"LocGoldMultSh", "UnitStats/GoldMult"},
      {"LocGoldSh", "UnitStats/Gold"},       {"LocExpMultSh", "UnitStats/ExpMultSh"},
      {"LocDown", "UnitStats/Down"},         {"LocTimePlayed", "PartyStats/TimePlayed"},
      {"LocStepsTaken", "PartyStats/LocStepsTaken"}};
  for (const auto& [field, key] : samples) EXPECT_EQ(keyOf[field], key) << field;
}

TEST(UnitStatsStringsTest, SharedKeyShowsOneTranslation) {
  Orv::Testing::LocWorld w(R"({"assets": [{"type": "LocTable", "name": "Deutsch", "langName": "Deutsch",
      "locValues": [{"key": "UnitStats/FireRes", "val": "Feuerresistenz"}]}]})");
  ASSERT_FALSE(Orv::Common::Loc::SetLanguage("Deutsch"));
  EXPECT_EQ(U::GetLocStatValue(StatSlotId::fireRes), "Feuerresistenz");
  EXPECT_EQ(U::GetLocStatValueSh(StatSlotId::fireRes), "Feuerresistenz");
  // A key that the loaded table lacks is shown as the key itself, not as the English text.
  EXPECT_EQ(U::StatLabelSh(StatSlotId::atk, "3"), "UnitStats/AtkSh: 3");
}

}  // namespace

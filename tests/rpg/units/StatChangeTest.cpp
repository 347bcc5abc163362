/*
 * Fixes the field tables of StatChange and UnitStatsData, and checks the ways values are added to
 * a StatChange. Tests walk both tables through member pointers, and the same names and order make
 * up the JSON form. Distinct gives every StatChange field its own number, so a swapped, skipped or
 * doubled field shows up as a wrong value. Slots find their field by stat id and add to what is
 * already there. Adding or moving a field means changing the counts, the expected lists and the
 * checks that rely on a position.
 */
#include <iterator>
#include <set>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/core/Record.h"
#include "rpg/items/Enchantment.h"
#include "rpg/units/StatChange.h"
#include "rpg/units/UnitStatsData.h"

using namespace Orv::Rpg;
using Orv::Engine::Json;

namespace {
// A record whose every field holds a different value.
StatChange Distinct() {
  StatChange c;
  float v = 1.0f;
  // Numbers run from 1 in table order, so the field at index i holds i + 1. They are small whole
  // numbers, which floats hold exactly, so the tests can compare with EXPECT_EQ.
  for (const auto& f : StatChange::FieldTable()) c.*f.member = v++;
  return c;
}
}  // namespace

TEST(StatChangeTest, TableListsEveryFieldOnceUnderItsStatId) {
  const auto table = StatChange::FieldTable();
  ASSERT_EQ(table.size(), 75u);
  // A set drops duplicates, so a size of 75 proves that no name or id is used twice.
  std::set<std::string> names;
  std::set<int32_t> ids;
  for (const auto& f : table) {
    names.insert(f.name);
    ids.insert(static_cast<int32_t>(f.id));
  }
  EXPECT_EQ(names.size(), 75u);
  EXPECT_EQ(ids.size(), 75u);
  EXPECT_STREQ(table.front().name, "maxHp");
  // Checks a position inside the table too, as the two ends alone would not notice a shift in the
  // middle.
  EXPECT_STREQ(table[18].name, "burst");
  EXPECT_STREQ(table.back().name, "exp");
  // The table and the lookup by id agree on every field.
  StatChange c = Distinct();
  // Compares addresses, not values: Find must return the very member that the table entry points
  // to.
  for (const auto& f : table) EXPECT_EQ(c.Find(f.id), &(c.*f.member)) << f.name;
}

// Data assets store the ids as numbers and name the fields, so both are part of the data format.
TEST(StatChangeTest, EveryFieldInDeclaredOrderWithItsStoredId) {
  // Order and id are independent. burst, for example, stands right after luck (34) but has the id
  // 122, so sorting the list by id would change the field order.
  const std::pair<const char*, int32_t> expected[] = {
      {"maxHp", 0}, {"maxMp", 1}, {"atk", 2}, {"mag", 3}, {"spd", 4}, {"castSpd", 5}, {"armor", 6},
      {"spirit", 7}, {"maxHpMult", 20}, {"maxMpMult", 21}, {"atkMult", 22}, {"magMult", 23}, {"spdMult", 24},
      {"evade", 30}, {"accuracy", 31}, {"atkCrit", 32}, {"magCrit", 33}, {"luck", 34}, {"burst", 122},
      {"counter", 208}, {"defensePlus", 100}, {"vampiricMult", 101}, {"itemCastSpeed", 102},
      {"itemPotency", 103}, {"nerfPlusDuration", 104}, {"buffPlusDuration", 105}, {"nerfResist", 106},
      {"healMult", 107}, {"mpMinusMult", 108}, {"hpMultAfterKill", 109}, {"mpMultAfterKill", 110},
      {"hpMultAfterBattle", 111}, {"mpMultAfterBattle", 112}, {"atkMultLowHp", 113}, {"magMultLowHp", 114},
      {"spdMultLowHp", 115}, {"armorPlusLowHp", 116}, {"spiritPlusLowHp", 117}, {"evadePlusLowHp", 118},
      {"hpPerHit", 119}, {"mpPerHit", 120}, {"thorns", 121}, {"fireRes", 50}, {"iceRes", 51},
      {"lightningRes", 52}, {"waterRes", 53}, {"windRes", 54}, {"earthRes", 55}, {"fireMult", 60},
      {"iceMult", 61}, {"lightningMult", 62}, {"waterMult", 63}, {"windMult", 64}, {"earthMult", 65},
      {"poisonRes", 70}, {"burnRes", 71}, {"silenceRes", 72}, {"confuseRes", 73}, {"charmRes", 74},
      {"sleepRes", 75}, {"stunRes", 76}, {"blindRes", 77}, {"slowRes", 78}, {"statRes", 79}, {"silence", 200},
      {"confuse", 201}, {"charm", 202}, {"sleep", 203}, {"stun", 204}, {"guard", 205}, {"autoRaise", 206},
      {"firstStrike", 207}, {"goldMult", 900}, {"expMult", 901}, {"exp", 999}};
  const auto table = StatChange::FieldTable();
  // Stops the test when the lengths differ, because the loop would otherwise read past the end of
  // the shorter list.
  ASSERT_EQ(table.size(), std::size(expected));
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_STREQ(table[i].name, expected[i].first) << i;
    EXPECT_EQ(static_cast<int32_t>(table[i].id), expected[i].second) << expected[i].first;
  }
}

TEST(StatChangeTest, ResetAddAndCopy) {
  StatChange fresh;
  const StatChange x = Distinct();
  StatChange c = x;
  c.Reset();
  for (const auto& f : StatChange::FieldTable()) EXPECT_EQ(fresh.*f.member, 0.0f) << f.name;
  for (const auto& f : StatChange::FieldTable()) EXPECT_EQ(c.*f.member, 0.0f) << f.name;
  // Added to a cleared record, the sum must equal x itself.
  c.Add(x);
  for (const auto& f : StatChange::FieldTable()) EXPECT_EQ(c.*f.member, x.*f.member) << f.name;
  // The second time tells adding from assigning: each field must double instead of staying at x.
  c.Add(x);
  for (const auto& f : StatChange::FieldTable()) EXPECT_EQ(c.*f.member, 2.0f * (x.*f.member)) << f.name;
}

TEST(StatChangeTest, StatSlotValueByLevel) {
  // The value is 5 + 2 x (level - 1), so level 3 gives 9.
  const StatSlot slot(StatSlotId::atk, 5, 2);
  EXPECT_EQ(slot.GetVal(0), 5.0f);
  EXPECT_EQ(slot.GetVal(1), 5.0f);
  EXPECT_EQ(slot.GetVal(3), 9.0f);
  // Levels below 1 read as level 1. Put straight into the formula, -7 would give -11.
  EXPECT_EQ(slot.GetVal(-7), 5.0f);
  const StatSlot copy(slot);
  EXPECT_EQ(copy.id, StatSlotId::atk);
  EXPECT_EQ(copy.valPerLevel, 2.0f);
}

TEST(StatChangeTest, AddStatSlotDispatchesOnTheIdAndIgnoresUnknownNumbers) {
  struct Case {
    int32_t id;
    float StatChange::*field;  // nullptr: nothing changes
  };
  // The last four ids include three that belong to no field: 8 falls in the gap between spirit (7)
  // and maxHpMult (20), and 300 and -1 lie outside the groups in use.
  const Case cases[] = {{34, &StatChange::luck}, {204, &StatChange::stun}, {999, &StatChange::exp},
                        {122, &StatChange::burst}, {8, nullptr},         {300, nullptr}, {-1, nullptr}};
  for (const Case& k : cases) {
    StatChange c;
    // At level 2 the slot is worth 3 + 1 x (2 - 1) = 4.
    c.AddStatSlot(StatSlot(static_cast<StatSlotId>(k.id), 3, 1), 2);
    // The sum over all fields shows a value that landed in a second field as well, which checking
    // the expected one alone would miss.
    float total = 0.0f;
    for (const auto& f : StatChange::FieldTable()) total += c.*f.member;
    if (k.field) {
      EXPECT_EQ(c.*k.field, 4.0f) << k.id;
      EXPECT_EQ(total, 4.0f) << k.id;
    } else {
      EXPECT_EQ(total, 0.0f) << k.id;
    }
  }
}

TEST(StatChangeTest, FlagsCountTheirSources) {
  // A status that sets stun and silence, applied twice into one record.
  const std::vector<StatSlot> status = {StatSlot(StatSlotId::stun, 1), StatSlot(StatSlotId::silence, 1)};
  StatChange c;
  // These slots have no part that grows with the level, so level 4 still adds 1 for each flag.
  c.AddStatSlots(status, 4);
  c.AddStatSlots(status, 4);
  // A flag is a count of its sources, so two applications read as 2. Code that asks whether a unit
  // is stunned has to test for more than 0, not for equality with 1.
  EXPECT_EQ(c.stun, 2.0f);
  EXPECT_EQ(c.silence, 2.0f);

  StatChange untouched = c;
  // Empty lists must leave existing values alone, which is why the record is compared with a copy
  // and not with zero.
  c.AddStatSlots({}, 3);
  c.AddEnchantmentSlots({});
  for (const auto& f : StatChange::FieldTable()) EXPECT_EQ(c.*f.member, untouched.*f.member);
}

TEST(StatChangeTest, EnchantmentSlotsAddTheirStatAtTheirLevel) {
  Enchantment might;
  might.name = "Might";
  might.statSlot = StatSlot(StatSlotId::atk, 4, 1);
  EnchantmentSlot low, high, empty;
  low.enchantment.Bind(&might);
  low.level = 1;
  high.enchantment.Bind(&might);
  high.level = 10;
  StatChange c;
  // Level 1 gives 4 and level 10 gives 4 + 9 = 13, so one enchantment in two slots adds 17. The
  // third slot has none bound and adds nothing.
  c.AddEnchantmentSlots({low, high, empty});
  EXPECT_EQ(c.atk, 4.0f + 13.0f);  // both copies count
}

TEST(StatChangeTest, JsonListsTheFieldsByNameInOrderBothWays) {
  const StatChange x = Distinct();
  const Json j = Orv::Engine::ToJson(x);
  ASSERT_EQ(j.size(), 75u);
  EXPECT_EQ(j.begin().key(), "maxHp");
  // stun stands at index 68 and Distinct starts counting at 1.
  EXPECT_EQ(j["stun"], 69);
  StatChange back;
  // FromJson returns a list of errors, so an empty one means that every field was accepted.
  EXPECT_TRUE(Orv::Engine::FromJson(j, back).empty());
  for (const auto& f : StatChange::FieldTable()) EXPECT_EQ(back.*f.member, x.*f.member) << f.name;
  // A data asset names only what it sets.
  StatChange partial;
  EXPECT_TRUE(Orv::Engine::FromJson(Json::parse(R"({"atk": 5, "expMult": 10})"), partial).empty());
  EXPECT_EQ(partial.atk, 5.0f);
  EXPECT_EQ(partial.expMult, 10.0f);
  // A field left out of the JSON keeps the value it had, here the 0 of a fresh record.
  EXPECT_EQ(partial.maxHp, 0.0f);
}

TEST(UnitStatsDataTest, SeventyTwoFieldsWithTheirDefaultsInSaveOrder) {
  const UnitStatsData d;
  const Json j = Orv::Engine::ToJson(d);
  ASSERT_EQ(j.size(), 72u);
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys.front(), "maxLevel");
  // defense and burstLicense are checked by index, so a field inserted before them is noticed even
  // if both ends still match.
  EXPECT_EQ(keys[42], "defense");
  EXPECT_EQ(keys[43], "burstLicense");
  EXPECT_EQ(keys.back(), "expMult");
  // These five defaults are not 0, so a record with every field cleared is not the same as a new
  // one.
  EXPECT_EQ(j["maxLevel"], 30);
  EXPECT_EQ(j["level"], 1);
  EXPECT_EQ(j["accuracy"], 100);
  EXPECT_EQ(j["defense"], 50);
  EXPECT_EQ(j["spd"], 1);
  EXPECT_EQ(j["hpRegen"], 0);

  UnitStatsData changed;
  changed.level = 7;
  changed.hp = 12.5f;
  // 0.1 has no exact binary form, so this checks that the text keeps enough digits to give back
  // the same float.
  changed.expMult = 0.1f;
  UnitStatsData back;
  EXPECT_TRUE(Orv::Engine::FromJson(Orv::Engine::ToJson(changed), back).empty());
  for (const auto& f : UnitStatsData::FieldTable()) EXPECT_EQ(back.*f.member, changed.*f.member) << f.name;

  // Only the stats a modifier adds to have a base under their id.
  EXPECT_EQ(d.Find(StatSlotId::maxHpMult), nullptr);
  // Find returns null for an id without a base field, so its result needs a check before use.
  EXPECT_EQ(d.Find(StatSlotId::stun), nullptr);
  // The record does have a field named exp, yet the stat id exp does not lead to it.
  EXPECT_EQ(d.Find(StatSlotId::exp), nullptr);
  EXPECT_EQ(d.Get(StatSlotId::accuracy), 100.0f);
}

// The save file stores the record whole under these names, in this order.
TEST(UnitStatsDataTest, EveryFieldInSaveOrder) {
  const char* const expected[] = {
      "maxLevel", "level", "exp", "tp", "gold", "hp", "mp", "maxHp", "maxMp", "atk", "mag", "spd", "castSpd",
      "armor", "spirit", "evade", "accuracy", "atkCrit", "magCrit", "luck", "fireRes", "iceRes", "lightningRes",
      "waterRes", "windRes", "earthRes", "poisonRes", "burnRes", "silenceRes", "confuseRes", "charmRes",
      "sleepRes", "stunRes", "blindRes", "slowRes", "statRes", "fireMult", "iceMult", "lightningMult",
      "waterMult", "windMult", "earthMult", "defense", "burstLicense", "defensePlus", "vampiricMult",
      "itemCastSpeed", "itemPotency", "nerfPlusDuration", "buffPlusDuration", "nerfResist", "healMult",
      "mpMinusMult", "hpMultAfterKill", "mpMultAfterKill", "hpMultAfterBattle", "mpMultAfterBattle",
      "atkMultLowHp", "magMultLowHp", "spdMultLowHp", "armorPlusLowHp", "spiritPlusLowHp", "evadePlusLowHp",
      "hpPerHit", "mpPerHit", "thorns", "hpRegen", "mpRegen", "poisonSlipDmg", "burnSlipDmg", "goldMult",
      "expMult"};
  const auto table = UnitStatsData::FieldTable();
  // As above, unequal lengths must end the test before the index runs past a list.
  ASSERT_EQ(table.size(), std::size(expected));
  for (std::size_t i = 0; i < table.size(); ++i) EXPECT_STREQ(table[i].name, expected[i]) << i;
}

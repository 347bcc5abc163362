#include <set>
#include <string>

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
  for (const auto& f : StatChange::FieldTable()) c.*f.member = v++;
  return c;
}
}  // namespace

TEST(StatChangeTest, TableListsEveryFieldOnceUnderItsStatId) {
  const auto table = StatChange::FieldTable();
  ASSERT_EQ(table.size(), 75u);
  std::set<std::string> names;
  std::set<int32_t> ids;
  for (const auto& f : table) {
    names.insert(f.name);
    ids.insert(static_cast<int32_t>(f.id));
  }
  EXPECT_EQ(names.size(), 75u);
  EXPECT_EQ(ids.size(), 75u);
  EXPECT_STREQ(table.front().name, "maxHp");
  EXPECT_STREQ(table[18].name, "burst");
  EXPECT_STREQ(table.back().name, "exp");
  // The table and the lookup by id agree on every field.
  StatChange c = Distinct();
  for (const auto& f : table) EXPECT_EQ(c.Find(f.id), &(c.*f.member)) << f.name;
}

TEST(StatChangeTest, ResetAddAndCopy) {
  StatChange fresh;
  const StatChange x = Distinct();
  StatChange c = x;
  c.Reset();
  for (const auto& f : StatChange::FieldTable()) EXPECT_EQ(fresh.*f.member, 0.0f) << f.name;
  for (const auto& f : StatChange::FieldTable()) EXPECT_EQ(c.*f.member, 0.0f) << f.name;
  c.Add(x);
  for (const auto& f : StatChange::FieldTable()) EXPECT_EQ(c.*f.member, x.*f.member) << f.name;
  c.Add(x);
  for (const auto& f : StatChange::FieldTable()) EXPECT_EQ(c.*f.member, 2.0f * (x.*f.member)) << f.name;
}

TEST(StatChangeTest, StatSlotValueByLevel) {
  const StatSlot slot(StatSlotId::atk, 5, 2);
  EXPECT_EQ(slot.GetVal(0), 5.0f);
  EXPECT_EQ(slot.GetVal(1), 5.0f);
  EXPECT_EQ(slot.GetVal(3), 9.0f);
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
  const Case cases[] = {{34, &StatChange::luck}, {204, &StatChange::stun}, {999, &StatChange::exp},
                        {122, &StatChange::burst}, {8, nullptr},         {300, nullptr}, {-1, nullptr}};
  for (const Case& k : cases) {
    StatChange c;
    c.AddStatSlot(StatSlot(static_cast<StatSlotId>(k.id), 3, 1), 2);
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
  c.AddStatSlots(status, 4);
  c.AddStatSlots(status, 4);
  EXPECT_EQ(c.stun, 2.0f);
  EXPECT_EQ(c.silence, 2.0f);

  StatChange untouched = c;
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
  c.AddEnchantmentSlots({low, high, empty});
  EXPECT_EQ(c.atk, 4.0f + 13.0f);  // both copies count
}

TEST(StatChangeTest, JsonListsTheFieldsByNameInOrderBothWays) {
  const StatChange x = Distinct();
  const Json j = Orv::Engine::ToJson(x);
  ASSERT_EQ(j.size(), 75u);
  EXPECT_EQ(j.begin().key(), "maxHp");
  EXPECT_EQ(j["stun"], 69);
  StatChange back;
  EXPECT_TRUE(Orv::Engine::FromJson(j, back).empty());
  for (const auto& f : StatChange::FieldTable()) EXPECT_EQ(back.*f.member, x.*f.member) << f.name;
  // A data asset names only what it sets.
  StatChange partial;
  EXPECT_TRUE(Orv::Engine::FromJson(Json::parse(R"({"atk": 5, "expMult": 10})"), partial).empty());
  EXPECT_EQ(partial.atk, 5.0f);
  EXPECT_EQ(partial.expMult, 10.0f);
  EXPECT_EQ(partial.maxHp, 0.0f);
}

TEST(UnitStatsDataTest, SeventyTwoFieldsWithTheirDefaultsInSaveOrder) {
  const UnitStatsData d;
  const Json j = Orv::Engine::ToJson(d);
  ASSERT_EQ(j.size(), 72u);
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys.front(), "maxLevel");
  EXPECT_EQ(keys[42], "defense");
  EXPECT_EQ(keys[43], "burstLicense");
  EXPECT_EQ(keys.back(), "expMult");
  EXPECT_EQ(j["maxLevel"], 30);
  EXPECT_EQ(j["level"], 1);
  EXPECT_EQ(j["accuracy"], 100);
  EXPECT_EQ(j["defense"], 50);
  EXPECT_EQ(j["spd"], 1);
  EXPECT_EQ(j["hpRegen"], 0);

  UnitStatsData changed;
  changed.level = 7;
  changed.hp = 12.5f;
  changed.expMult = 0.1f;
  UnitStatsData back;
  EXPECT_TRUE(Orv::Engine::FromJson(Orv::Engine::ToJson(changed), back).empty());
  for (const auto& f : UnitStatsData::FieldTable()) EXPECT_EQ(back.*f.member, changed.*f.member) << f.name;

  // Only the stats a modifier adds to have a base under their id.
  EXPECT_EQ(d.Find(StatSlotId::maxHpMult), nullptr);
  EXPECT_EQ(d.Find(StatSlotId::stun), nullptr);
  EXPECT_EQ(d.Find(StatSlotId::exp), nullptr);
  EXPECT_EQ(d.Get(StatSlotId::accuracy), 100.0f);
}

/*
 * Checks enchantment values and weighted table rolls against assets loaded by the fixture.
 * RollEnchantment takes no generator: the ScriptedRandom alive in the test supplies the draws, so
 * each scripted number belongs to one roll, in order.
 */
#include <gtest/gtest.h>

#include "rpg/data/RefTo.h"
#include "rpg/items/Enchantment.h"
#include "tests/support/framework/ScriptedRandom.h"
#include "tests/support/rpg/RpgFixture.h"

using namespace Orv::Rpg;
using Orv::Testing::RpgFixture;
using Orv::Testing::ScriptedRandom;

namespace {

class EnchantmentTest : public RpgFixture {};

TEST_F(EnchantmentTest, ValueGrowsByLevel) {
  const Enchantment& might = Asset<Enchantment>("Might");  // 4, +1 per level
  EXPECT_EQ(might.id(), "Might");
  EXPECT_EQ(might.statSlot.GetVal(1), 4.0f);
  // Level 1 is the base value, so level 10 adds nine steps: 4 + 9 x 1 = 13.
  EXPECT_EQ(might.statSlot.GetVal(10), 13.0f);
  EXPECT_EQ(Asset<Enchantment>("Vigor").maxLevel, 50);  // the default
}

TEST_F(EnchantmentTest, TableRollsByWeight) {
  const EnchantmentTable& table = Asset<EnchantmentTable>("SwordTable");  // Vigor 100, Swiftness 300
  const Enchantment* vigor = &Asset<Enchantment>("Vigor");
  const Enchantment* swiftness = &Asset<Enchantment>("Swiftness");
  // The draw is a float in [0, 400]: below 100 picks the first entry, the rest the second.
  ScriptedRandom random{0, 99.9, 100, 250, 400};
  EXPECT_EQ(table.RollEnchantment(), vigor);
  EXPECT_EQ(table.RollEnchantment(), vigor);
  // A draw of exactly 100 already belongs to the second entry. The last roll draws 400, the very
  // top of the range, and must still land on an entry.
  EXPECT_EQ(table.RollEnchantment(), swiftness);
  EXPECT_EQ(table.RollEnchantment(), swiftness);
  EXPECT_EQ(table.RollEnchantment(), swiftness);
}

TEST_F(EnchantmentTest, AnEmptyTableRollsNothing) {
  EnchantmentTable empty;
  ScriptedRandom random{};  // and draws nothing
  EXPECT_EQ(empty.RollEnchantment(), nullptr);
}

}  // namespace

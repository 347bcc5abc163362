/*
 * Fixes the numbers behind loot: the quality, level and enchantments of one piece, then the roll
 * of an enemy's tables, then a drop picked up in the world. The code under test takes its random
 * numbers from the ScriptedRandom made last, in the order it asks for them. A script therefore
 * pins the order of the draws as well as their values, and adding, dropping or moving a draw
 * shifts what the later numbers decide. The later fixtures add a party, whose mean luck feeds into
 * the same rolls.
 */
#include <array>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "rpg/data/RefTo.h"
#include "rpg/items/EquipmentItemAttribute.h"
#include "rpg/items/Inventory.h"
#include "rpg/items/LootDrop.h"
#include "rpg/items/LootSlot.h"
#include "rpg/items/LootTable.h"
#include "rpg/items/UnidentifiedItemAttribute.h"
#include "rpg/units/UnitStats.h"
#include "tests/support/framework/ScriptedRandom.h"
#include "tests/support/rpg/FakeNotificationBox.h"
#include "tests/support/rpg/PartyFixture.h"

using namespace Orv::Rpg;
using namespace Orv::Engine;
using Orv::Testing::PartyFixture;
using Orv::Testing::RpgFixture;
using Orv::Testing::ScriptedRandom;
using Q = InventorySlotQuality;

namespace {

// "Might 5" for every enchantment of a piece, in order.
std::vector<std::string> Enchantments(const InventorySlot& slot) {
  std::vector<std::string> out;
  for (const auto& e : slot.enchantments) out.push_back(e.enchantment->id() + " " + std::to_string(e.level));
  return out;
}

// Takes the level from the argument and not from the floor, so a level root in the world has no
// say unless a test sets useFloorLevel again.
LootInfo Terms(bool reroll, int32_t level, Q lowest = Q::common, Q highest = Q::legendary) {
  LootInfo terms;
  terms.reroll = reroll;
  terms.useFloorLevel = false;
  terms.level = level;
  terms.minimumQuality = lowest;
  terms.maximumQuality = highest;
  return terms;
}

struct WeightCase {
  Q lowest, highest;
  float luck;
  std::array<float, 5> weights;
};

// The plain weights are 40, 35, 20, 4 and 1. Those outside the bounds move to the nearest bound,
// so rare to divine gives 40 + 35 = 75 for rare; divine alone is the exception and keeps its 1.
// Each point of luck then adds 0, 0.15, 0.175, 0.2 and 0.2, even to qualities outside the bounds,
// so with luck 10 a legendary maximum still gives divine 2.
TEST(LootRolls, QualityWeightsFoldTheBoundsThenAddLuck) {
  const WeightCase cases[] = {
      {Q::common, Q::legendary, 0, {40, 35, 20, 5, 0}},
      {Q::common, Q::legendary, 10, {40, 36.5f, 21.75f, 7, 2}},
      {Q::divine, Q::divine, 0, {0, 0, 0, 0, 1}},
      {Q::divine, Q::divine, 10, {0, 1.5f, 1.75f, 2, 3}},
      {Q::epic, Q::rare, 0, {0, 100, 0, 0, 0}},  // crossed bounds: all on the highest
      {Q::rare, Q::divine, 0, {0, 75, 20, 4, 1}},
      {Q::legendary, Q::unique, 0, {0, 0, 0, 99, 1}},
      {Q::unique, Q::common, 0, {100, 0, 0, 0, 0}},
      // Bad luck takes the better qualities down to nothing, never below.
      {Q::common, Q::legendary, -100, {40, 20, 2.5f, 0, 0}},
  };
  for (const WeightCase& c : cases) {
    const auto weights = LootSlot::QualityWeights(c.lowest, c.highest, c.luck);
    for (std::size_t i = 0; i < 5; ++i)
      EXPECT_FLOAT_EQ(weights[i], c.weights[i]) << "bounds " << int(c.lowest) << "-" << int(c.highest) << " luck "
                                                << c.luck << " quality " << i;
  }
}

// A draw belongs to the first quality whose running total lies above it. The totals are 40, 75, 95
// and 100, so 39.9 is still common and 40 is already rare.
TEST(LootRolls, QualityIsPickedByWeight) {
  // No party: luck 0, weights 40, 35, 20, 5, 0 over a draw in [0, 100].
  ScriptedRandom random{0, 39.9, 40, 74.9, 75, 94.9, 95, 99.9};
  const Q expected[] = {Q::common, Q::common, Q::rare, Q::rare, Q::epic, Q::epic, Q::legendary, Q::legendary};
  for (Q q : expected) EXPECT_EQ(LootSlot::RollQuality(Q::common, Q::legendary), q);
}

struct LevelCase {
  int32_t base;
  double draw;
  int32_t level;
};

// Entries are tried in the listed order, not by level: for base 5 the totals are 74, 75, 95 and
// 100, so 74.5 gives 4 and 75 gives 3. A draw equal to the whole total ends on the last entry,
// even one of weight 0. The base is brought into range before neighbours are formed, which keeps
// the largest int from overflowing and makes -5 roll like base 1.
TEST(LootRolls, LevelsRollAroundTheBase) {
  const LevelCase cases[] = {
      // base 1: (1, 74), (2, 5), (3, 0): the last only by the fall-through at the very top.
      {1, 0, 1}, {1, 73.9, 1}, {1, 74, 2}, {1, 78.9, 2}, {1, 79, 3},
      // base 2: (2, 74), (1, 1), (3, 5), (4, 0)
      {2, 74, 1}, {2, 75, 3},
      // base 5: (5, 74), (4, 1), (3, 20), (6, 5), (7, 0)
      {5, 74.5, 4}, {5, 75, 3}, {5, 94.9, 3}, {5, 95, 6}, {5, 100, 7},
      // levels stay within 1 and the highest item level, whatever a save held
      {kMaxItemLevel, 100, kMaxItemLevel}, {kMaxItemLevel - 1, 100, kMaxItemLevel},
      {std::numeric_limits<int32_t>::max(), 95, kMaxItemLevel}, {std::numeric_limits<int32_t>::min(), 0, 1},
      {-5, 74, 2},
  };
  for (const LevelCase& c : cases) {
    ScriptedRandom random{c.draw};
    EXPECT_EQ(LootSlot::RollLevel(c.base), c.level) << "base " << c.base << " draw " << c.draw;
  }
}

struct EnchantmentLevelCase {
  int32_t level, enchMax, equipMax;
  double draw;
  int32_t result;
};

// The base is level x enchMax / equipMax in whole numbers: 4 x 20 / 8 = 10, while 3 x 10 / 50
// gives 0. Neighbours above the enchantment's maximum are left out, and this shifts the totals:
// with base 30 a draw of 83 would pass 30, 29 and 31 to reach 28, with base 50 it ends on 48. An
// equipment maximum of zero or less gives 0 instead of a division.
TEST(LootRolls, EnchantmentLevelsScaleWithThePiece) {
  const EnchantmentLevelCase cases[] = {
      {3, 10, 50, 66, 0},     // base 0; below 13 there are no neighbours
      {5, 50, 5, 0, 50},      // base 50: 50 (66), 49 (1), 48 (16); never 51 or 52
      {5, 50, 5, 66.5, 49},  {5, 50, 5, 83, 48},
      {4, 20, 8, 66.5, 9},    // base 10, maximum 20: 10 (66), 9 (1), 11 (16)
      {4, 20, 8, 67.5, 11},
      {3, 50, 5, 99.5, 32},   // base 30: 30, 29, 31, 28 (16), 32 (1)
      {7, 30, 0, 10, 0},      // no equipment maximum: base 0
      // factors beyond the item levels are taken at the highest, and so is the base
      {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(), 1, 83, kMaxItemLevel - 2},
      {std::numeric_limits<int32_t>::min(), 50, 5, 0, 10},
      {kMaxItemLevel, kMaxItemLevel, std::numeric_limits<int32_t>::min(), 0, 0},
  };
  for (const EnchantmentLevelCase& c : cases) {
    ScriptedRandom random{c.draw};
    EXPECT_EQ(LootSlot::RollEnchantmentLevel(c.level, c.enchMax, c.equipMax), c.result)
        << c.level << " " << c.enchMax << " " << c.equipMax << " draw " << c.draw;
  }
}

class LootTest : public RpgFixture {};

// Four draws in a fixed order. Quality 50 lies between 40 and 75, so rare, which brings one random
// enchantment; the enchantment draw of 50 lies within Vigor's first 100 of 400. The main
// enchantment comes last in the list and is computed as 3 x 10 / 6 = 5.
TEST_F(LootTest, EquipmentGetsQualityLevelRandomThenMainEnchantments) {
  // Bronze Sword: maximum level 5, main Might (max 10), table Vigor 100 / Swiftness 300.
  ScriptedRandom random{50,   // quality: rare
                        10,   // level around 3: stays 3
                        50,   // enchantment: Vigor (max 50)
                        0};   // its level: base 3 x 50 / 5 = 30
  const InventorySlotPtr piece = LootSlot::GetTreasure(Terms(true, 3), &ItemAsset("BronzeSword"));
  EXPECT_EQ(piece->quality, Q::rare);
  EXPECT_EQ(piece->level, 3);
  EXPECT_EQ(piece->quantity, 1);
  EXPECT_EQ(Enchantments(*piece), (std::vector<std::string>{"Vigor 30", "Might 5"}));
  // An empty script shows that the main enchantment took no draw.
  EXPECT_EQ(random.Remaining(), 0u);
}

// A unique item fixes its own quality, so no number is spent on it and no random enchantments
// follow.
TEST_F(LootTest, UniqueAndUnrolledPiecesGetOnlyTheirMainEnchantments) {
  {
    ScriptedRandom random{0};  // only the level is rolled
    const InventorySlotPtr crown = LootSlot::GetTreasure(Terms(true, 6), &ItemAsset("OldCrown"));
    EXPECT_EQ(crown->quality, Q::unique);
    EXPECT_EQ(crown->level, 6);
    EXPECT_EQ(Enchantments(*crown), (std::vector<std::string>{"Vigor 50"}));  // 6 x 50 / 6
  }
  ScriptedRandom none{};
  // Without reroll the terms count for nothing: level 9 and the epic minimum are ignored, and the
  // piece is common at level 1.
  const InventorySlotPtr plain = LootSlot::GetTreasure(Terms(false, 9, Q::epic, Q::divine), &ItemAsset("OldCrown"));
  EXPECT_EQ(plain->quality, Q::common);
  EXPECT_EQ(plain->level, 1);
  EXPECT_EQ(Enchantments(*plain), (std::vector<std::string>{"Vigor 8"}));  // 50 / 6
  const InventorySlotPtr sword = LootSlot::GetTreasure(Terms(false, 1), &ItemAsset("BronzeSword"));
  EXPECT_EQ(Enchantments(*sword), (std::vector<std::string>{"Might 1"}));  // 10 / 6
  const InventorySlotPtr potion = LootSlot::GetTreasure(Terms(true, 4), &ItemAsset("Potion"));
  EXPECT_EQ(potion->level, 1);
  EXPECT_TRUE(potion->enchantments.empty());
  // A null item still gives a slot, only one without an item, so the result can be dereferenced
  // unchecked.
  EXPECT_FALSE(LootSlot::GetTreasure(Terms(true, 4), nullptr)->HasItem());
}

TEST_F(LootTest, FloorLevelIsTheBaseWhenTheLevelHasARoot) {
  LootInfo terms = Terms(true, 2);
  terms.useFloorLevel = true;
  // A level draw of 0 keeps the base, so the level read back is the base itself.
  ScriptedRandom random{0, 0, 0, 0};
  EXPECT_EQ(LootSlot::GetTreasure(terms, &ItemAsset("OldCrown"))->level, 2);  // no root: its own level
  MakeLevelRoot(7);
  EXPECT_EQ(LootSlot::GetTreasure(terms, &ItemAsset("OldCrown"))->level, 7);
}

// The seed is drawn before the quality, and 80 lies past rare's 75, hence epic. The level is
// copied from the terms without a draw, and enchantments wait until the piece is identified.
TEST_F(LootTest, UnidentifiedPiecesGetASeedAQualityWithinTheirBoundsAndTheBaseLevel) {
  // Mystery Box: rare to epic, so the weights are 0, 75, 25, 0, 0.
  ScriptedRandom random{123456, 80};
  const InventorySlotPtr box = LootSlot::GetTreasure(Terms(true, 4), &ItemAsset("MysteryBox"));
  EXPECT_EQ(box->seed, 123456);
  EXPECT_EQ(box->quality, Q::epic);
  EXPECT_EQ(box->level, 4);
  EXPECT_TRUE(box->enchantments.empty());
  // The seed's range stops below the largest int.
  ScriptedRandom top{static_cast<double>(std::numeric_limits<int32_t>::max()), 0};
  EXPECT_THROW(LootSlot::GetTreasure(Terms(true, 4), &ItemAsset("MysteryBox")), std::logic_error);
}

// Covers both a reference that was never set and a table without entries. Rare already brings one
// random enchantment and epic two, so with a divine piece the skip comes from the table.
TEST_F(LootTest, MissingOrEmptyEnchantmentTablesSkipTheRandomEnchantments) {
  Item bare;
  bare.itemType = ItemType::Equipment;
  auto& equipment = bare.AddAttribute(std::make_shared<EquipmentItemAttribute>());
  InventorySlot piece(&bare);
  piece.quality = Q::divine;
  ScriptedRandom random{};  // nothing to draw
  LootSlot::AddEnchantments(piece);
  EXPECT_TRUE(piece.enchantments.empty());
  EnchantmentTable empty;
  equipment.enchantmentTable = RefTo(&empty);
  LootSlot::AddEnchantments(piece);
  EXPECT_TRUE(piece.enchantments.empty());
}

// The piece's level picks the table and is then handed on to the result. Levels 0 and 7 end up
// with the same Old Crown as level 1, but 0 is raised to 1 while 7 stays 7.
TEST_F(LootTest, ReforgeRollsFromTheTableOfThePiecesLevel) {
  const UnidentifiedItemAttribute& box = *ItemAsset("MysteryBox").GetUnidentified();
  InventorySlot piece(&ItemAsset("MysteryBox"));
  piece.quality = Q::epic;
  for (auto [level, rolled] : std::initializer_list<std::pair<int32_t, int32_t>>{{1, 1}, {7, 7}, {0, 1}}) {
    piece.level = level;
    ScriptedRandom random{150,  // Old Crown: unique, whatever the piece's quality
                          0};   // its level stays the piece's
    const InventorySlotPtr result = box.GetTreasure(piece);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->item.Get(), &ItemAsset("OldCrown"));
    EXPECT_EQ(result->quality, Q::unique);
    EXPECT_EQ(result->level, rolled) << "levels start at 1";
  }
  piece.level = 1;
  // The piece's quality is the lowest and the attribute's maximum the highest: epic only here.
  ScriptedRandom random{50, 0.5, 0, 0, 50, 0, 0};
  const InventorySlotPtr sword = box.GetTreasure(piece);
  EXPECT_EQ(sword->item.Get(), &ItemAsset("BronzeSword"));
  EXPECT_EQ(sword->quality, Q::epic);
  EXPECT_EQ(sword->enchantments.size(), 3u);  // two random, then Might

  // No table for the level, or an empty one: nothing comes of it and nothing is drawn.
  ScriptedRandom none{};
  piece.level = 5;
  EXPECT_EQ(box.GetTreasure(piece), nullptr);
  piece.level = 2;
  EXPECT_EQ(box.GetTreasure(piece), nullptr);
}

class LootTableTest : public PartyFixture {
 protected:
  LootTable& Enemy(float gold, std::initializer_list<const char*> drops = {},
                   std::initializer_list<const char*> steals = {}) {
    auto& enemy = GameObject::Create("Enemy");
    auto& stats = enemy.AddComponent<UnitStats>();
    stats.alreadyInitialized = true;
    stats.data.gold = gold;
    auto& table = enemy.AddComponent<LootTable>();
    table.lootInfo.useFloorLevel = false;
    for (const char* name : drops) table.dropSlotsTable.push_back(RefTo(&Asset<LootTableData>(name)));
    for (const char* name : steals) table.stealSlotsTable.push_back(RefTo(&Asset<LootTableData>(name)));
    return table;
  }
  // Turns an absent steal slot into null, so a comparison fails cleanly instead of reading an
  // empty optional entry.
  const Item* StealItem(const LootTable& table) { return table.stealSlot ? table.stealSlot->treasure.Get() : nullptr; }
};

// The order is guaranteed, drops, steals. A guaranteed table picks one entry by weight: 55 lies
// past the potion's 50 and within the total of 60. Drops and steals test each entry by itself and
// pass when the draw is at most the chance. Both steals pass and stay in stealSlots, but the
// rarest becomes the one on offer.
TEST_F(LootTableTest, TheStartUpRollKeepsPassingDropsAndTheRarestPassingSteal) {
  LootTable& table = Enemy(10, {"SlimeDrops"}, {"SlimeSteal"});
  table.guaranteedDropTable.push_back(RefTo(&Asset<LootTableData>("SlimeDrops")));
  ScriptedRandom random{55,      // guaranteed: Potion 50 / Bronze Sword 10 by weight
                        50, 11,  // drops: Potion 50 passes at 50, the sword 10 fails at 11
                        30, 0};  // steals, rarest first: Silver Ring 30 passes, Potion 80 too
  table.CalcLoot();
  EXPECT_EQ(table.guarantedDrop.treasure.Get(), &ItemAsset("BronzeSword"));
  ASSERT_EQ(table.dropSlots.size(), 1u);
  EXPECT_EQ(table.dropSlots[0].treasure.Get(), &ItemAsset("Potion"));
  ASSERT_EQ(table.stealSlots.size(), 2u);
  EXPECT_EQ(StealItem(table), &ItemAsset("SilverRing"));
}

TEST_F(LootTableTest, FailedStealsKeepTheTemplatesEntryAndNoneMeansNothingToSteal) {
  LootTable& failing = Enemy(0, {}, {"SlimeSteal"});
  failing.stealSlot = LootSlot(&ItemAsset("Potion"));
  {
    // Each number is one above its chance, 30 and 80, so neither entry passes and the preset
    // potion survives.
    ScriptedRandom random{31, 81};
    failing.CalcLoot();
  }
  EXPECT_EQ(StealItem(failing), &ItemAsset("Potion"));

  LootTable& nothing = Enemy(0, {}, {"NothingToSteal"});
  {
    ScriptedRandom random{99};
    nothing.CalcLoot();
  }
  EXPECT_FALSE(nothing.stealSlot);

  // An enemy whose template entry holds `none` has nothing to steal either, steal tables or not.
  LootTable& plain = Enemy(0);
  plain.stealSlot = LootSlot(&ItemAsset("none"));
  ScriptedRandom random{};
  plain.CalcLoot();
  EXPECT_FALSE(plain.stealSlot);
  EXPECT_TRUE(plain.guaranteedDropSlots.empty());
  EXPECT_FALSE(plain.guarantedDrop.IsValid());
}

// Luck is the mean of the active party, (50 + 30) / 2 = 40. The sword's chance also rises, from 10
// to 20, so 21 just misses it.
TEST_F(LootTableTest, PartyLuckRaisesDropChances) {
  AddHero("Ayla", 50);
  AddHero("Bram", 30);  // luck 40: drops gain 40 x 0.25 = 10
  LootTable& table = Enemy(0, {"SlimeDrops"});
  ScriptedRandom random{60, 21};
  table.CalcLoot();
  ASSERT_EQ(table.dropSlots.size(), 1u);
  EXPECT_EQ(table.dropSlots[0].treasure.Get(), &ItemAsset("Potion"));  // 50 + 10 passes at 60
  EXPECT_FLOAT_EQ(LootSlot::PartyLuck(), 40.0f);
}

// The running totals are 40, 76.5, 98.25, 105.25 and 107.25. The draw thus runs past 100, and
// 105.5 gives divine although the maximum asked for is legendary.
TEST_F(LootTableTest, PartyLuckTiltsQualityAndBadLuckNeverWeighsBelowNothing) {
  AddHero("Ayla", 10);
  // Weights 40, 36.5, 21.75, 7, 2: the top of the draw reaches divine.
  ScriptedRandom random{105.5, 105};
  EXPECT_EQ(LootSlot::RollQuality(Q::common, Q::legendary), Q::divine);
  EXPECT_EQ(LootSlot::RollQuality(Q::common, Q::legendary), Q::legendary);

  // Luck is averaged, so leaving Ayla in would give -95 instead of -200 and other weights.
  party->activeParty.clear();
  AddHero("Cass", -200);
  ScriptedRandom bad{40, 39.9};  // rare 35 - 30 = 5; epic, legendary and divine nothing
  EXPECT_EQ(LootSlot::RollQuality(Q::common, Q::legendary), Q::rare);
  EXPECT_EQ(LootSlot::RollQuality(Q::common, Q::legendary), Q::common);

  party->activeParty.clear();
  // An empty party has luck 0 rather than a division by its size.
  EXPECT_EQ(LootSlot::PartyLuck(), 0.0f);
}

TEST_F(LootTableTest, EnemyGoldComesFromTheLootAndAgainAsAGoldSlot) {
  // What the battle set-up does for each enemy with a loot table: the table's loot, then one
  // gold slot of the enemy's gold. Enemies with 10 and 25 gold leave 70.
  Inventory& side = GameObject::Create("EnemySide").AddComponent<Inventory>();
  // The fraction is cut on both routes: 10.5 adds 10 twice and 25 adds 25 twice, which makes 70
  // and not 70.5.
  for (float gold : {10.5f, 25.0f}) {
    LootTable& table = Enemy(gold);
    EXPECT_TRUE(side.AddInventory(table).empty());
    InventorySlot goldSlot(database->DB()->gold.Get(), static_cast<int32_t>(table.GetGold()));
    side.AddInventory(&goldSlot, true);
  }
  EXPECT_EQ(side.gold, 70.0f);
  EXPECT_TRUE(side.GetInventorySlots().empty());
}

// The guaranteed drop is rolled before the others, and the potion needs no number. Only the two
// pieces of equipment use the script.
TEST_F(LootTableTest, LootIsRolledIntoPiecesWhenAdded) {
  Inventory& side = GameObject::Create("EnemySide").AddComponent<Inventory>();
  LootTable& table = Enemy(3);
  table.guarantedDrop = LootSlot(&ItemAsset("BronzeSword"));
  table.dropSlots = {LootSlot(&ItemAsset("Potion")), LootSlot(&ItemAsset("OldCrown"))};
  table.stealSlot = LootSlot(&ItemAsset("SilverRing"));
  ScriptedRandom random{0, 0,  // the sword: common, level 1
                        0};    // the crown's level
  EXPECT_TRUE(side.AddInventory(table).empty());
  EXPECT_EQ(side.gold, 3.0f);
  EXPECT_EQ(side.GetQuantity(&ItemAsset("Potion")), 1);
  EXPECT_EQ(side.GetItems(&ItemAsset("BronzeSword")).size(), 1u);
  EXPECT_EQ(side.GetItems(&ItemAsset("OldCrown")).size(), 1u);
  EXPECT_EQ(side.GetQuantity(&ItemAsset("SilverRing")), 0);  // the steal slot stays with the enemy

  side.equipmentSlotLimit = 1;
  ScriptedRandom again{0, 0, 0};
  // The side already holds two pieces, over the new limit of 1. The refused pieces are rolled all
  // the same and so need their three numbers; the potion is not among them.
  const InventoryBag refused = side.AddInventory(table);
  ASSERT_EQ(refused.size(), 2u);  // both pieces of equipment, rolled and kept for the caller
  EXPECT_EQ(refused[0]->item.Get(), &ItemAsset("BronzeSword"));
  EXPECT_EQ(refused[1]->item.Get(), &ItemAsset("OldCrown"));
}

// A guid condition that remembers in memory.
class FakeGuid : public Component, public IGuidCondition {
 public:
  bool registered = false;
  bool IsValid() const override { return registered; }
  void RegisterGuid() override { registered = true; }
};

// Both heroes carry the same tag and a collider, so only their place in the party tells them
// apart.
class LootDropTest : public PartyFixture {
 protected:
  LootDropTest() {
    leader = &AddHero("Ayla");
    leader->SetTag("Player");
    leader->AddComponent<BoxCollider>();
    follower = &AddHero("Bram");
    follower->SetTag("Player");
    follower->AddComponent<BoxCollider>();
  }
  // Each call points guid at the newest drop. With several drops in a test, guid speaks for the
  // last one made.
  LootDrop& Drop(const char* itemName, bool remembered = false) {
    auto& object = GameObject::Create("Drop");
    guid = &object.AddComponent<FakeGuid>();
    guid->registered = remembered;
    auto& drop = object.AddComponent<LootDrop>();
    drop.treasure = std::make_shared<InventorySlot>(&ItemAsset(itemName));
    return drop;
  }
  Collider& Touch(GameObject& who) { return *who.GetComponent<Collider>(); }
  void Frames(int n) {
    // A step of 1/64 second is exact in binary, so 16 frames add up to exactly 0.25 seconds.
    for (int i = 0; i < n; ++i) world.Step(1.0f / 64.0f);
  }

  GameObject* leader = nullptr;
  GameObject* follower = nullptr;
  FakeGuid* guid = nullptr;
  Orv::Testing::FakeNotificationBox notifications;
};

TEST_F(LootDropTest, TheLeaderPicksItUpAfterTheDelay) {
  LootDrop& drop = Drop("Potion");
  // The handle turns false once the object is destroyed; the plain reference could not be asked
  // after that.
  Handle<GameObject> object(&drop.gameObject());
  Frames(2);
  drop.OnTriggerEnter(Touch(*leader));  // too early
  EXPECT_EQ(inventory->GetQuantity(&ItemAsset("Potion")), 0);
  Frames(14);
  // The 16 frames have now passed, so this refusal is about who touches the drop and not about the
  // delay.
  drop.OnTriggerEnter(Touch(*follower));
  EXPECT_EQ(inventory->GetQuantity(&ItemAsset("Potion")), 0);
  drop.OnTriggerEnter(Touch(*leader));
  EXPECT_EQ(inventory->GetQuantity(&ItemAsset("Potion")), 1);
  EXPECT_EQ(notifications.shown, (std::vector<std::string>{"Received Potion"}));
  EXPECT_TRUE(guid->registered);
  Frames(1);
  EXPECT_FALSE(object);
}

TEST_F(LootDropTest, ARememberedDropIsGoneAndAFullBagLeavesTheDropInPlace) {
  Handle<GameObject> remembered(&Drop("Potion", true).gameObject());
  LootDrop& sword = Drop("BronzeSword");
  Handle<GameObject> object(&sword.gameObject());
  inventory->equipmentSlotLimit = 0;
  Frames(20);
  EXPECT_FALSE(remembered);
  Log::Capture log;
  sword.OnTriggerEnter(Touch(*leader));
  EXPECT_EQ(notifications.shown, (std::vector<std::string>{"Equipment Inventory is full!"}));
  // A refused pick-up must not be remembered, or the drop would be gone for good without having
  // been received.
  EXPECT_FALSE(guid->registered);
  Frames(1);
  ASSERT_TRUE(object);
  // The same drop can be tried again once there is room, as the refusal used nothing up.
  inventory->equipmentSlotLimit = 200;
  sword.OnTriggerEnter(Touch(*leader));
  EXPECT_EQ(inventory->GetEquipmentSlotCount(), 1);
}

}  // namespace

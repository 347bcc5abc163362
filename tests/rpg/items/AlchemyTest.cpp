/*
 * Exercises the crafting rules from recipe ranks and prices to the fuse that swaps ingredients for
 * a result. Control follows one path: AddStackables makes a list with one entry per requirement
 * line, ChooseIngredient fills the entries left null with single pieces, and DoFuze checks
 * everything before it takes gold and items. The tests share the fixture's bag and use slots by
 * pointer, so a piece has to be the very one the bag holds. A refused fuse must leave bag, gold
 * and statistics as they were, which is why several tests count items again after a failure.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/Tools.h"
#include "rpg/data/RefTo.h"
#include "rpg/items/Alchemy.h"
#include "tests/support/rpg/PartyFixture.h"

using namespace Orv::Rpg;
using Q = InventorySlotQuality;

namespace {

class AlchemyRules : public Orv::Testing::PartyFixture {
 protected:
  const Alchemy& Recipe(const std::string& name) const { return Asset<Alchemy>(name); }
  // A new slot of the item in the party's bag, returned as the bag holds it.
  InventorySlotPtr Give(const std::string& item, int32_t quantity = 1, int32_t level = 1, Q quality = Q::common) {
    // This slot is local and ends with the call, so callers get the bag's own pointer instead. The
    // newest slot is expected at the back of the item's list.
    InventorySlot slot(&ItemAsset(item), quantity);
    slot.level = level;
    slot.quality = quality;
    EXPECT_TRUE(inventory->AddInventory(&slot, false));
    return inventory->GetItems(&ItemAsset(item)).back();
  }
  // Adds up quantities over all stacks, since stacks of one item at different levels stay apart.
  int32_t Count(const std::string& item) const {
    int32_t n = 0;
    for (const auto& slot : inventory->GetItems(&ItemAsset(item))) n += slot->quantity;
    return n;
  }
  PartyStats stats;
};

TEST(AlchemyRanks, TheChapterFlagsOpenTheRanks) {
  struct Case {
    int32_t rank;
    std::set<std::string> flags;
    bool allowed;
  };
  // Rank 1 and below is open without flags. From rank 2 on, the flag of that chapter or of a later
  // one opens it, so CH3 alone opens rank 2. Ranks above 6 need no more than CH6, as rank 99
  // shows, and a gap in the flags, such as CH2 with CH4, does no harm.
  const Case cases[] = {
      {1, {}, true},        {0, {}, true},        {-4, {}, true},       {2, {}, false},
      {2, {"CH2"}, true},   {3, {"CH2"}, false},  {3, {"CH3"}, true},   {2, {"CH3"}, true},
      {4, {"CH3"}, false},  {5, {"CH5"}, true},   {6, {"CH5"}, false},  {6, {"CH6"}, true},
      {99, {"CH6"}, true},  {4, {"CH2", "CH4"}, true},
  };
  for (const Case& c : cases) {
    // The set is keyed by std::string, whose default comparison cannot look up a string_view
    // directly, so the flag is converted first.
    auto hasFlag = [&](std::string_view flag) { return c.flags.count(std::string(flag)) > 0; };
    EXPECT_EQ(AllowedRank(c.rank, hasFlag), c.allowed) << "rank " << c.rank << " with " << c.flags.size() << " flags";
  }
}

// One price for every view of the recipe: a consumable result is priced at level 1, common,
// whatever the ingredients; an equipment result at the level and quality it will have; a fixed
// price shows as a cost too.
TEST_F(AlchemyRules, TheCostIsTheOneThatIsCharged) {
  const Alchemy& brew = Recipe("DraughtBrew");  // 100 + 0.5 x 75
  auto rareSword = std::make_shared<InventorySlot>(&ItemAsset("SteelSword"));
  rareSword->level = 3;
  rareSword->quality = Q::rare;
  // 100 + 0.5 x 75 is 137.5, and the fraction is dropped. The rare level 3 sword passed below
  // leaves this price unchanged because the result is a consumable.
  EXPECT_EQ(brew.GetGoldVal(1, Q::common), 137);
  EXPECT_EQ(brew.Cost({}), 137);
  EXPECT_EQ(brew.Cost({nullptr, rareSword}), 137);
  EXPECT_TRUE(brew.CostKnownUpFront());

  const Alchemy& fusion = Recipe("SwordFusion");  // 0.1 of the sword's buy price
  auto epicSword = std::make_shared<InventorySlot>(&ItemAsset("SteelSword"));
  epicSword->level = 5;
  epicSword->quality = Q::epic;
  // The sword's price at the best level and quality is 100 x 9 x 2.5 = 2250, and a tenth of it is
  // 225. With only the rare sword it is 450, so 45; with no pieces it is the level 1 common price
  // of 100, so 10.
  EXPECT_EQ(fusion.Cost({rareSword, epicSword}), 225);  // 100 x 9 x 2.5 at level 5, epic
  EXPECT_EQ(fusion.Cost({rareSword, nullptr}), 45);     // 100 x 3 x 1.5 at level 3, rare
  EXPECT_EQ(fusion.Cost({}), 10);
  // The price depends on the pieces chosen, so it cannot be shown as final before the choice is
  // made.
  EXPECT_FALSE(fusion.CostKnownUpFront());

  const Alchemy& mix = Recipe("TonicMix");  // a fixed 20 without a share of the result
  EXPECT_EQ(mix.Cost({}), 20);
  EXPECT_TRUE(mix.HasCost());
}

TEST_F(AlchemyRules, RequirementsCountEveryStackAndEachPieceOnce) {
  const Alchemy& brew = Recipe("DraughtBrew");
  Give("SteelSword");
  Give("Tonic", 2);
  // The recipe wants three Tonics and one sword, so two Tonics fall short. The level 2 stack
  // supplies the third, because levels are not told apart when counting.
  EXPECT_FALSE(RequirementsMet(brew, *inventory));
  Give("Tonic", 1, 2);  // a second stack, of another level
  EXPECT_TRUE(RequirementsMet(brew, *inventory));

  const Alchemy& fusion = Recipe("SwordFusion");
  EXPECT_FALSE(RequirementsMet(fusion, *inventory)) << "one sword cannot fill both lines";
  Give("SteelSword", 1, 2);
  EXPECT_TRUE(RequirementsMet(fusion, *inventory));
}

// Stackables are taken at once; a piece chosen for one line is not offered or taken for the next.
TEST_F(AlchemyRules, EachChosenPieceFillsOneLine) {
  const Alchemy& fusion = Recipe("SwordFusion");
  auto first = Give("SteelSword");
  auto second = Give("SteelSword", 1, 4);
  IngredientList chosen = AddStackables(fusion, *inventory);
  // Swords are not taken automatically: the list already has one entry for each of the two lines,
  // both still null, and that is what calls for the choose window.
  ASSERT_EQ(chosen.size(), 2u);
  EXPECT_TRUE(NeedChooseWindow(fusion, chosen));
  EXPECT_EQ(ChooseCandidates(fusion, chosen, *inventory), (InventoryBag{first, second})) << "each piece listed once";
  EXPECT_TRUE(ChooseIngredient(fusion, chosen, first));
  // The piece goes into the first open line that accepts it, and the other entry stays null.
  EXPECT_EQ(chosen, (IngredientList{first, nullptr}));
  EXPECT_EQ(ChooseCandidates(fusion, chosen, *inventory), InventoryBag{second});
  EXPECT_FALSE(ChooseIngredient(fusion, chosen, first));
  EXPECT_TRUE(ChooseIngredient(fusion, chosen, second));
  EXPECT_FALSE(NeedChooseWindow(fusion, chosen));

  const Alchemy& brew = Recipe("DraughtBrew");
  auto tonic = Give("Tonic", 5);
  IngredientList brewed = AddStackables(brew, *inventory);
  // The Tonic line is filled by its stack at once, while the sword line stays null until a piece
  // is chosen.
  EXPECT_EQ(brewed, (IngredientList{tonic, nullptr}));
  EXPECT_FALSE(NeedChooseWindow(Recipe("TonicForge"), AddStackables(Recipe("TonicForge"), *inventory)))
      << "all stackable: no choice to make";
}

TEST_F(AlchemyRules, AFuseShortOfGoldChangesNothingAndOneWithItTakesEverything) {
  const Alchemy& brew = Recipe("DraughtBrew");
  auto sword = Give("SteelSword");
  Give("Tonic", 2);
  Give("Tonic", 2, 3);
  IngredientList chosen = AddStackables(brew, *inventory);
  ASSERT_TRUE(ChooseIngredient(brew, chosen, sword));
  // One gold below the price of 137, to test the exact boundary. The same chosen list is used
  // again after the refusal, so a failed fuse must not spoil it.
  inventory->gold = 136;
  AlchemyFuse fuse = DoFuze(brew, chosen, *inventory, stats);
  EXPECT_EQ(fuse.result, AlchemyResult::NotEnoughGold);
  EXPECT_EQ(fuse.cost, 137);
  EXPECT_EQ(Count("Tonic"), 4);
  EXPECT_EQ(Count("SteelSword"), 1);
  EXPECT_EQ(stats.alchemyUsed, 0);

  inventory->gold = 140;
  fuse = DoFuze(brew, chosen, *inventory, stats);
  ASSERT_EQ(fuse.result, AlchemyResult::Ok);
  EXPECT_EQ(inventory->gold, 3.0f);
  // The list names a single Tonic slot for the line, but each stack holds only two of the three
  // needed, so the rest is drawn from the other stack.
  EXPECT_EQ(Count("Tonic"), 1) << "three taken over two stacks";
  EXPECT_EQ(Count("SteelSword"), 0);
  EXPECT_EQ(Count("Draught"), 1);
  EXPECT_EQ(stats.alchemyUsed, 1);
}

TEST_F(AlchemyRules, AnEquipmentResultTakesTheBestOfItsIngredients) {
  // Part of the enchantments is rolled, so the seed keeps the run repeatable; the checks below
  // rely only on their number and on the fixed one at the end.
  Orv::Common::Tools::SeedRandom(5);
  const Alchemy& fusion = Recipe("SwordFusion");
  auto rare = Give("SteelSword", 1, 3, Q::rare);
  auto epic = Give("SteelSword", 1, 5, Q::epic);
  IngredientList chosen(2);
  ASSERT_TRUE(ChooseIngredient(fusion, chosen, rare));
  ASSERT_TRUE(ChooseIngredient(fusion, chosen, epic));
  // Exactly the price of this pair, which shows that gold equal to the cost is enough.
  inventory->gold = 225;
  AlchemyFuse fuse = DoFuze(fusion, chosen, *inventory, stats);
  ASSERT_EQ(fuse.result, AlchemyResult::Ok);
  EXPECT_EQ(inventory->gold, 0.0f);
  ASSERT_EQ(inventory->equipments.size(), 1u);
  const InventorySlot& made = *inventory->equipments.front();
  EXPECT_EQ(made.level, 5);
  EXPECT_EQ(made.quality, Q::epic);
  ASSERT_EQ(made.enchantments.size(), 3u) << "two rolled for epic, then the fixed one";
  EXPECT_EQ(made.enchantments.back().enchantment->id(), "Might");
  // 50 / 6 is 8.33, cut to 8.
  EXPECT_EQ(made.enchantments.back().level, 8);  // 5 x 10 / 6

  // Without ingredients an equipment result is still level 1.
  EXPECT_EQ(fusion.GetAlchemyResult({})->level, 1);
}

// The bag is asked before anything is taken; a chosen piece that left the bag stops the fuse.
TEST_F(AlchemyRules, AFuseTheBagWouldRefuseTakesNothing) {
  const Alchemy& forge = Recipe("TonicForge");
  Give("Tonic", 2);
  inventory->gold = 50;
  // A limit of 0 leaves no room for any equipment, while the Tonics already in the bag are
  // unaffected.
  inventory->equipmentSlotLimit = 0;
  EXPECT_EQ(DoFuze(forge, AddStackables(forge, *inventory), *inventory, stats).result, AlchemyResult::InventoryFull);
  EXPECT_EQ(Count("Tonic"), 2);
  EXPECT_EQ(inventory->gold, 50.0f);

  // Two swords fused into one fit a bag at its limit: both leave first.
  const Alchemy& fusion = Recipe("SwordFusion");
  inventory->equipmentSlotLimit = 200;
  auto a = Give("SteelSword");
  auto b = Give("SteelSword");
  // The bag is now exactly full. The fuse works only if the room check counts the two swords that
  // leave before the one that arrives; the 50 gold left from above covers the cost of 10.
  inventory->equipmentSlotLimit = 2;
  EXPECT_EQ(DoFuze(fusion, {a, b}, *inventory, stats).result, AlchemyResult::Ok);

  inventory->equipmentSlotLimit = 200;
  auto c = Give("SteelSword");
  auto d = Give("SteelSword");
  // The local pointer keeps the removed piece alive, so DoFuze must test whether the bag still
  // holds it, not just whether the entry is filled.
  inventory->RemoveInventorySlot(d.get(), 1);
  EXPECT_EQ(DoFuze(fusion, {c, d}, *inventory, stats).result, AlchemyResult::MissingIngredients);
  // One piece listed for both lines is refused too, although that piece is in the bag.
  EXPECT_EQ(DoFuze(fusion, {c, c}, *inventory, stats).result, AlchemyResult::MissingIngredients);
  // The sword fused earlier and c remain, so neither refused attempt took anything.
  EXPECT_EQ(Count("SteelSword"), 2);
}

TEST_F(AlchemyRules, ALineWithoutAnItemOrQuantityIsADataError) {
  Alchemy recipe;
  recipe.result.item = RefTo(&ItemAsset("Tonic"));
  // The first line is valid and must not be reported; the two after it are broken in different
  // ways, and each problem names the index of its line.
  recipe.requirements.push_back({RefTo(&ItemAsset("Draught")), 1});
  recipe.requirements.push_back({RefTo(&ItemAsset("Draught")), 0});
  recipe.requirements.push_back({});
  std::vector<std::string> problems;
  recipe.CheckBound(problems);
  EXPECT_EQ(problems, (std::vector<std::string>{"requirements[1]: quantity 0 below 1", "requirements[2]: no item"}));
  // Plenty of stock rules out missing ingredients as the reason, so the refusal comes from the
  // recipe itself.
  Give("Draught", 5);
  EXPECT_FALSE(RequirementsMet(recipe, *inventory));
  EXPECT_EQ(DoFuze(recipe, AddStackables(recipe, *inventory), *inventory, stats).result, AlchemyResult::InvalidRecipe);
}

TEST_F(AlchemyRules, ExtremesOfAnEmptyOrFilledList) {
  // Each search starts from the value that any real piece can replace: the lowest for a maximum,
  // the highest for a minimum. An empty list, or one of nulls, returns that start, so callers must
  // not take INT32_MAX for a real level.
  EXPECT_EQ(Alchemy::AlchMaxLevel({}), 0);
  EXPECT_EQ(Alchemy::AlchMaxQuality({nullptr}), Q::common);
  EXPECT_EQ(Alchemy::AlchMinLevel({}), INT32_MAX);
  EXPECT_EQ(Alchemy::AlchMinQuality({}), Q::unique);
  auto low = std::make_shared<InventorySlot>(&ItemAsset("SteelSword"));
  low->level = 2;
  low->quality = Q::epic;
  auto high = std::make_shared<InventorySlot>(&ItemAsset("SteelSword"));
  high->level = 6;
  high->quality = Q::rare;
  const IngredientList both{low, nullptr, high};
  // Level and quality are searched separately: the best level comes from one piece and the best
  // quality from the other, so the pair may match no single ingredient.
  EXPECT_EQ(Alchemy::AlchMaxLevel(both), 6);
  EXPECT_EQ(Alchemy::AlchMinLevel(both), 2);
  EXPECT_EQ(Alchemy::AlchMaxQuality(both), Q::epic);
  EXPECT_EQ(Alchemy::AlchMinQuality(both), Q::rare);

  Orv::Common::Tools::SeedRandom(3);
  low->enchantments.resize(2, EnchantmentSlot{RefTo(&Asset<Enchantment>("Might")), 1});
  high->enchantments.resize(3, EnchantmentSlot{RefTo(&Asset<Enchantment>("Might")), 2});
  EXPECT_EQ(Alchemy::AlchCombinedEnchantments(both).size(), 2u) << "as many as the poorer piece has";
  EXPECT_TRUE(Alchemy::AlchCombinedEnchantments({std::make_shared<InventorySlot>(&ItemAsset("Tonic"))}).empty());
}

}  // namespace

/*
 * Tests an inventory's bags, gold, limits and sorting, and the events that report changes. An
 * added slot goes to the bag for its item type, where it joins a stack of the same item and level
 * or becomes a new entry; the gold item raises the gold amount instead. The fixture writes both
 * events into one list as text such as "+Potion 2", so a test can compare the exact sequence.
 * Additions made with false as the second argument raise no event, which keeps setup steps out of
 * that list.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "rpg/items/Inventory.h"
#include "tests/support/rpg/RpgFixture.h"

using namespace Orv::Rpg;
using namespace Orv::Engine;
using Orv::Testing::RpgFixture;

namespace {

class InventoryTest : public RpgFixture {
 protected:
  // The inventory is a component of a newly created object, and the fixture keeps a reference to
  // it. It is bound before the constructor body subscribes to its events.
  InventoryTest() : inventory(GameObject::Create("Party").AddComponent<Inventory>()) {
    // Both handlers append to the same list, so the order between additions and removals is kept
    // as well.
    added = inventory.OnItemAdded.Add([this](const Item* item, int32_t n) { events.push_back("+" + Name(item, n)); });
    removed = inventory.OnItemRemoved.Add([this](const Item* item, int32_t n) { events.push_back("-" + Name(item, n)); });
  }
  // A handler may be given no item, so the name falls back to "none" instead of reading through a
  // null pointer.
  static std::string Name(const Item* item, int32_t n) { return (item ? item->id() : "none") + " " + std::to_string(n); }

  InventorySlot Slot(const std::string& name, int32_t quantity = 1, int32_t level = 1) {
    InventorySlot slot(&ItemAsset(name), quantity);
    slot.level = level;
    return slot;
  }
  void FillEquipment(int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
      InventorySlot sword = Slot("BronzeSword");
      // On failure ASSERT_TRUE returns from this helper only and the calling test goes on. The
      // additions are silent, so filling the bag leaves the event list alone.
      ASSERT_TRUE(inventory.AddInventory(&sword, false));
    }
  }

  Inventory& inventory;
  std::vector<std::string> events;
  Connection added, removed;
};

TEST_F(InventoryTest, GoldItemRaisesGoldWithoutASlotOrALimit) {
  // With a limit of 0 no equipment fits, which shows that gold does not pass the slot check. Its
  // quantity of 50 becomes 50 gold, and the event is still raised.
  inventory.equipmentSlotLimit = 0;
  InventorySlot gold = Slot("gold", 50);
  EXPECT_TRUE(inventory.AddInventory(&gold, true));
  EXPECT_EQ(inventory.gold, 50.0f);
  EXPECT_TRUE(inventory.GetInventorySlots().empty());
  EXPECT_EQ(events, (std::vector<std::string>{"+gold 50"}));
  // A negative amount spends gold: 50 - 20 = 30.
  inventory.AddGold(-20);
  EXPECT_EQ(inventory.gold, 30.0f);
}

TEST_F(InventoryTest, StacksMergeByItemAndLevelAndEquipmentNever) {
  // The first two match in item and level and merge to 2 + 3 = 5. The third differs only in level
  // and needs a stack of its own.
  InventorySlot two = Slot("Potion", 2), three = Slot("Potion", 3), otherLevel = Slot("Potion", 4, 2);
  inventory.AddInventory(&two, true);
  inventory.AddInventory(&three, true);
  ASSERT_EQ(inventory.consumables.size(), 1u);
  EXPECT_EQ(inventory.consumables[0]->quantity, 5);
  inventory.AddInventory(&otherLevel, true);
  ASSERT_EQ(inventory.consumables.size(), 2u);
  EXPECT_EQ(inventory.GetQuantity(&ItemAsset("Potion")), 5);  // the first stack only

  InventorySlot sword = Slot("BronzeSword");
  inventory.AddInventory(&sword, true);
  // The same slot object is added twice on purpose: each call has to store a separate piece.
  inventory.AddInventory(&sword, true);
  EXPECT_EQ(inventory.equipments.size(), 2u);
  EXPECT_NE(inventory.equipments[0], inventory.equipments[1]);
  // Each event carries the amount added and not the new size of the stack: the second potion entry
  // says 3, not 5.
  EXPECT_EQ(events, (std::vector<std::string>{"+Potion 2", "+Potion 3", "+Potion 4", "+BronzeSword 1", "+BronzeSword 1"}));
}

TEST_F(InventoryTest, BagsFollowTheItemType) {
  Item bomb, component, misc, talent;
  bomb.itemType = ItemType::Bombs;
  component.itemType = ItemType::Component;
  misc.itemType = ItemType::Misc;
  talent.itemType = ItemType::Talent;
  EXPECT_EQ(&inventory.GetBagFromType(ItemType::Consumable), &inventory.consumables);
  EXPECT_EQ(&inventory.GetBagFromType(ItemType::Bombs), &inventory.bombs);
  EXPECT_EQ(&inventory.GetBagFromType(ItemType::Component), &inventory.components);
  EXPECT_EQ(&inventory.GetBagFromType(ItemType::Equipment), &inventory.equipments);
  // Types without a bag of their own share the keys bag, abilities and currency included.
  for (ItemType t : {ItemType::Ability, ItemType::Misc, ItemType::Talent, ItemType::Currency})
    EXPECT_EQ(&inventory.GetBagFromType(t), &inventory.keys);
  for (const Item* item : {&bomb, &component, &misc, &talent}) {
    InventorySlot slot(item);
    inventory.AddInventory(&slot, false);
  }
  EXPECT_EQ(inventory.bombs.size(), 1u);
  EXPECT_EQ(inventory.components.size(), 1u);
  // The misc and the talent item end up in the same bag, but as different items they stay separate
  // entries.
  EXPECT_EQ(inventory.keys.size(), 2u);
  EXPECT_EQ(inventory.GetInventorySlots().size(), 4u);
}

TEST_F(InventoryTest, TheCallersSlotIsNeverStored) {
  InventorySlot potion = Slot("Potion", 2);
  inventory.AddInventory(&potion, false);
  // Changing the caller's slot afterwards must not reach the bag, which holds its own copy with
  // quantity 2.
  potion.quantity = 99;
  EXPECT_EQ(inventory.consumables[0]->quantity, 2);
  EXPECT_NE(inventory.consumables[0].get(), &potion);
  EXPECT_TRUE(events.empty());  // silent addition
}

TEST_F(InventoryTest, AFullEquipmentBagRefusesEquipmentOnly) {
  // The test sets no limit at first, so 200 pieces fill the bag to the default one.
  FillEquipment(200);
  Log::Capture log;
  InventorySlot sword = Slot("BronzeSword"), potion = Slot("Potion");
  events.clear();
  EXPECT_FALSE(inventory.AddInventory(&sword, true));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Inventory is full!"));
  EXPECT_EQ(inventory.GetEquipmentSlotCount(), 200);
  // The limit counts equipment alone, so a potion still goes in. It is also the one event
  // recorded, as a refused addition raises none.
  EXPECT_TRUE(inventory.AddInventory(&potion, true));
  EXPECT_EQ(events, (std::vector<std::string>{"+Potion 1"}));

  // A limit lowered below the count refuses more and removes nothing.
  inventory.equipmentSlotLimit = 10;
  EXPECT_FALSE(inventory.AddInventory(&sword, true));
  EXPECT_EQ(inventory.GetEquipmentSlotCount(), 200);
}

TEST_F(InventoryTest, NoSlotOrAMissingItemIsRefused) {
  Log::Capture log;
  // The cast gives the null pointer a type, so the overload that takes a slot is called. No slot
  // is refused without an error in the log, while a named item that cannot be found is reported.
  EXPECT_FALSE(inventory.AddInventory(static_cast<const InventorySlot*>(nullptr), true));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  InventorySlot missing;
  // The reference now has a name but no asset behind it, as after loading data that names an item
  // that is gone.
  missing.item.SetName("Vanished");
  EXPECT_FALSE(inventory.AddInventory(&missing, true));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Help! An item has been found but is missing!"));
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(inventory.GetInventorySlots().empty());
}

TEST_F(InventoryTest, RemovingByItemTakesFromTheFirstStackOnly) {
  InventorySlot low = Slot("Potion", 3, 1), high = Slot("Potion", 4, 2), sword = Slot("BronzeSword");
  inventory.AddInventory(&low, false);
  inventory.AddInventory(&high, false);
  // The first stack holds 3, so a request for 5 empties it and the remaining 2 are not taken from
  // the next stack: the level 2 potions stay at 4.
  inventory.RemoveInventory(&ItemAsset("Potion"), 5);
  ASSERT_EQ(inventory.consumables.size(), 1u);
  EXPECT_EQ(inventory.consumables[0]->level, 2);
  EXPECT_EQ(inventory.consumables[0]->quantity, 4);
  // With the first stack gone, the level 2 stack is now the first match: 4 - 1 = 3.
  inventory.RemoveInventory(&ItemAsset("Potion"), 1);
  EXPECT_EQ(inventory.consumables[0]->quantity, 3);

  inventory.AddInventory(&sword, false);
  inventory.RemoveInventory(&ItemAsset("BronzeSword"), 0);  // a piece goes whole
  EXPECT_TRUE(inventory.equipments.empty());
  inventory.RemoveInventory(&ItemAsset("SilverRing"), 2);  // not held: only the event
  // Events repeat the requested quantity and not what really left: "-Potion 5" although 3 were
  // taken, and "-SilverRing 2" although none were held.
  EXPECT_EQ(events, (std::vector<std::string>{"-Potion 5", "-Potion 1", "-BronzeSword 0", "-SilverRing 2"}));
}

TEST_F(InventoryTest, RemovingAGivenSlotActsOnThatObject) {
  InventorySlot potion = Slot("Potion", 3), sword = Slot("BronzeSword");
  inventory.AddInventory(&potion, false);
  inventory.AddInventory(&sword, false);
  inventory.AddInventory(&sword, false);

  // A stack that is not in the bag loses quantity but nothing leaves the bag.
  InventorySlot outside = Slot("Potion", 3);
  // The quantity is taken from the object passed in, 3 - 3 = 0, but the bag is searched for that
  // very object, so the equal stack inside it stays.
  inventory.RemoveInventorySlot(&outside, 3);
  EXPECT_EQ(outside.quantity, 0);
  EXPECT_EQ(inventory.consumables.size(), 1u);

  InventorySlot* held = inventory.consumables[0].get();
  inventory.RemoveInventorySlot(held, 2);
  EXPECT_EQ(inventory.consumables[0]->quantity, 1);
  // Taking the last potion drops the entry from the bag. The raw pointer above must not be used
  // after this, as the slot may be gone with it.
  inventory.RemoveInventorySlot(inventory.consumables[0].get(), 1);
  EXPECT_TRUE(inventory.consumables.empty());

  // The second piece of the same item leaves; the first stays.
  InventorySlotPtr first = inventory.equipments[0];
  // Matching by item would take the first sword. The shared pointer kept above holds that piece
  // alive, so the comparison afterwards is valid.
  inventory.RemoveInventorySlot(inventory.equipments[1].get(), 1);
  ASSERT_EQ(inventory.equipments.size(), 1u);
  EXPECT_EQ(inventory.equipments[0], first);
  InventorySlot copy = Slot("BronzeSword");
  inventory.RemoveInventorySlot(&copy, 1);  // an equal piece that is not the held object
  EXPECT_EQ(inventory.equipments.size(), 1u);
  // Each of the five calls raised an event, including the two whose slot was not in the bag.
  EXPECT_EQ(events.size(), 5u);
}

TEST_F(InventoryTest, QuantityQueries) {
  InventorySlot potion = Slot("Potion", 3), sword = Slot("BronzeSword"), ring = Slot("SilverRing");
  inventory.AddInventory(&potion, false);
  inventory.AddInventory(&sword, false);
  inventory.AddInventory(&sword, false);
  inventory.AddInventory(&ring, false);
  EXPECT_EQ(inventory.GetQuantity(std::string("Potion")), 3);
  EXPECT_EQ(inventory.GetQuantity(std::string("potion")), 0);  // exact id
  // A slot can be passed too; like the item query, it finds the potion stack's 3.
  EXPECT_EQ(inventory.GetQuantity(potion), 3);
  // This query counts pieces by equipment type, across items: the two swords here, and the ring
  // under Accessory.
  EXPECT_EQ(inventory.GetQuantity(EquipmentType::Sword), 2);
  EXPECT_EQ(inventory.GetQuantity(EquipmentType::Accessory), 1);
  EXPECT_EQ(inventory.GetQuantity(EquipmentType::Bow), 0);
  EXPECT_EQ(inventory.GetItems(&ItemAsset("BronzeSword")).size(), 2u);
  EXPECT_TRUE(inventory.GetItems(&ItemAsset("OldCrown")).empty());
}

TEST_F(InventoryTest, ClearReplacesTheBags) {
  InventorySlot potion = Slot("Potion");
  inventory.AddInventory(&potion, false);
  inventory.gold = 10;
  const InventoryBag& before = inventory.consumables;
  // A copy of the list of shared pointers. It still holds the potion after Clear, so a bag taken
  // earlier is not emptied along with the inventory.
  InventoryBag kept = before;
  inventory.Clear();
  EXPECT_EQ(inventory.gold, 0.0f);
  EXPECT_TRUE(inventory.consumables.empty());
  EXPECT_EQ(kept.size(), 1u);
}

TEST_F(InventoryTest, AddingAnotherInventoryReportsWhatWasRefused) {
  Inventory& loot = GameObject::Create("Loot").AddComponent<Inventory>();
  loot.gold = 25;
  InventorySlot potion = Slot("Potion", 2), sword = Slot("BronzeSword"), ring = Slot("SilverRing");
  loot.AddInventory(&potion, false);
  loot.AddInventory(&sword, false);
  loot.AddInventory(&ring, false);
  // This leaves one free place. The loot's sword comes before its ring and takes it, so the ring
  // is the piece refused.
  FillEquipment(199);
  events.clear();
  Log::Capture log;
  const InventoryBag refused = inventory.AddInventory(loot);
  EXPECT_EQ(inventory.gold, 25.0f);
  // Only items show up as events; the 25 gold is moved without one.
  EXPECT_EQ(events, (std::vector<std::string>{"+Potion 2", "+BronzeSword 1"}));
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0]->item.Get(), &ItemAsset("SilverRing"));
  EXPECT_EQ(loot.GetInventorySlots().size(), 3u);  // the other is left as it was
  EXPECT_EQ(loot.gold, 25.0f);
}

TEST_F(InventoryTest, SortOrdersEveryBagStably) {
  // Ids and display names are chosen to sort differently: by id the order is A_banana, b_apple,
  // c_cherry, by name it is apple, Berry, Zest. The lower-case "apple" must come first, which it
  // would not do in plain character order.
  Item apple, banana, cherry;
  apple.name = "b_apple";
  apple.displayName = {"k", "Zest"};
  banana.name = "A_banana";
  banana.displayName = {"k", "apple"};
  cherry.name = "c_cherry";
  cherry.displayName = {"k", "Berry"};
  for (auto [item, quantity] : {std::pair{&apple, 2}, {&banana, 5}, {&cherry, 2}}) {
    InventorySlot slot(item, quantity);
    inventory.AddInventory(&slot, false);
  }
  for (int32_t level : {2, 5, 1, 5}) {
    InventorySlot sword = Slot("BronzeSword", 1, level);
    // The seed marks level and position of each piece, giving 20, 51, 12 and 53 in the order
    // added, so the two level 5 swords can be told apart later.
    sword.seed = level * 10 + static_cast<int32_t>(inventory.equipments.size());
    inventory.AddInventory(&sword, false);
  }
  auto order = [](const InventoryBag& bag) {
    std::string out;
    for (const auto& s : bag) out += s->item->id() + ",";
    return out;
  };
  inventory.Sort(InventorySortType::id);
  EXPECT_EQ(order(inventory.consumables), "A_banana,b_apple,c_cherry,");
  inventory.Sort(InventorySortType::alphabetical);
  EXPECT_EQ(order(inventory.consumables), "A_banana,c_cherry,b_apple,");
  inventory.Sort(InventorySortType::count);
  EXPECT_EQ(order(inventory.consumables), "A_banana,c_cherry,b_apple,");  // 5, then the 2s as they were
  std::vector<int32_t> seeds;
  for (const auto& s : inventory.equipments) seeds.push_back(s->seed);
  // Pieces end up by level, highest first. 51 stays ahead of 53 because equal levels keep the
  // order in which they were added.
  EXPECT_EQ(seeds, (std::vector<int32_t>{51, 53, 20, 12}));
  // A value outside the enumeration leaves the order as it is.
  inventory.Sort(static_cast<InventorySortType>(7));
  EXPECT_EQ(order(inventory.consumables), "A_banana,c_cherry,b_apple,");
}

TEST(InventorySort, ToggleCycles) {
  using S = InventorySortType;
  EXPECT_EQ(Inventory::ToggleSortType(S::id), S::alphabetical);
  EXPECT_EQ(Inventory::ToggleSortType(S::alphabetical), S::count);
  EXPECT_EQ(Inventory::ToggleSortType(S::count), S::id);
  // An unknown value leads back to the start of the cycle, so a bad setting cannot get stuck.
  EXPECT_EQ(Inventory::ToggleSortType(static_cast<S>(3)), S::id);
}

}  // namespace

// Quantities keep to 1 up to a stack's limit: an addition of none or fewer, or one a stack cannot
// take whole, changes nothing and is refused; removing none or fewer removes nothing. Gold stays
// within 0 and its limit whatever is added.
TEST_F(InventoryTest, QuantitiesAndGoldKeepToTheirRanges) {
  Log::Capture log;
  // One below the limit, so that adding a single potion reaches it exactly and the next must be
  // refused.
  InventorySlot most = Slot("Potion", kMaxStack - 1), one = Slot("Potion", 1);
  ASSERT_TRUE(inventory.AddInventory(&most, false));
  EXPECT_TRUE(inventory.AddInventory(&one, false)) << "up to the limit";
  // The potion stack is full, so even 1 is refused. The largest int32_t would overflow a sum that
  // is formed before the check. A sword with quantity 1 is still accepted, since it starts its own
  // entry.
  for (int32_t quantity : {1, std::numeric_limits<int32_t>::max(), 0, -5, std::numeric_limits<int32_t>::min()}) {
    InventorySlot more = Slot("Potion", quantity);
    EXPECT_FALSE(inventory.AddInventory(&more, true)) << quantity;
    InventorySlot fresh = Slot("BronzeSword", quantity);
    EXPECT_EQ(inventory.AddInventory(&fresh, true), quantity == 1) << quantity;
  }
  EXPECT_EQ(inventory.GetQuantity(&ItemAsset("Potion")), kMaxStack);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "-5 of 'Potion' is refused; a quantity is 1 to 999999"));

  // Subtracting a negative quantity would enlarge the stack, and with the smallest int32_t the
  // subtraction would overflow, so such values have to be caught first.
  for (int32_t quantity : {0, -1, std::numeric_limits<int32_t>::min()}) {
    inventory.RemoveInventory(&ItemAsset("Potion"), quantity);
    inventory.RemoveInventorySlot(inventory.consumables[0].get(), quantity);
  }
  EXPECT_EQ(inventory.GetQuantity(&ItemAsset("Potion")), kMaxStack);
  // Asking for more than is held takes what is there; the quantity does not go below zero.
  inventory.RemoveInventory(&ItemAsset("Potion"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(inventory.GetQuantity(&ItemAsset("Potion")), 0) << "all of it goes";

  const float inf = std::numeric_limits<float>::infinity();
  // Each pair is the amount added and the gold expected afterwards, and the balance carries over
  // from row to row. NaN leaves the balance at the limit; once added, it would turn every later
  // sum into NaN.
  for (auto [add, gold] : std::initializer_list<std::pair<float, float>>{
           {-20.0f, 0.0f}, {inf, kMaxGold}, {std::nanf(""), kMaxGold}, {-inf, 0.0f}, {5.5f, 5.5f}}) {
    inventory.AddGold(add);
    EXPECT_EQ(inventory.gold, gold) << add;
  }
  // The gold item is not bound by the stack limit of 999999: this quantity is accepted and the
  // resulting gold is capped instead.
  InventorySlot lots = Slot("gold", std::numeric_limits<int32_t>::max());
  inventory.AddInventory(&lots, false);
  EXPECT_EQ(inventory.gold, kMaxGold);
}

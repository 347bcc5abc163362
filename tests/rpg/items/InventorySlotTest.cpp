/*
 * Tests how an inventory slot turns its item, level, quality and enchantments into prices, display
 * text, stats and saved JSON, and how a menu row built on a slot decides whether it can be used.
 * The price arithmetic is checked first on a bare shop attribute, then through slots that find
 * that attribute on their item. The later tests run with a party, because owned counts and what
 * can be bought depend on the party's inventory as well as on the slot.
 */
#include <memory>

#include <gtest/gtest.h>

#include "rpg/data/RefTo.h"
#include "rpg/items/EquipmentItemAttribute.h"
#include "rpg/items/AbilityKinds.h"
#include "rpg/items/InventorySlot.h"
#include "rpg/items/InventorySlotCommand.h"
#include "rpg/items/ShopItemAttribute.h"
#include "rpg/units/UnitStatsStrings.h"
#include "tests/support/rpg/PartyFixture.h"
#include "tests/support/rpg/RpgFixture.h"

using namespace Orv::Rpg;
using Orv::Testing::RpgFixture;

namespace {

class InventorySlotTest : public RpgFixture {
 protected:
  // A piece of the given item with enchantments (name, level).
  InventorySlot Piece(const std::string& itemName, std::initializer_list<std::pair<const char*, int32_t>> enchantments) {
    InventorySlot slot(&ItemAsset(itemName));
    // Entries keep the given order and a repeated name is added again, which the tests on combined
    // rows rely on.
    for (const auto& [name, level] : enchantments) slot.enchantments.push_back({RefTo(&Asset<Enchantment>(name)), level});
    return slot;
  }
};

struct PriceCase {
  float price;
  int32_t level;
  InventorySlotQuality quality;
  int32_t buy;
};

TEST(ShopPrices, BuyPriceGrowsWithLevelAndQuality) {
  using Q = InventorySlotQuality;
  // The price is base x level factor x quality factor. Levels 1 to 5 give 1, 2, 3, 5 and 9;
  // common, rare, epic, legendary, divine and unique give 1, 1.5, 2.5, 4, 6 and 6. So 100 at level
  // 5 and legendary is 100 x 9 x 4 = 3600. A quality outside the enumeration counts as factor 1,
  // as the last row shows.
  const PriceCase cases[] = {
      {100, 1, Q::common, 100},   {100, 2, Q::common, 200},   {100, 3, Q::common, 300},
      {100, 4, Q::common, 500},   {100, 5, Q::common, 900},   {100, 1, Q::rare, 150},
      {100, 5, Q::legendary, 3600}, {100, 5, Q::divine, 5400}, {100, 1, Q::unique, 600},
      {100, 1, Q::epic, 250},     {33.3f, 1, Q::common, 33},
      // Every level outside 2 to 5 has no level factor, the highest ones included.
      {100, 6, Q::common, 100},   {100, 7, Q::rare, 150},     {100, 0, Q::common, 100},
      {100, -3, Q::common, 100},  {100, 1, static_cast<Q>(9), 100},
  };
  for (const PriceCase& c : cases) {
    ShopItemAttribute shop;
    shop.price = c.price;
    EXPECT_EQ(shop.GetBuyPrice(c.level, c.quality), c.buy) << c.price << " at level " << c.level;
  }
}

TEST(ShopPrices, SellAndReforgeArePercentOfTheWholeBuyPrice) {
  ShopItemAttribute shop;
  shop.price = 100;
  // The rare buy price is 100 x 1.5 = 150, and both percentages stand at their default of 50,
  // which gives 75.
  EXPECT_EQ(shop.GetSellPrice(1, InventorySlotQuality::rare), 75);
  EXPECT_EQ(shop.GetReforgePrice(1, InventorySlotQuality::rare), 75);
  shop.price = 15;
  // Half of 15 is 7.5; the fraction is dropped, not rounded up.
  EXPECT_EQ(shop.GetSellPrice(1, InventorySlotQuality::common), 7);
  // 30 / 100 x 150 is exactly 45 in single precision (30 x 0.01 x 150 would give 44).
  shop.price = 100;
  shop.sellPriceMult = 30;
  EXPECT_EQ(shop.GetSellPrice(1, InventorySlotQuality::rare), 45);
  // The flag affects the sell price alone: buying and reforging keep their prices below.
  shop.isSellable = false;
  EXPECT_EQ(shop.GetSellPrice(1, InventorySlotQuality::rare), 0);
  EXPECT_EQ(shop.GetBuyPrice(1, InventorySlotQuality::rare), 150);
  EXPECT_EQ(shop.GetReforgePrice(1, InventorySlotQuality::rare), 75);
}

TEST(ShopPrices, AHugePriceSaturates) {
  ShopItemAttribute shop;
  shop.price = 3e38f;
  // 3e38 x 9 x 6 is beyond the largest float. Converting such a value straight to int32_t is
  // undefined behaviour in C++, so the price has to be limited before the conversion.
  EXPECT_EQ(shop.GetBuyPrice(5, InventorySlotQuality::divine), INT32_MAX);
}

TEST_F(InventorySlotTest, SlotPricesReadTheShopAttributeOrAreZero) {
  Item priced;
  // AddAttribute returns a reference to the attribute the item holds, so the later change to
  // isSellable shows in the slot without building it again.
  ShopItemAttribute& shop = priced.AddAttribute(std::make_shared<ShopItemAttribute>());
  shop.price = 100;
  InventorySlot slot(&priced);
  slot.level = 2;
  slot.quality = InventorySlotQuality::rare;
  // 100 x 2 for level 2 x 1.5 for rare is 300; selling and reforging take half of that.
  EXPECT_EQ(slot.GetBuyPrice(), 300);
  EXPECT_EQ(slot.GetSellPrice(), 150);
  EXPECT_EQ(slot.GetReforgePrice(), 150);
  EXPECT_EQ(slot.GetBuyInfo(), "Price: 300 G");
  EXPECT_EQ(slot.GetSellInfo(), "Price: 150 G");
  EXPECT_EQ(slot.GetReforgeInfo(), "150 G");
  shop.isSellable = false;
  EXPECT_EQ(slot.GetSellPrice(), 0);
  // An item that cannot be sold gets no sell text at all, rather than a price of 0 G.
  EXPECT_EQ(slot.GetSellInfo(), "");
  EXPECT_EQ(slot.GetBuyInfo(), "Price: 300 G");

  // An item without a price and a slot without an item both give zero, so callers can ask for a
  // price without checking first.
  InventorySlot unpriced(&ItemAsset("SilverRing"));
  EXPECT_EQ(unpriced.GetBuyPrice(), 0);
  EXPECT_EQ(unpriced.GetSellPrice(), 0);
  EXPECT_EQ(unpriced.GetSellInfo(), "");
  EXPECT_EQ(InventorySlot().GetBuyPrice(), 0);
}

TEST_F(InventorySlotTest, DisplayNameIsColouredByQuality) {
  using Q = InventorySlotQuality;
  const std::pair<Q, std::string> cases[] = {
      {Q::common, "<color=#ffffff>"}, {Q::rare, "<color=#2ecc71>"},   {Q::epic, "<color=#3498db>"},
      {Q::legendary, "<color=#9b59b6>"}, {Q::divine, "<color=#f1c40f>"}, {Q::unique, ""},
  };
  for (const auto& [quality, tag] : cases) {
    InventorySlot slot(&ItemAsset("BronzeSword"));
    slot.quality = quality;
    // The text carries the item's display name, with its space, and not the id BronzeSword.
    EXPECT_EQ(slot.GetDisplayString(), tag + "Bronze Sword <size=80%></color>");
  }
}

TEST_F(InventorySlotTest, CopySharesTheEntriesButNotTheListAndClearKeepsTheSeed) {
  InventorySlot source = Piece("BronzeSword", {{"Might", 2}});
  source.quantity = 1;
  source.quality = InventorySlotQuality::epic;
  source.level = 4;
  source.seed = 77;
  InventorySlot copy;
  // Both lists refer to the same enchantment assets, but each slot has its own list: adding Vigor
  // to the copy below leaves the source with one entry.
  copy.Copy(source);
  EXPECT_EQ(copy.item.Get(), source.item.Get());
  EXPECT_EQ(copy.quality, InventorySlotQuality::epic);
  EXPECT_EQ(copy.level, 4);
  EXPECT_EQ(copy.seed, 77);
  ASSERT_EQ(copy.enchantments.size(), 1u);
  EXPECT_EQ(copy.enchantments[0].enchantment.Get(), source.enchantments[0].enchantment.Get());
  copy.enchantments.push_back({RefTo(&Asset<Enchantment>("Vigor")), 1});
  EXPECT_EQ(source.enchantments.size(), 1u);

  // Clear puts quantity, quality and level back to 1, common and 1 and drops the item and its
  // enchantments. The seed survives, so code that reuses a cleared slot has to set a new seed
  // itself if it needs one.
  copy.Clear();
  EXPECT_FALSE(copy.HasItem());
  EXPECT_EQ(copy.quantity, 1);
  EXPECT_EQ(copy.quality, InventorySlotQuality::common);
  EXPECT_EQ(copy.level, 1);
  EXPECT_TRUE(copy.enchantments.empty());
  EXPECT_EQ(copy.seed, 77);
}

TEST_F(InventorySlotTest, EnchantmentsOfOneStatCombineIntoOneRow) {
  // Might is attack 4 (+1 a level), Vigor max HP 10 (+5), Swiftness speed 1 (+0.5).
  InventorySlot slot = Piece("BronzeSword", {{"Might", 1}, {"Vigor", 2}, {"Might", 10}});
  // Rows stand in the order in which each stat first appears. The second Might is added to row 0
  // instead of opening a third row: level 1 gives 4 and level 10 gives 4 + 9 = 13, together 17.
  // Vigor at level 2 gives 10 + 5 = 15.
  const auto rows = slot.GetCombinedStatSlots();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].id, Asset<Enchantment>("Might").statSlot.id);
  EXPECT_EQ(rows[0].val, 4.0f + 13.0f);
  EXPECT_EQ(rows[1].id, Asset<Enchantment>("Vigor").statSlot.id);
  EXPECT_EQ(rows[1].val, 15.0f);

  // The stat change has to agree with the rows, since it is another view of the same enchantments.
  const StatChange change = slot.GetStatChange();
  EXPECT_EQ(change.Get(Asset<Enchantment>("Might").statSlot.id), 17.0f);
  EXPECT_EQ(change.Get(Asset<Enchantment>("Vigor").statSlot.id), 15.0f);
}

TEST_F(InventorySlotTest, EquipmentSummariesNameAbilitiesThenStats) {
  InventorySlot slot = Piece("BronzeSword", {{"Might", 1}, {"Might", 2}});
  const StatSlotId atk = Asset<Enchantment>("Might").statSlot.id;
  // The label comes from the same string source as the summaries, so the test does not depend on
  // its wording.
  const std::string label = UnitStatsStrings::GetLocStatValueSh(atk);
  // The short summary stays on one line and names the stat without a value. The full one below
  // gives each part its own line and adds the total: Might at level 1 is 4 and at level 2 is 5, so
  // 9.
  EXPECT_EQ(slot.GetEquipmentInfo(), "<color=#2ecc71>[Slash]</color> " + label + "  ");
  EXPECT_EQ(slot.GetFullEquipmentInfo(), "<color=#2ecc71>[Slash]</color>\n" + label + ": 9\n");
  // The menu kind selects the text: a field menu shows the equipment summary, a buy menu the
  // price.
  EXPECT_EQ(slot.GetInfo2(MenuItemType::field), slot.GetEquipmentInfo());
  EXPECT_EQ(slot.GetInfo2(MenuItemType::buy), slot.GetBuyInfo());

  InventorySlot potion(&ItemAsset("Potion"));
  // Without equipment data the summary is empty, and so is the field text taken from it.
  EXPECT_EQ(potion.GetEquipmentInfo(), "");
  EXPECT_EQ(potion.GetInfo2(MenuItemType::field), "");

  const auto learned = slot.GetAbilitiesLearned();
  ASSERT_EQ(learned.size(), 1u);
  EXPECT_EQ(learned[0].item.Get(), &ItemAsset("Slash"));
  EXPECT_EQ(learned[0].level, 1);
}

TEST_F(InventorySlotTest, SavedFieldsRoundTripThroughTheRegistry) {
  InventorySlot slot = Piece("BronzeSword", {{"Might", 3}});
  slot.quality = InventorySlotQuality::legendary;
  slot.level = 4;
  slot.seed = 12345;
  const Orv::Engine::Json j = Orv::Engine::ToJson(std::vector<InventorySlotPtr>{std::make_shared<InventorySlot>(slot)});
  // The exact text is compared because it is the save format. Items and enchantments are stored by
  // id and quality by its number, legendary being 3, so renaming an asset or reordering the
  // enumeration changes what existing saves mean.
  EXPECT_EQ(j.dump(),
            R"([{"item":"BronzeSword","quantity":1,"quality":3,"level":4,)"
            R"("enchantments":[{"enchantment":"Might","level":3}],"seed":12345}])");
  std::vector<InventorySlotPtr> back;
  std::vector<std::string> errors;
  // The reader gets these references so that saved names can be bound to loaded assets again. The
  // pointer comparisons at the end check that binding, not just equal names.
  RpgDatabase::SaveRefs refs;
  Orv::Engine::JsonReader reader(j, "", errors, &refs);
  reader.Decode(j, back, "");
  EXPECT_TRUE(errors.empty());
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0]->item.Get(), &ItemAsset("BronzeSword"));
  EXPECT_EQ(back[0]->quality, InventorySlotQuality::legendary);
  EXPECT_EQ(back[0]->seed, 12345);
  ASSERT_EQ(back[0]->enchantments.size(), 1u);
  EXPECT_EQ(back[0]->enchantments[0].enchantment.Get(), &Asset<Enchantment>("Might"));
}

// Adds a party, whose inventory member supplies the owned counts and the gold that the menu rows
// look at.
class InventorySlotInfoTest : public Orv::Testing::PartyFixture {};

TEST_F(InventorySlotInfoTest, FirstInfoShowsACountALevelOrWhatThePartyOwns) {
  InventorySlot potion(&ItemAsset("Potion"));
  // A single item shows no count; the text appears once the quantity is above one.
  EXPECT_EQ(potion.GetInfo1(MenuItemType::field), "");
  potion.quantity = 3;
  EXPECT_EQ(potion.GetInfo1(MenuItemType::battle), "x 3");
  InventorySlot owned(&ItemAsset("Potion"), 4);
  inventory->AddInventory(&owned, false);
  EXPECT_EQ(potion.GetInfo1(MenuItemType::sell), "Own: x 4");  // the party's count, not the slot's
  EXPECT_EQ(potion.GetInfo1(MenuItemType::buy), "Own: x 4");

  InventorySlot sword(&ItemAsset("BronzeSword"));
  sword.level = 3;
  // Equipment shows its level where the potion shows a count, even in the sell menu.
  EXPECT_EQ(sword.GetInfo1(MenuItemType::sell), "Lv 3");
  InventorySlot box(&ItemAsset("MysteryBox"));
  box.level = 2;
  EXPECT_EQ(box.GetInfo1(MenuItemType::reforge), "Lv 2");
  // An ability and an empty slot have nothing to show here, so both give empty text.
  EXPECT_EQ(InventorySlot(&ItemAsset("Slash")).GetInfo1(MenuItemType::field), "");
  EXPECT_EQ(InventorySlot().GetInfo1(MenuItemType::field), "");
}

TEST_F(InventorySlotInfoTest, RowsAreUsableByMenu) {
  using M = MenuItemType;
  Item herb;
  herb.name = "Herb";
  herb.displayName = {"k", "Herb"};
  herb.description = {"d", "Smells of rain."};
  herb.icon = "herb";
  auto& use = herb.AddAttribute(std::make_shared<QuickCastAbilityItemAttribute>());
  // The two flags differ on purpose, so that the field and battle rows below show which flag each
  // menu reads.
  use.fieldUsable = true;
  use.battleUsable = false;
  auto& shop = herb.AddAttribute(std::make_shared<ShopItemAttribute>());
  shop.price = 50;
  auto slot = std::make_shared<InventorySlot>(&herb, 2);
  // Exactly the price of one herb. The slot holds two, yet the buy row is usable, so the price is
  // for one unit and a balance equal to it is enough.
  inventory->gold = 50;
  const std::pair<M, bool> cases[] = {{M::field, true},  {M::battle, false}, {M::equip, true},   {M::buy, true},
                                      {M::sell, true},   {M::reforge, false}, {M::alch, true},   {M::victory, false}};
  for (const auto& [menu, usable] : cases) {
    InventorySlotCommand row(slot, menu, nullptr, nullptr);
    EXPECT_EQ(row.IsUsable(), usable) << int(menu);
    EXPECT_EQ(row.disabled(), !usable) << int(menu);
    // The row takes its texts from the slot for the same menu kind, so slot and row cannot show
    // different things.
    EXPECT_EQ(row.name(), slot->GetDisplayString());
    EXPECT_EQ(row.description(), "Smells of rain.");
    EXPECT_EQ(row.info1(), slot->GetInfo1(menu));
    EXPECT_EQ(row.info2(), slot->GetInfo2(menu));
    EXPECT_EQ(row.icon(), "herb");
  }
  // Gold is a float and the price an integer, so rounding 49.5 before the comparison would let a
  // 50 gold item through.
  inventory->gold = 49.5f;  // a price the party cannot quite pay
  EXPECT_FALSE(InventorySlotCommand(slot, M::buy, nullptr, nullptr).IsUsable());
  shop.isSellable = false;
  EXPECT_FALSE(InventorySlotCommand(slot, M::sell, nullptr, nullptr).IsUsable());
  // The herb's reforge row was unusable, so reforging depends on the item and not on the menu
  // alone.
  EXPECT_TRUE(InventorySlotCommand(std::make_shared<InventorySlot>(&ItemAsset("MysteryBox")), M::reforge, nullptr, nullptr)
                  .IsUsable());
}

TEST_F(InventorySlotInfoTest, RowsPassTheVerySlotOnAndAnEmptySlotIsAClosedRow) {
  auto slot = std::make_shared<InventorySlot>(&ItemAsset("Potion"));
  InventorySlotPtr ran, selected;
  // Comparing the shared pointers shows that both callbacks get the same object and not a copy, so
  // a callback that changes the slot changes the one its owner holds.
  InventorySlotCommand row(
      slot, MenuItemType::equip, [&](const InventorySlotPtr& s) { ran = s; }, [&](const InventorySlotPtr& s) { selected = s; });
  row.Select();
  row.Execute();
  EXPECT_EQ(ran, slot);
  EXPECT_EQ(selected, slot);

  int calls = 0;
  // The menu kind is one in which a filled slot is usable, so it is the missing item that closes
  // the row. Both callbacks raise the same counter, which shows that neither of them runs.
  InventorySlotCommand empty(std::make_shared<InventorySlot>(), MenuItemType::equip, [&](const InventorySlotPtr&) { ++calls; },
                             [&](const InventorySlotPtr&) { ++calls; });
  EXPECT_EQ(empty.name(), "Empty");
  EXPECT_TRUE(empty.disabled());
  empty.Execute();
  empty.Select();
  EXPECT_EQ(calls, 0);
}

TEST_F(InventorySlotInfoTest, AnAbilitySlotOfAnOwnedPieceTakesItsItemAndLevel) {
  InventorySlot piece(&ItemAsset("Slash"));
  piece.level = 4;
  // The ability slot takes over the piece's level 4 instead of starting at level 1.
  const AbilitySlot slot(piece);
  EXPECT_EQ(slot.item.Get(), &ItemAsset("Slash"));
  EXPECT_EQ(slot.level, 4);
}

}  // namespace

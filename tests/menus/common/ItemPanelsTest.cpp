/*
 * Builds each item and hero panel from bare labels and images, hands it slots or a hero, and reads
 * back the texts and which parts are on. Inside a test the same panel is set up several times in a
 * row, so each step also checks that what the previous one left is replaced or hidden. The order
 * of the steps therefore matters, and some checks read the state left by the last one. Items,
 * heroes and enchantments come from the fixture, and colour markup is stripped where only the
 * wording counts.
 */
#include <gtest/gtest.h>

#include <string>

#include "menus/common/HeroStatsUI.h"
#include "menus/common/ItemInfoUI.h"
#include "rpg/data/RefTo.h"
#include "rpg/items/Enchantment.h"
#include "rpg/units/UnitStats.h"
#include "tests/menus/PartyMenuFixture.h"

using namespace Orv;
using Testing::ScreenPieces;

namespace {

class ItemPanels : public Testing::PartyMenuFixture {
 protected:
  Engine::GameObject& Box(const std::string& name) { return ui.Element(name); }
  static std::string Text(const Engine::Handle<Engine::Label>& label) { return label ? label->text : "<none>"; }
  // Reads the object's own active flag. A label whose component is merely disabled still counts as
  // shown, so tests of that kind of hiding ask enabled() instead.
  static bool Shown(const Engine::Handle<Engine::Label>& label) { return label && label->gameObject().activeSelf(); }
};

// The price line follows the list kind; buying or selling a stackable item adds what the party
// owns, reforging never does; equipment adds its full lines and no owned count.
TEST_F(ItemPanels, DetailPanelShowsThePriceOfTheListKind) {
  Engine::GameObject& box = Box("ItemInfo");
  auto& panel = box.AddComponent<Rpg::ItemInfoUI>();
  panel.itemName = ScreenPieces::Label("Name", box);
  panel.itemDesc = ScreenPieces::Label("Desc", box);
  panel.itemPrice = ScreenPieces::Label("Price", box);
  panel.itemEquip = ScreenPieces::Label("Equip", box);

  const Rpg::Item& herb = PlainItem("Herb", Rpg::ItemType::Component, 20.0f);
  // These three herbs are the source of "Own: 3" below. The sword is a local slot that is never
  // given to the party.
  const Rpg::InventorySlotPtr herbs = Give(herb, 3);
  Rpg::InventorySlot sword(&EquipmentItem("Blade", Rpg::EquipmentType::Sword, 100.0f));
  sword.enchantments.push_back({Rpg::RefTo(&Asset<Rpg::Enchantment>("Might")), 1});

  struct Case {
    const Rpg::InventorySlot* slot;
    Rpg::MenuItemType type;
    std::string price;  // "" for a hidden price line
    bool equipLines;
  };
  // A herb priced 20 sells for 10, half its price, and reforging shows the same 10 under the plain
  // "Price" caption. The field row hides the price just before the sword has to bring it back. The
  // sword stays last because the name and equipment checks after the loop read what it left.
  const Case cases[] = {
      {herbs.get(), Rpg::MenuItemType::sell, "Sell Price: 10\nOwn: 3", false},
      {herbs.get(), Rpg::MenuItemType::buy, "Price: 20\nOwn: 3", false},
      {herbs.get(), Rpg::MenuItemType::reforge, "Price: 10", false},
      {herbs.get(), Rpg::MenuItemType::field, "", false},
      {&sword, Rpg::MenuItemType::buy, "Price: 100", true},
  };
  for (const Case& c : cases) {
    panel.SetupItem(*c.slot, c.type);
    EXPECT_EQ(Shown(panel.itemPrice), !c.price.empty()) << c.price;
    // With the line hidden only its visibility is promised, so its text is not compared.
    if (!c.price.empty()) {
      EXPECT_EQ(Text(panel.itemPrice), c.price);
    }
    EXPECT_EQ(Shown(panel.itemEquip), c.equipLines) << c.price;
  }
  EXPECT_EQ(Text(panel.itemName), sword.GetDisplayString());
  EXPECT_EQ(ScreenPieces::Visible(Text(panel.itemEquip)), "ATK: 4\n");
  // Going back from the sword to the herb must replace the texts.
  panel.SetupItem(*herbs, Rpg::MenuItemType::sell);
  EXPECT_EQ(Text(panel.itemDesc), "About Herb");
  panel.Clear();
  EXPECT_FALSE(Shown(panel.itemName) || Shown(panel.itemDesc) || Shown(panel.itemPrice) || Shown(panel.itemEquip));
}

// The compact box: a quantity above one as a plain number, the equipment summary, and an
// invisible box for no item; the equipment box: "Empty" without icon or caption.
TEST_F(ItemPanels, BoxesShowWhatTheSlotHolds) {
  Engine::GameObject& box = Box("ItemWindow");
  auto& window = box.AddComponent<Rpg::ItemWindow>();
  window.nameText = ScreenPieces::Label("Name", box);
  window.info1Text = ScreenPieces::Label("Info1", box);
  window.info2Text = ScreenPieces::Label("Info2", box);
  window.icon = ui.Element("Icon", &box).AddComponent<Engine::Image>();
  window.canvasGroup = &box.AddComponent<Engine::CanvasGroup>();

  const Rpg::Item& potion = UsableItem("Potion");
  Rpg::InventorySlot one(&potion, 1), five(&potion, 5);
  window.SetupItem(&five);
  EXPECT_TRUE(Shown(window.info1Text));
  EXPECT_EQ(Text(window.info1Text), "5");
  EXPECT_FALSE(Shown(window.info2Text)) << "no equipment summary for a potion";
  // One after five: the quantity label was on and has to go off again.
  window.SetupItem(&one);
  EXPECT_FALSE(Shown(window.info1Text));
  EXPECT_TRUE(window.nameText->enabled());
  window.SetupItem(nullptr);
  // The quantity label's object is already inactive from the single potion, so Shown would be
  // false even if this call did nothing. The enabled flags are what a null slot changes.
  EXPECT_FALSE(window.nameText->enabled() || window.icon->enabled() || window.info1Text->enabled());
  EXPECT_EQ(ScreenPieces::Visible(Text(window.nameText)), "Potion") << "the texts stay";
  // This overload takes an item and ready-made info texts instead of a slot. It also has to switch
  // the name back on after the null slot.
  window.SetupItem(&potion, "", "x2");
  EXPECT_TRUE(window.nameText->enabled());
  EXPECT_FALSE(Shown(window.info1Text));
  EXPECT_EQ(Text(window.info2Text), "x2");
  window.SetDisabled();
  EXPECT_EQ(window.canvasGroup->alpha, 0.25f);
  window.SetEnabled();
  EXPECT_EQ(window.canvasGroup->alpha, 1.0f);

  Engine::GameObject& eqBox = Box("EquipWindow");
  auto& equip = eqBox.AddComponent<Rpg::EquipWindow>();
  equip.eqText = ScreenPieces::Label("Caption", eqBox);
  equip.eqName = ScreenPieces::Label("Name", eqBox);
  equip.eqInfo = ScreenPieces::Label("Info", eqBox);
  equip.eqFullInfo = ScreenPieces::Label("Full", eqBox);
  equip.eqIcon = ui.Element("Icon", &eqBox).AddComponent<Engine::Image>();
  Rpg::InventorySlot ring(&EquipmentItem("Ring", Rpg::EquipmentType::Accessory));
  ring.enchantments.push_back({Rpg::RefTo(&Asset<Rpg::Enchantment>("Vigor")), 2});
  equip.SetupEquip(&ring, "Current");
  EXPECT_EQ(Text(equip.eqText), "Current");
  EXPECT_EQ(ScreenPieces::Visible(Text(equip.eqFullInfo)), "HP: 15\n");
  EXPECT_EQ(equip.eqIcon->sprite, "Icon_Ring");
  EXPECT_TRUE(equip.eqIcon->gameObject().activeSelf());
  // Empty here means a slot without an item, not a null pointer. It goes into the box that just
  // showed the ring, so the ring's name, lines and icon must all go.
  Rpg::InventorySlot empty;
  equip.SetupEquip(&empty, "");
  EXPECT_EQ(Text(equip.eqName), "Empty");
  EXPECT_EQ(Text(equip.eqInfo), "");
  EXPECT_EQ(Text(equip.eqFullInfo), "");
  EXPECT_FALSE(Shown(equip.eqText));
  EXPECT_FALSE(equip.eqIcon->gameObject().activeSelf());
}

// A hero with nothing special has an empty fifth block; each special value shows its row; the
// comparison lists what the old piece takes away in red and what the new one adds in green.
TEST_F(ItemPanels, StatSheetListsOnlyTheSpecialStatsTheHeroHas) {
  Engine::GameObject& hero = PartyHero("Ayla");
  // A reference to the hero's own stats, so the writes below are seen by later Block calls without
  // another SetUnit.
  Rpg::UnitStats& stats = *hero.GetComponent<Rpg::UnitStats>();
  // Cast speed 1 and accuracy 100 are the values that get no row.
  stats.data.castSpd = 1.0f;
  stats.data.accuracy = 100.0f;
  Engine::GameObject& box = Box("Sheet");
  auto& sheet = box.AddComponent<Rpg::HeroStatsUI>();
  sheet.heroNameText = ScreenPieces::Label("Name", box);
  sheet.statsTextFull = ScreenPieces::Label("Full", box);
  sheet.statsText1 = ScreenPieces::Label("Block1", box);
  sheet.heroPortrait = ui.Element("Portrait", &box).AddComponent<Engine::Image>();
  dynamic_cast<Rpg::HeroUnitInfo&>(*hero.GetComponent<Rpg::UnitBattleController>()->unitInfo).battlePortrait = "Face";
  sheet.SetUnit(hero);
  EXPECT_EQ(Text(sheet.heroNameText), "Ayla");
  EXPECT_EQ(sheet.heroPortrait->sprite, "Face");
  // Blocks count from 0, so 4 is the fifth.
  EXPECT_EQ(Rpg::HeroStatsUI::Block(stats, 4), "");
  EXPECT_EQ(ScreenPieces::Visible(Text(sheet.statsText1)), "HP\n100 / 100\nMP\n50 / 50\n");
  const std::string full = Text(sheet.statsTextFull);
  EXPECT_EQ(full.substr(full.size() - 2), "\n\n") << "the empty fifth block closes the sheet";

  stats.data.accuracy = 95.0f;
  // Zero still gets a row while 1 does not: the row depends on differing from the ordinary value,
  // not on being nonzero.
  stats.data.castSpd = 0.0f;
  stats.data.poisonRes = 20.0f;
  EXPECT_EQ(ScreenPieces::Visible(Rpg::HeroStatsUI::Block(stats, 4)), "Cast Speed\n0\nAccuracy\n95\nPoison Resistance\n20\n");

  // The rings carry different enchantments, so the Attack line can come only from the old one and
  // the HP line only from the new one.
  Rpg::InventorySlot oldRing(&EquipmentItem("OldRing", Rpg::EquipmentType::Accessory));
  oldRing.enchantments.push_back({Rpg::RefTo(&Asset<Rpg::Enchantment>("Might")), 1});
  Rpg::InventorySlot newRing(&EquipmentItem("NewRing", Rpg::EquipmentType::Accessory));
  newRing.enchantments.push_back({Rpg::RefTo(&Asset<Rpg::Enchantment>("Vigor")), 1});
  Rpg::InventorySlot nothing;
  // Takes no hero, so it relies on the one given to SetUnit earlier.
  sheet.RefreshHero(&oldRing, &newRing);
  const std::string compared = Text(sheet.statsTextFull);
  EXPECT_NE(compared.find("<color=#e74c3c>- <align=left>Attack"), std::string::npos) << compared;
  EXPECT_NE(compared.find("<color=#2ecc71>+ <align=left>HP"), std::string::npos) << compared;
  // A missing HP line would give npos, the largest position, and pass this check alone. The two
  // searches above rule that out.
  EXPECT_LT(compared.find("- <align=left>Attack"), compared.find("+ <align=left>HP"));
  // With an empty slot as the old piece nothing is taken away. The search covers the whole sheet,
  // so no other row may contain "- " either.
  sheet.RefreshHero(&nothing, &newRing);
  EXPECT_EQ(Text(sheet.statsTextFull).find("- "), std::string::npos);
}

}  // namespace

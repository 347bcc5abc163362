#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "rpg/data/RefTo.h"
#include "rpg/units/UnitEquipment.h"
#include "rpg/units/UnitTechs.h"
#include "tests/menus/party/PartyScreensFixture.h"

using namespace Orv;
using Testing::ScreenPieces;

namespace {

class PartyHeroScreens : public Testing::PartyScreensFixture {
 protected:
  Engine::GameObject& ayla = PartyHero("Ayla");
  Engine::GameObject& bram = PartyHero("Bram");

  Rpg::UnitEquipment& Worn(Engine::GameObject& hero) { return *hero.GetComponent<Rpg::UnitEquipment>(); }
  Rpg::UnitStats& Stats(Engine::GameObject& hero) { return *hero.GetComponent<Rpg::UnitStats>(); }
  static bool Shown(const Engine::Component& c) { return c.gameObject().activeInHierarchy(); }
  static bool BadgeShown(const Engine::Component* badge) {
    const auto* equip = dynamic_cast<const Rpg::PartyEquipPointsInfo*>(badge);
    const auto* tech = dynamic_cast<const Rpg::PartyTechPointsInfo*>(badge);
    const Engine::GameObject* holder = equip ? equip->holder.Get() : tech ? tech->holder.Get() : nullptr;
    return holder && holder->activeSelf();
  }
  std::string BadgeText(const Engine::Component* badge) {
    if (const auto* equip = dynamic_cast<const Rpg::PartyEquipPointsInfo*>(badge)) return equip->pointsText->text;
    if (const auto* tech = dynamic_cast<const Rpg::PartyTechPointsInfo*>(badge)) return tech->pointsText->text;
    return "";
  }
};

// The picker lists the active heroes with their badges: spare tech points, and "E" for an empty
// place the bag has a fitting piece for. Picking a hero hands it to the caller.
TEST_F(PartyHeroScreens, ThePickerShowsBadgesAndHandsOnTheHero) {
  Rpg::PartyMenuHeroSelectMenu& picker = HeroPicker();
  Stats(ayla).data.tp = 2.0f;
  Give(EquipmentItem("Ring", Rpg::EquipmentType::Accessory));
  Step();
  Engine::GameObject* chosen = nullptr;
  picker.CallMenu(*party, [&](Engine::GameObject& hero) { chosen = &hero; }, true, true);
  Step();
  EXPECT_EQ(ui.Title(), "Hero Select");
  EXPECT_EQ(ScreenPieces::Rows(*picker.menu), (std::vector<std::string>{"Ayla", "Bram"}));
  EXPECT_EQ(ui.HelpLine(), "Select Ayla.");
  ASSERT_EQ(picker.techButtons.size(), 4u);
  const auto* aylaTech = picker.techButtons[0]->GetComponent<Rpg::PartyTechPointsInfo>();
  const auto* bramTech = picker.techButtons[1]->GetComponent<Rpg::PartyTechPointsInfo>();
  EXPECT_TRUE(BadgeShown(aylaTech));
  EXPECT_EQ(BadgeText(aylaTech), "2");
  EXPECT_FALSE(BadgeShown(bramTech)) << "no points";
  EXPECT_TRUE(BadgeShown(picker.techButtons[2]->GetComponent<Rpg::PartyEquipPointsInfo>()));
  EXPECT_EQ(BadgeText(picker.techButtons[2]->GetComponent<Rpg::PartyEquipPointsInfo>()), "E");

  // The whole party's badge adds the points up.
  Stats(bram).data.tp = 1.0f;
  auto& partyBadge = Badge<Rpg::PartyTechPointsInfo>(ui.Element("HubBadge"));
  partyBadge.SetAll();
  EXPECT_EQ(BadgeText(&partyBadge), "3");

  Down();
  EXPECT_EQ(ui.HelpLine(), "Select Bram.");
  Submit();
  EXPECT_EQ(chosen, &bram);
}

// A sword into the main weapon, a ring on and off again: the pieces move between the bag and the
// hero, the picker offers "Unequip" for accessories only, and the preview follows the highlighted
// place without rebuilding for the same type.
TEST_F(PartyHeroScreens, ASwordEquippedARingOnAndOff) {
  Rpg::PartyMenuEquipmentMenu& screen = EquipmentScreen();
  Rpg::PartyMenuEquipmentInventoryMenu& picker = *screen.partyMenuEquipmentInventoryMenu;
  const Rpg::Item& blade = EquipmentItem("Blade", Rpg::EquipmentType::Sword);
  Give(blade);
  Give(EquipmentItem("Bow", Rpg::EquipmentType::Bow));
  const Rpg::Item& ring = EquipmentItem("Ring", Rpg::EquipmentType::Accessory);
  Give(ring);
  Step();
  screen.CallMenu(ayla);
  Step();
  EXPECT_EQ(ui.Title(), "Equipment");
  EXPECT_EQ(ui.SelectedText(), "    Empty");
  EXPECT_EQ(ScreenPieces::Rows(*screen.selectionMenuItem), std::vector<std::string>{"Blade"});
  EXPECT_TRUE(BadgeShown(screen.equipPointsMainWeapon.Get()));
  EXPECT_TRUE(BadgeShown(screen.equipPointsbuttonAccessory1.Get()));

  Submit();
  ASSERT_TRUE(Shown(picker));
  EXPECT_TRUE(Shown(*screen.mainUIController)) << "the screen stays drawn behind the picker";
  EXPECT_EQ(ScreenPieces::Rows(*picker.selectionMenuItem), std::vector<std::string>{"Blade"}) << "no Unequip";
  EXPECT_EQ(picker.next->eqName->text, Rpg::InventorySlot(&blade).GetDisplayString());
  EXPECT_EQ(picker.current->eqName->text, "Empty");
  Clips();
  Submit();
  EXPECT_EQ(Clips(), std::vector<std::string>{"Equip"});
  EXPECT_EQ(Worn(ayla).data.mainWeapon->item.Get(), &blade);
  EXPECT_EQ(inventory->GetQuantity(&blade), 0);
  Step();
  ASSERT_TRUE(Shown(screen));
  EXPECT_FALSE(BadgeShown(screen.equipPointsMainWeapon.Get()));

  Down();
  EXPECT_EQ(ScreenPieces::Rows(*screen.selectionMenuItem), std::vector<std::string>{"Ring"});
  Rpg::SelectionMenuItem& preview = *screen.selectionMenuItem;
  Engine::GameObject* row = preview.GetButton(0);
  Down();
  EXPECT_EQ(preview.GetButton(0), row) << "the same type keeps its rows";
  Submit();
  EXPECT_EQ(ScreenPieces::Rows(*picker.selectionMenuItem), (std::vector<std::string>{"Unequip", "Ring"}));
  Down();
  Submit();
  Step();
  EXPECT_EQ(Worn(ayla).data.accessory2->item.Get(), &ring);
  EXPECT_EQ(inventory->GetQuantity(&ring), 0);
  EXPECT_EQ(ScreenPieces::MainText(&screen.buttonAccessory2->gameObject()), "Ring");
  Submit();
  Submit();  // Unequip
  Step();
  EXPECT_FALSE(Worn(ayla).data.accessory2->HasItem());
  EXPECT_EQ(inventory->GetQuantity(&ring), 1);
  EXPECT_EQ(ScreenPieces::MainText(&screen.buttonAccessory2->gameObject()), "    Empty");
}

// With the equipment bag at its limit an accessory taken off has nowhere to go: the picker says
// so and stays, and nothing moves.
TEST_F(PartyHeroScreens, AFullBagRefusesTheChangeAndThePickerStays) {
  Rpg::PartyMenuEquipmentMenu& screen = EquipmentScreen();
  Rpg::PartyMenuEquipmentInventoryMenu& picker = *screen.partyMenuEquipmentInventoryMenu;
  const Rpg::Item& ring = EquipmentItem("Ring", Rpg::EquipmentType::Accessory);
  Worn(ayla).data.accessory1 = std::make_shared<Rpg::InventorySlot>(&ring);
  Give(EquipmentItem("Blade", Rpg::EquipmentType::Sword));
  inventory->equipmentSlotLimit = inventory->GetEquipmentSlotCount();
  Step();
  screen.CallMenu(ayla);
  Step();
  Down();
  Submit();
  ASSERT_TRUE(Shown(picker));
  ASSERT_EQ(ui.SelectedText(), "Unequip");
  Clips();
  Submit();
  Step();
  EXPECT_TRUE(Shown(picker));
  EXPECT_EQ(ui.HelpLine(), "Equipment Inventory is full!");
  EXPECT_EQ(Clips(), std::vector<std::string>{"Wrong"});
  EXPECT_EQ(Worn(ayla).data.accessory1->item.Get(), &ring);
  EXPECT_EQ(inventory->GetQuantity(&ring), 0);
}

// The preview holds eight pieces at most; the picker lists every one.
TEST_F(PartyHeroScreens, ThePreviewShowsEightPiecesAtMost) {
  Rpg::PartyMenuEquipmentMenu& screen = EquipmentScreen();
  for (int i = 0; i < 9; ++i) Give(EquipmentItem("Ring" + std::to_string(i), Rpg::EquipmentType::Accessory));
  Step();
  screen.CallMenu(ayla);
  Step();
  Down();
  EXPECT_EQ(screen.selectionMenuItem->ButtonCount(), 8);
  Submit();
  EXPECT_EQ(screen.partyMenuEquipmentInventoryMenu->selectionMenuItem->ButtonCount(), 10) << "Unequip and nine rings";
}

// Switching to a hero of another weapon type rebuilds the preview of the highlighted place.
TEST_F(PartyHeroScreens, AnotherHeroGetsThePreviewOfItsOwnWeapon) {
  Rpg::PartyMenuEquipmentMenu& screen = EquipmentScreen();
  Worn(bram).mainWeaponType = Rpg::EquipmentType::Bow;
  Give(EquipmentItem("Blade", Rpg::EquipmentType::Sword));
  Give(EquipmentItem("Bow", Rpg::EquipmentType::Bow));
  Step();
  screen.CallMenu(ayla);
  Step();
  EXPECT_EQ(ScreenPieces::Rows(*screen.selectionMenuItem), std::vector<std::string>{"Blade"});
  screen.DoHero(bram);
  EXPECT_EQ(ScreenPieces::Rows(*screen.selectionMenuItem), std::vector<std::string>{"Bow"});
}

class TechScreen : public PartyHeroScreens {
 protected:
  Rpg::PartyMenuTechMenu& screen = Testing::PartyScreensFixture::TechScreen();
  Rpg::TechTree tree;

  TechScreen() {
    const Rpg::Item& toughness = ItemAsset("Toughness");
    for (auto& branch : tree.techs) branch = Rpg::RefTo(&toughness);
    Rpg::UnitTechs& techs = *ayla.GetComponent<Rpg::UnitTechs>();
    techs.techTreeSlot.techTree = Rpg::RefTo(&tree);
  }
  Rpg::UnitTechs& Techs(Engine::GameObject& hero) { return *hero.GetComponent<Rpg::UnitTechs>(); }
  Rpg::TechButton& Branch(int i) { return *screen.techTree->techButtons[static_cast<size_t>(i)]; }
  const Rpg::TechInfoUI& Info() { return *screen.techTree->techInfoUI; }
  // Gives each branch an animator and the three looks a branch switches between.
  void WatchLooks() {
    for (int i = 0; i < Rpg::TechTree::kBranches; ++i) {
      Branch(i).gameObject().AddComponent<Engine::Animator>();
      Branch(i).buttonAnimatorReady = &ready;
      Branch(i).buttonAnimatorDone = &done;
      Branch(i).buttonAnimatorDis = &closed;
    }
  }
  Engine::AnimatorController ready, done, closed;
  const Engine::AnimatorController* Look(int i) {
    return Branch(i).GetComponent<Engine::Animator>() ? Branch(i).GetComponent<Engine::Animator>()->controller() : nullptr;
  }
};

// A fresh hero with one point: row 0 ready, the rows above closed ("???"); learning branch 0 reads
// "1/3" and leaves no point, so a second press does nothing.
TEST_F(TechScreen, AFreshHeroLearnsItsFirstBranch) {
  WatchLooks();
  Stats(ayla).data.tp = 1.0f;
  Step();
  screen.CallMenu(ayla);
  Step();
  EXPECT_EQ(ui.Title(), "Perks");
  EXPECT_EQ(Info().techPointsText->text, "<size=150%><color=#fdc925>1</color></size> Tech Points");
  EXPECT_EQ(Branch(0).levelText->text, "0/3");
  EXPECT_EQ(Branch(4).levelText->text, "0/1");
  for (int i : {0, 1, 2, 3, 4}) EXPECT_EQ(Look(i), &ready) << i;
  for (int i : {5, 9, 29}) EXPECT_EQ(Look(i), &closed) << i;
  EXPECT_EQ(Info().techNameText->text, "Toughness");
  Down();
  EXPECT_EQ(Info().currtechNameText->text, "???") << "row 1 is closed";
  EXPECT_EQ(Info().techNameText->text, "");
  Up();
  Submit();
  EXPECT_EQ(Branch(0).levelText->text, "1/3");
  EXPECT_EQ(Stats(ayla).data.tp, 0.0f);
  EXPECT_EQ(Info().techPointsText->text, "<size=150%><color=#fdc925>0</color></size> Tech Points");
  EXPECT_EQ(Info().currtechNameText->text, "Toughness");
  // The stat line grows by its per-level value: 10 at level 1, 15 at the next.
  EXPECT_TRUE(Info().currtechDescriptionText->text.ends_with(" +10")) << Info().currtechDescriptionText->text;
  EXPECT_TRUE(Info().techDescriptionText->text.ends_with(" +15")) << Info().techDescriptionText->text;
  Submit();
  EXPECT_EQ(Branch(0).levelText->text, "1/3") << "no point left";
}

// A tree's rows open by the levels learned in all: 3 opens row 1, 15 row 5; a column-4 branch is
// done after one point; half a point buys nothing.
TEST_F(TechScreen, RowsOpenByTheWholeTreesLevel) {
  WatchLooks();
  Stats(ayla).data.tp = 5.5f;
  Step();
  screen.CallMenu(ayla);
  Step();
  // Three levels of branch 0, then the column-4 branch of row 0.
  for (int i = 0; i < 3; ++i) Submit();
  EXPECT_EQ(Look(0), &done);
  EXPECT_TRUE(Info().currtechDescriptionText->text.ends_with(" +20")) << Info().currtechDescriptionText->text;
  EXPECT_EQ(Info().techNameText->text, "") << "no level after the last";
  for (int i : {5, 9}) EXPECT_EQ(Look(i), &ready) << i;
  EXPECT_EQ(Look(10), &closed);
  for (int i = 0; i < 4; ++i) Right();
  Submit();
  EXPECT_EQ(Branch(4).levelText->text, "1/1");
  EXPECT_EQ(Look(4), &done);
  Submit();
  EXPECT_EQ(Stats(ayla).data.tp, 1.5f) << "a done branch takes nothing";
  Techs(ayla).data.techTreeLevels.assign(30, 0);
  for (int i : {1, 2, 6, 7, 8}) Techs(ayla).data.techTreeLevels[static_cast<size_t>(i)] = 3;
  screen.techTree->RefreshTree();
  EXPECT_EQ(Look(25), &ready) << "15 levels open row 5";
  Stats(ayla).data.tp = 0.5f;
  Left();
  Engine::Log::Capture log;
  Submit();
  EXPECT_EQ(Techs(ayla).data.techTreeLevels[3], 0) << "half a point buys nothing";
  EXPECT_FALSE(log.Contains(Engine::LogLevel::Warning, "no tech point left")) << "the screen does not even ask";
}

// A hero without a tree, or without techs at all, leaves no button bound to the hero shown
// before it.
TEST_F(TechScreen, AHeroWithoutATreeCannotSpendTheLastHerosPoints) {
  Engine::GameObject& cai = MenuHero("Cai").gameObject();
  Stats(ayla).data.tp = 3.0f;
  Stats(bram).data.tp = 3.0f;
  Step();
  screen.CallMenu(ayla);
  Step();
  for (Engine::GameObject* other : {&bram, &cai}) {
    screen.DoHero(ayla);
    Step();
    ASSERT_TRUE(Branch(0).techButtonBody->activeSelf());
    screen.DoHero(*other);
    Step();
    Submit();
    EXPECT_EQ(Stats(ayla).data.tp, 3.0f) << other->name();
    EXPECT_TRUE(Techs(ayla).data.techTreeLevels.empty() || Techs(ayla).data.techTreeLevels[0] == 0) << other->name();
    EXPECT_FALSE(Branch(0).techButtonBody->activeSelf()) << other->name();
  }
}

}  // namespace

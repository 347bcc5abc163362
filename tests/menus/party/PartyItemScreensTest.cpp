#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rpg/units/UnitAbilities.h"
#include "tests/menus/party/PartyScreensFixture.h"

using namespace Orv;
using Testing::ScreenPieces;

namespace {

class PartyItemScreens : public Testing::PartyScreensFixture {
 protected:
  Rpg::PartyMenuTargetMenu& target = TargetScreen();
  Rpg::PartyMenuInventoryMenu& items = ItemScreen<Rpg::PartyMenuInventoryMenu>(target);
  Rpg::PartyMenuRecoverMenu& recover = ItemScreen<Rpg::PartyMenuRecoverMenu>(target);
  Engine::GameObject& ayla = PartyHero("Ayla");
  Engine::GameObject& bram = PartyHero("Bram");

  Rpg::UnitStats& Stats(Engine::GameObject& hero) { return *hero.GetComponent<Rpg::UnitStats>(); }
  bool Shown(const Engine::Component& screen) const { return screen.gameObject().activeInHierarchy(); }
  std::vector<std::string> Rows(const Rpg::SelectionMenuItem& list) const { return ScreenPieces::Rows(list); }
  const Rpg::SelectionMenuItem& ItemRows(const Rpg::PartyMenuItemScreen& screen) const {
    return *screen.inventoryMenuUI->selectionMenuItem;
  }
  int Held(const Rpg::Item& item) const { return inventory->GetQuantity(&item); }
};

// A potion barred from over-healing: refused with the wrong sound on a healthy hero, used on a
// hurt one (one leaves the bag each time, the screen stays), and the last one steps back to the
// rebuilt list.
TEST_F(PartyItemScreens, APotionOnAHurtHeroNotOnAHealthyOne) {
  const Rpg::Item& potion = UsableItem("Potion", {.heal = 30.0f, .overhealHp = true});
  Give(potion, 2);
  Give(EquipmentItem("Blade", Rpg::EquipmentType::Sword));
  Step();
  Stats(ayla).data.hp = 40.0f;
  items.CallMenu(*party);
  Step();
  EXPECT_EQ(ui.Title(), "Party Menu");
  EXPECT_EQ(Rows(ItemRows(items)), (std::vector<std::string>{"Potion", "Blade"}));
  EXPECT_TRUE(ScreenPieces::Disabled(ItemRows(items).GetButton(1))) << "a sword is of no use here";
  Submit();
  ASSERT_TRUE(Shown(target));
  EXPECT_FALSE(Shown(items));
  EXPECT_EQ(Rows(*target.itemMenu), (std::vector<std::string>{"Ayla", "Bram"}));
  EXPECT_EQ(ScreenPieces::Visible(target.itemInfoText->text), "x 2");
  Clips();

  Down();
  Submit();
  EXPECT_EQ(Clips(), std::vector<std::string>{"Wrong"}) << "Bram is at full HP";
  EXPECT_EQ(Held(potion), 2);
  Up();
  Submit();
  EXPECT_EQ(Stats(ayla).data.hp, 70.0f);
  EXPECT_EQ(Held(potion), 1);
  EXPECT_EQ(Clips(), std::vector<std::string>{"Heal"});
  EXPECT_TRUE(Shown(target)) << "stays for the next use";
  Submit();
  EXPECT_EQ(Stats(ayla).data.hp, 100.0f);
  EXPECT_EQ(Held(potion), 0);
  Step();
  EXPECT_FALSE(Shown(target));
  EXPECT_TRUE(Shown(items));
  EXPECT_EQ(Rows(ItemRows(items)), std::vector<std::string>{"Blade"});
}

// A whole-party potion barred from over-healing leaves out every hero at full HP: with nobody
// hurt it is refused and kept; with one hero hurt it heals that hero and one potion goes.
TEST_F(PartyItemScreens, AWholePartyPotionSkipsTheHealthy) {
  const Rpg::Item& tonic = UsableItem("Tonic", {.heal = 30.0f, .overhealHp = true, .target = Rpg::TargetType::allAllies});
  Give(tonic, 2);
  Step();
  items.CallMenu(*party);
  Step();
  Submit();
  ASSERT_TRUE(Shown(target));
  Clips();
  Submit();
  EXPECT_EQ(Clips(), std::vector<std::string>{"Wrong"}) << "nobody is hurt";
  EXPECT_EQ(Held(tonic), 2);
  Stats(bram).data.hp = 40.0f;
  Submit();
  EXPECT_EQ(Stats(bram).data.hp, 70.0f);
  EXPECT_EQ(Stats(ayla).data.hp, 100.0f);
  EXPECT_EQ(Held(tonic), 1);
}

// The guard refuses a hero whose gauge a flag names is exactly full, whatever the other gauge.
TEST_F(PartyItemScreens, TheOverHealGuardLooksAtTheFlaggedGaugesOnly) {
  struct Case {
    bool hpFlag, mpFlag;
    float hp, mp;  // fractions of the maximum
    bool refused;
  };
  const Case cases[] = {
      {true, true, 0.5f, 1.0f, true},     // an ether with both flags, full MP
      {true, false, 0.99f, 1.0f, false},  // a potion on a hero just short of full HP
      {true, false, 1.0f, 0.5f, true},
      {false, true, 1.0f, 0.5f, false},
      {false, false, 1.0f, 1.0f, false},  // no flag is never refused
  };
  Rpg::UnitStats& stats = Stats(ayla);
  for (const Case& c : cases) {
    Rpg::ConsumableAbilityItemAttribute ability;
    ability.disableOverhealHp = c.hpFlag;
    ability.disableOverhealMp = c.mpFlag;
    stats.data.hp = c.hp * stats.GetMaxHp();
    stats.data.mp = c.mp * stats.GetMaxMp();
    EXPECT_EQ(Rpg::PartyMenuTargetMenu::IsOverHeal(ability, stats), c.refused)
        << c.hpFlag << c.mpFlag << " hp " << c.hp << " mp " << c.mp;
  }
}

// The recovery screen lists field consumables and the heroes' field abilities only; a caster
// heals until its MP no longer covers the cost, then the wrong sound, and back on the list the
// ability is dimmed.
TEST_F(PartyItemScreens, AFieldAbilityUntilTheCasterRunsDry) {
  Give(UsableItem("Potion"), 1);
  Give(UsableItem("BattleTonic", {.field = false}), 1);
  Give(PlainItem("Bomb", Rpg::ItemType::Bombs), 1);
  const Rpg::Item& mend = UsableItem("Mend", {.heal = 10.0f, .mpCost = 20.0f}, Rpg::ItemType::Ability);
  ayla.GetComponent<Rpg::UnitAbilities>()->AddAbility(Rpg::AbilitySlot(&mend, 1));
  ayla.GetComponent<Rpg::UnitAbilities>()->AddAbility(
      Rpg::AbilitySlot(&UsableItem("Smite", {.field = false}, Rpg::ItemType::Ability), 1));
  Step();
  Stats(ayla).data.mp = 50.0f;
  Stats(bram).data.hp = 20.0f;
  recover.CallMenu(*party);
  Step();
  EXPECT_EQ(Rows(ItemRows(recover)), (std::vector<std::string>{"Potion", "Mend"}));
  Down();
  Submit();
  ASSERT_TRUE(Shown(target));
  EXPECT_EQ(target.ownerNameText->text, "Ayla");
  Down();
  Clips();
  Submit();
  Submit();
  EXPECT_EQ(Stats(bram).data.hp, 40.0f);
  EXPECT_EQ(Stats(ayla).data.mp, 10.0f);
  EXPECT_EQ(Clips(), (std::vector<std::string>{"Heal", "Heal"}));
  Submit();
  EXPECT_EQ(Clips(), std::vector<std::string>{"Wrong"});
  EXPECT_EQ(Stats(bram).data.hp, 40.0f);
  Cancel();
  Step();
  ASSERT_TRUE(Shown(recover));
  EXPECT_TRUE(ScreenPieces::Disabled(ItemRows(recover).GetButton(1))) << "Ayla cannot cast it now";
}

// A hero whose fall in battle hid it is shown again beside the leader once revived in the field.
TEST_F(PartyItemScreens, ARevivedHeroIsShownAgain) {
  const Rpg::Item& leaf = UsableItem("Leaf", {.heal = 50.0f, .target = Rpg::TargetType::allyDead});
  Give(leaf, 1);
  Step();
  ayla.transform().SetPosition({5.0f, 0.0f, 7.0f});
  Stats(bram).data.hp = 0.0f;
  bram.SetActive(false);
  items.CallMenu(*party);
  Step();
  Submit();
  ASSERT_TRUE(Shown(target));
  EXPECT_TRUE(ScreenPieces::Disabled(target.itemMenu->GetButton(0))) << "Ayla is alive";
  EXPECT_EQ(ui.SelectedText(), "Bram");
  Submit();
  EXPECT_FALSE(Stats(bram).IsDead());
  EXPECT_TRUE(bram.activeSelf());
  EXPECT_EQ(bram.transform().position(), ayla.transform().position());
}

// Sort walks id, alphabetical and count order, one press each.
TEST_F(PartyItemScreens, SortPressesWalkTheOrders) {
  const Rpg::Item& cider = UsableItem("Cider");
  const Rpg::Item& apple = UsableItem("Apple");
  Give(cider, 1);
  Give(apple, 3);
  Step();
  items.CallMenu(*party);
  Step();
  std::vector<std::vector<std::string>> seen;
  for (int i = 0; i < 3; ++i) {
    Alt();
    seen.push_back(Rows(ItemRows(items)));
  }
  EXPECT_EQ(items.sortType, Rpg::InventorySortType::id);
  EXPECT_EQ(seen[1], (std::vector<std::string>{"Apple", "Cider"})) << "alphabetical";
  EXPECT_EQ(seen[2], (std::vector<std::string>{"Apple", "Cider"})) << "the bigger stack first";
}

}  // namespace

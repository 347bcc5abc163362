// The town menu, the inn, the world map's menus and the minimap switch in the real game, driven
// by the menu actions as a player drives them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/screens/FieldHUDManager.h"
#include "app/screens/MapMenuUI.h"
#include "app/screens/TownMenuUI.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RichText.h"
#include "framework/core/GameVariables.h"
#include "framework/game/GameToolbox.h"
#include "framework/input/OrvInput.h"
#include "framework/menus/ModalPanelUI.h"
#include "framework/menus/MultiMenuController.h"
#include "framework/widgets/OrvButton.h"
#include "app/screens/PartyMenuMainMenu.h"
#include "menus/common/NotificationUI.h"
#include "menus/shop/ShopUI.h"
#include "rpg/items/Inventory.h"
#include "rpg/items/ShopTable.h"
#include "rpg/units/UnitStats.h"
#include "tests/content/ShellPlayer.h"
#include "world/map/MapNode.h"
#include "world/quests/Quest.h"
#include "world/quests/QuestTracker.h"
#include "world/map/Minimap.h"

using namespace Orv;
using Engine::GameObject;

namespace {

using Names = Testing::ShellPlayer::Names;

// The helpers look screens up in the running world, and the tests compare them with Top(), the
// screen now taking input. ToTown must come first in a test, and ToMap starts from the town menu.
class TownAndMapMenus : public Testing::ShellPlayer {
 public:
  // The scene's own menu is the only screen open.
  static bool OnlyTheRoot() { return Menus().breadcrumbs().size() == 1; }
  // The cap counts frames, not seconds: at 64 frames a second the default of 64 * 20 = 1280 frames
  // is twenty seconds of play. Callers assert the result, so that a wait that runs out fails the
  // test where it happens.
  bool RunUntil(const std::function<bool()>& done, int cap = 64 * 20) {
    return Engine::Runner::RunUntil(world, done, cap);
  }

  // A new game on to the town, its menu up once the town's first talk is over.
  void ToTown() {
    StartUp();
    ASSERT_TRUE(NewGameToTown());
    ASSERT_TRUE(RunUntil([&] { return Top() == Town(); })) << "the town menu opens by itself";
  }
  // From the town menu's first row to the world map, its menu up.
  void ToMap() {
    // Submits whatever row is highlighted, so the selection must stand on the first row: after a
    // Down this would open the shop or the inn instead.
    Press("UISubmit");  // Leave Small Town
    ASSERT_TRUE(RunUntilShown("Map", 64 * 10));
    ASSERT_TRUE(RunUntil([&] { return Top() == Map(); }));
  }

  template <class T>
  T* Find() const {
    // Searches anew on each call, so that a test that has changed scene does not go on with a
    // pointer taken before the change.
    return world.FindObjectOfType<T>();
  }
  Vellora::TownMenuUI* Town() const { return Find<Vellora::TownMenuUI>(); }
  Vellora::MapMenuUI* Map() const { return Find<Vellora::MapMenuUI>(); }
  Vellora::MapMenuFloorUI* Floors() const { return Find<Vellora::MapMenuFloorUI>(); }
  static Common::GameVariables& Flags() { return Common::GameToolbox::Variables(); }

  // Gives the text only while the popup is enabled, else an empty string, so a test that matches a
  // message also proves that it is on screen.
  static std::string Notice() {
    auto* popup = Rpg::NotificationUI::Instance();
    return popup && popup->isEnabled && popup->mainText ? popup->mainText->text : "";
  }
  // Every hero of the party at a tenth of its HP and MP.
  void Hurt() {
    for (const auto& hero : Party().activeParty)
      if (auto* stats = hero->GetComponent<Rpg::UnitStats>()) {
        // A tenth of the maximum is well short of full, so Healed() turns false until something
        // restores the hero.
        stats->data.hp = stats->GetMaxHp() / 10.0f;
        stats->data.mp = stats->GetMaxMp() / 10.0f;
      }
  }
  bool Healed() const {
    // The comparison is exact: 99.9 of 100 HP is not healed. Heroes without stats are passed over,
    // and a party with no heroes would count as healed.
    for (const auto& hero : Party().activeParty)
      if (const auto* stats = hero->GetComponent<Rpg::UnitStats>();
          stats && (stats->data.hp != stats->GetMaxHp() || stats->data.mp != stats->GetMaxMp()))
        return false;
    return true;
  }
};

}  // namespace

TEST_F(TownAndMapMenus, TheTownMenuOffersTheWayOutTheShopAndTheInnAndCannotBeLeftByBack) {
  ToTown();
  EXPECT_EQ(Rows(*Town()->townMenu), (Names{"Leave Small Town", "Shop", "Inn"}));
  EXPECT_EQ(Label(Selected()), "Leave Small Town");
  Press("UICancel");
  EXPECT_EQ(Top(), Town()) << "the town menu is the root";
}

TEST_F(TownAndMapMenus, TheShopOffersTheStockOfTheHighestChapter) {
  ToTown();
  Down();
  // The first pass adds no flag and expects shop1. The second adds CH2 and CH4 but not CH3 and
  // expects shop4, so the highest chapter decides, not the number of flags or an unbroken run of
  // them.
  for (const Names& flags : {Names{}, Names{"CH2", "CH4"}}) {
    for (const auto& flag : flags) Flags().AddFlag(flag);
    // The second pass depends on this: Down() is pressed once, before the loop, so the selection
    // must return to the shop's row after backing out.
    ASSERT_EQ(Label(Selected()), "Shop") << "the row chosen last is highlighted again";
    Press("UISubmit");
    auto* shop = dynamic_cast<Rpg::ShopUI*>(Top());
    ASSERT_NE(shop, nullptr);
    const std::string expected = flags.empty() ? "shop1" : "shop4";
    EXPECT_EQ(shop->inventory->gameObject().name(), expected);
    while (Top() != Town()) Press("UICancel");
  }
}

TEST_F(TownAndMapMenus, TheInnTakesTheChapterPriceHealsInTheDarkAndComesBackAfterSixAndAHalfSeconds) {
  ToTown();
  Flags().AddFlag("CH3");
  // Gold equal to the price must be enough, and the payment must leave exactly 0.
  Party().partyInventory->gold = 100.0f;  // exactly the price
  Hurt();
  Down(2);
  Press("UISubmit");
  ASSERT_EQ(Top(), &Dialog());
  EXPECT_EQ(Dialog().messageText->text, "Rest at the Inn?\n[Restore HP and MP]\nPrice: 100G");
  Press("UISubmit");  // Yes
  EXPECT_EQ(Party().partyInventory->gold, 0.0f);
  EXPECT_TRUE(Healed()) << "healed as the screen goes dark";
  EXPECT_NE(Top(), Town());
  int frames = 2;
  // The cap of 640 frames ends the loop if the menu never comes back; the count then reads 10
  // seconds and the check below fails instead of the test hanging.
  while (Top() != Town() && frames < 64 * 10) {
    Frames(1);
    ++frames;
  }
  // 6.5 seconds are 416 frames, and the tolerance of 0.1 seconds is 6.4 frames, so counts from 410
  // to 422 pass.
  EXPECT_NEAR(frames / 64.0f, 6.5f, 0.1f);
  EXPECT_EQ(Notice(), "Party HP and MP restored.");
}

// An event that closes the inn during the night: the inn's message later closes nothing that the
// player opened meanwhile.
TEST_F(TownAndMapMenus, TheInnsMessageClosesOnlyTheInn) {
  ToTown();
  // One more than the 24 gold that the inn refuses in the test below, so the night begins with no
  // chapter flag added.
  Party().partyInventory->gold = 25.0f;
  Down(2);
  Press("UISubmit");
  Press("UISubmit");  // Yes
  // The event closes the open menus while the night still runs; once it ends, the town menu
  // returns and the player can open another screen before the inn's message is due.
  Running().inGlobalEvent = true;
  Frames(4);
  Running().inGlobalEvent = false;
  Frames(2);
  ASSERT_EQ(Top(), Town());
  Down();
  Press("UISubmit");  // the shop
  auto* shop = dynamic_cast<Rpg::ShopUI*>(Top());
  ASSERT_NE(shop, nullptr);
  // Seven seconds outlast the night of six and a half, so the inn's message is past due when the
  // shop is checked.
  Frames(64 * 7);
  EXPECT_EQ(Top(), shop);
}

TEST_F(TownAndMapMenus, TheInnRefusesTooLittleGoldAndPaysNothing) {
  ToTown();
  Party().partyInventory->gold = 24.0f;
  Hurt();
  Down(2);
  Press("UISubmit");
  Press("UISubmit");  // Yes
  EXPECT_EQ(Party().partyInventory->gold, 24.0f);
  EXPECT_FALSE(Healed());
  EXPECT_EQ(Top(), Town());
  EXPECT_EQ(Notice(), "Not Enough Gold!");
  // The next press relies on this row to ask the inn's question again; Down() then moves from
  // "Yes" to "No".
  EXPECT_EQ(Label(Selected()), "Inn") << "back on the row that was chosen";

  // "No" only closes the question.
  Press("UISubmit");
  Down();
  Press("UISubmit");
  EXPECT_EQ(Top(), Town());
}

TEST_F(TownAndMapMenus, LeavingTheTownTwiceChangesSceneOnceAndTheMapListsItsDestinations) {
  ToTown();
  int maps = 0;
  // The comparison adds 1 for the map and 0 for another scene, so a second load of the map would
  // make the count 2.
  auto counted = Loader()->OnFinishedLoading.Add([&](const std::string& scene) { maps += scene == "Map"; });
  script->Press("UISubmit");
  Town()->DoClickMap();  // a second confirm before the change
  ASSERT_TRUE(RunUntilShown("Map", 64 * 10));
  ASSERT_TRUE(RunUntil([&] { return Top() == Map(); }));
  EXPECT_EQ(maps, 1);
  EXPECT_EQ(Rows(*Map()->menu), (Names{"Town", "Evil Cave", "???", "???", "???", "???", "???", "???", "???", "???"}));

  // A locked destination may be highlighted, but neither moves the camera nor opens anything.
  Down();
  Engine::GameObject& target = *Map()->camTarget;
  // One second is longer than the camera target's glide of 0.4 seconds, so the position kept next
  // is one at rest. Read in mid-glide, it would differ later even if the locked row moved nothing.
  Frames(64);
  const Engine::Vector3 atCave = target.transform().position();
  Down();
  ASSERT_EQ(Label(Selected()), "???");
  Frames(64);
  EXPECT_EQ(target.transform().position(), atCave);
  Press("UISubmit");
  EXPECT_EQ(Top(), Map());
}

TEST_F(TownAndMapMenus, TheFloorMenuListsTheUnlockedFloorsDeepestFirstAndEntersOneOnce) {
  ToTown();
  // Unlocks floors 0 to 7, the eight rows expected below in reverse order.
  for (int n = 0; n <= 7; ++n) Unlocks().UnlockDun("EvilCave_" + std::to_string(n));
  ToMap();
  Down();
  Engine::Transform& target = Map()->camTarget->transform();
  // 40 frames are 0.625 seconds, enough for the glide to end; the position is then compared
  // exactly.
  Frames(40);  // 0.4 s and a little
  const Engine::Vector3 cave = Map()->mapNodeSimples[1]->transform().position();
  EXPECT_EQ(target.position(), cave) << "the camera's target glided to the cave's marker";
  EXPECT_TRUE(Map()->mapNodeSimples[1]->selectObject->activeSelf());
  EXPECT_FALSE(Map()->mapNodeSimples[0]->selectObject->activeSelf());

  Press("UISubmit");
  ASSERT_EQ(Top(), Floors());
  EXPECT_EQ(Rows(*Floors()->menu),
            (Names{"Floor 7", "Floor 6", "Floor 5", "Floor 4", "Floor 3", "Floor 2", "Floor 1", "Floor 0"}));
  EXPECT_EQ(Floors()->dungeonNameText->text, "Evil Cave");
  Press("UICancel");
  ASSERT_EQ(Top(), Map()) << "back to the map menu";
  EXPECT_EQ(Label(Selected()), "Evil Cave");

  Press("UISubmit");
  // Row 0 is Floor 7, so six steps down reach row 6, Floor 1. The same index picks its entry from
  // floorScenes below.
  Down(6);
  ASSERT_EQ(Label(Selected()), "Floor 1");
  const Vellora::FloorScene first = Floors()->floorScenes[6];
  int loads = 0;
  // Counts each finished load whatever the scene's name, so a second entry shows up even if it
  // leads elsewhere.
  auto counted = Loader()->OnFinishedLoading.Add([&](const std::string&) { ++loads; });
  script->Press("UISubmit");
  Floors()->DoEnter(first);  // a second confirm before the change
  ASSERT_TRUE(RunUntilShown("EvilCave_1", 64 * 10));
  EXPECT_EQ(loads, 1);
  EXPECT_TRUE(Flags().HasFlag("CH1"));
}

TEST_F(TownAndMapMenus, ASideDestinationOffersItsQuestsAndExploringAndTheTownIsEnteredAtOnce) {
  ToTown();
  Unlocks().UnlockMap("River_1");
  ToMap();
  Down(2);
  Press("UISubmit");
  ASSERT_EQ(Top(), Floors());
  // The destination is unlocked, so its menu opens even with nothing to list, unlike a locked row,
  // which opens nothing.
  EXPECT_EQ(Floors()->menu->ButtonCount(), 0) << "no quest there and no exploring yet";
  Press("UICancel");
  // Unlocked while the floor menu is closed: opening it again must show the new row.
  Unlocks().UnlockExplore("River_1");
  Press("UISubmit");
  EXPECT_EQ(Rows(*Floors()->menu), Names{"Explore"});
  Press("UICancel");

  Up(2);
  ASSERT_EQ(Label(Selected()), "Town");
  Press("UISubmit");
  ASSERT_TRUE(RunUntilShown("Town", 64 * 10));
  EXPECT_TRUE(RunUntil([&] { return Top() == Town(); }));
}

TEST_F(TownAndMapMenus, AScriptedEventClosesTheMenusOnceAndTheRootMenuComesBackAfterIt) {
  ToTown();
  int closes = 0;
  auto counted = Menus().OnDialogClosed.Add([&] { ++closes; });
  const auto eventAndBack = [&](Common::IMultiMenu* root) {
    Running().inGlobalEvent = true;
    Frames(1);
    EXPECT_TRUE(Menus().IsEmpty());
    // Taken one frame into the event, after the menus have closed. The twenty frames that follow
    // must add nothing to it.
    const int atStart = closes;
    EXPECT_GT(atStart, 0);
    Frames(20);
    EXPECT_EQ(closes, atStart) << "closed as the event began, not on every frame of it";
    Running().inGlobalEvent = false;
    Frames(2);
    EXPECT_EQ(Top(), root);
    EXPECT_TRUE(OnlyTheRoot());
  };
  Down(2);
  Press("UISubmit");  // the inn's question over the town menu
  // Two screens are open here, but only the root may come back: the inn's question must not return
  // with it.
  eventAndBack(Town());

  ToMap();
  Down();
  Press("UISubmit");  // the floor menu over the map menu
  // Opening and leaving menus on the way here may have counted too; from 0, the check for at least
  // one close speaks of this event alone.
  closes = 0;
  eventAndBack(Map());
}

TEST_F(TownAndMapMenus, TheMapButtonSwitchesTheMinimapAndTheHudStartsSmall) {
  ToTown();
  ToMap();
  Down();
  Press("UISubmit");
  Press("UISubmit");  // Floor 1
  ASSERT_TRUE(RunUntilShown("EvilCave_1", 64 * 10));
  auto* hud = Find<Vellora::FieldHUDManager>();
  auto* minimapUI = hud->minimapUI.Get();
  auto* minimap = Find<Rpg::Minimap>();
  ASSERT_TRUE(RunUntil([&] { return hud->isEnabled && minimapUI->gameObject().activeInHierarchy(); }));
  // The HUD's flag, the minimap's flag and the two panels must all agree, with exactly one panel
  // active.
  const auto shown = [&](bool large) {
    return minimapUI->isLarge == large && minimap->isLarge == large &&
           minimapUI->uiControllerLarge->gameObject().activeSelf() == large &&
           minimapUI->uiControllerSmall->gameObject().activeSelf() == !large;
  };
  EXPECT_TRUE(minimapUI->uiControllerSmall->gameObject().activeSelf() && !minimapUI->isLarge);
  Press("Map");
  EXPECT_TRUE(shown(true));
  Press("Map");
  EXPECT_TRUE(shown(false)) << "twice: small again";
  Press("Map");
  ASSERT_TRUE(shown(true));
  // The minimap is left large on purpose: only then does finding it small afterwards prove that
  // showing the HUD resets it.
  Press("Main Menu");  // the HUD hides under the menu
  Press("UICancel");
  Frames(2);
  EXPECT_FALSE(minimapUI->isLarge) << "shown again, it starts small";
  EXPECT_TRUE(minimapUI->uiControllerSmall->gameObject().activeSelf());
}

TEST_F(TownAndMapMenus, ADestinationsIconTellsWhetherAMainOrASideQuestWaitsThere) {
  ToTown();
  Rpg::QuestTracker& quests = *Rpg::QuestTracker::OfParty();
  // Drops the new game's own quests, so that the icons depend only on the quests added here.
  quests.quests.clear();
  quests.AddQuest(Engine::AssetDatabase::Main().Get<Rpg::Quest>("qs_cat_1"));  // a side quest in the cave
  ToMap();
  // An inactive image counts as no icon, whatever sprite it still holds.
  const auto icon = [&](int row) {
    auto* b = Map()->menu->GetButton(row)->GetComponent<Common::OrvButton>();
    return b->iconImage && b->iconImage->gameObject().activeSelf() ? b->iconImage->sprite : std::string();
  };
  EXPECT_EQ(icon(0), "Map_Town");
  EXPECT_EQ(icon(1), "Map_SideQuest");
  EXPECT_EQ(icon(2), "") << "a locked destination shows no icon";

  // The side quest is still tracked, so both kinds now wait in the cave and the icon has to choose
  // between them.
  quests.AddQuest(Engine::AssetDatabase::Main().Get<Rpg::Quest>("qs_main_1"));
  Down();
  Press("UISubmit");  // the floor menu, and back: the map menu is built again
  Press("UICancel");
  ASSERT_EQ(Top(), Map());
  EXPECT_EQ(icon(1), "Map_MainQuest") << "a main quest wins";
  Press("UICancel");
  EXPECT_EQ(Top(), Map()) << "the map menu is the root";
}

// The strip's "Party" button of the town and of the map opens the party hub over their menu, and
// backing out of it comes back to that menu.
TEST_F(TownAndMapMenus, ThePartyButtonOpensTheHubOverTheTownAndTheMap) {
  ToTown();
  // Found once in the town and compared again on the map, so the test also needs the same hub
  // object to live on across the scene change.
  auto* hub = Find<Vellora::PartyMenuMainMenu>();
  ASSERT_NE(hub, nullptr);
  Press("Party Menu");
  EXPECT_EQ(Top(), hub) << "from the town";
  Press("UICancel");
  ASSERT_TRUE(RunUntil([&] { return Top() == Town(); }));
  ToMap();
  Press("Party Menu");
  EXPECT_EQ(Top(), hub) << "from the map";
  Press("UICancel");
  EXPECT_TRUE(RunUntil([&] { return Top() == Map(); }));
}

#include "app/screens/MapMenuUI.h"
#include "app/screens/TownMenuUI.h"
#include "rpg/PlayerParty.h"
#include "world/MapUnlocks.h"
#include "tests/screens/ShellWindow.h"

using namespace Orv;
using Common::OrvInputAction;

namespace {

// The town's and the world map's menus in the window, reached from a new game as a player does.
class TownAndMapScreens : public Testing::ShellWindow {
 protected:
  void ToTownMenu() {
    ToTown();
    ASSERT_TRUE(RunUntil([this] { return Town() && Top() == Town(); }));
    Run(64);  // the screen clears
  }
  void ToMapMenu() {
    ToTownMenu();
    Press(OrvInputAction::UISUBMIT);  // Leave Small Town
    ASSERT_TRUE(RunUntil([this] { return Loaded("Map") && Calm() && Map() && Top() == Map(); }));
    Run(64);  // the camera glides to the first marker
  }
  Vellora::TownMenuUI* Town() const { return Find<Vellora::TownMenuUI>(); }
  Vellora::MapMenuUI* Map() const { return Find<Vellora::MapMenuUI>(); }
  Rpg::MapUnlocks& Unlocks() const { return *Find<Rpg::RpgController>()->playerParty->GetComponent<Rpg::MapUnlocks>(); }
  // Pixels of the picture that are the yellow of the map's markers.
  static int Yellow(const Engine::Desktop::Pixels& p) {
    int n = 0;
    for (int y = 0; y < p.height; y += 2)
      for (int x = 0; x < p.width; x += 2) {
        const auto c = p.At(x, y);
        n += c[0] > 200 && c[1] > 160 && c[2] < 120;
      }
    return n;
  }
};

// The town menu over the town with its three rows and the strip's title.
TEST_F(TownAndMapScreens, TheTownMenu) {
  ToTownMenu();
  const Engine::Desktop::Pixels p = Picture("town-menu");
  ExpectRows(p, *Town()->townMenu, 0);
  EXPECT_GT(Lit(p, OnScreen(Town()->uiController->gameObject())), 400) << "the panel's title and rows";
}

// The world map's menu: the open destinations by name, the locked one dimmed, the markers behind.
TEST_F(TownAndMapScreens, TheWorldMapMenu) {
  ToMapMenu();
  const Engine::Desktop::Pixels p = Picture("map-menu");
  const Common::SelectionMenu& rows = *Map()->menu;
  ASSERT_EQ(rows.ButtonCount(), 10);
  const int town = Lit(p, OnScreen(*rows.GetButton(0)));
  const int cave = Lit(p, OnScreen(*rows.GetButton(1)));
  const int locked = Lit(p, OnScreen(*rows.GetButton(2)));
  EXPECT_GT(town, 40);
  EXPECT_GT(cave, 40);
  EXPECT_LT(locked, cave / 2) << "the locked row is drawn faint";
  EXPECT_GT(Yellow(p), 40) << "the unlocked destinations' markers";
}

// The cave's floor menu with the deepest unlocked floor first and the cave's name over it.
TEST_F(TownAndMapScreens, TheFloorMenu) {
  for (int n = 2; n <= 4; ++n) Unlocks().UnlockDun("EvilCave_" + std::to_string(n));
  ToMapMenu();
  Down();
  Press(OrvInputAction::UISUBMIT);
  auto* floors = Find<Vellora::MapMenuFloorUI>();
  ASSERT_EQ(Top(), floors);
  Run(32);
  const Engine::Desktop::Pixels p = Picture("map-floors");
  ASSERT_EQ(floors->menu->ButtonCount(), 4);
  ExpectRows(p, *floors->menu, 0);
  EXPECT_GT(Lit(p, OnScreen(floors->dungeonNameText->gameObject())), 100) << "the cave's name";
}

// A long floor list scrolls under its window: the highlighted row stays inside it.
TEST_F(TownAndMapScreens, ALongFloorListKeepsTheHighlightedRowInItsWindow) {
  for (int n = 2; n <= 12; ++n) Unlocks().UnlockDun("EvilCave_" + std::to_string(n));
  ToMapMenu();
  Down();
  Press(OrvInputAction::UISUBMIT);
  auto* floors = Find<Vellora::MapMenuFloorUI>();
  ASSERT_EQ(floors->menu->ButtonCount(), 12);
  const Engine::GameObject& window = floors->menu->transform().parent()->gameObject();
  Down(11);
  Run(2);
  const Engine::Rect view = OnScreen(window);
  const Engine::Rect last = OnScreen(*floors->menu->GetButton(11));
  EXPECT_GE(last.y, view.y - 1.0f);
  EXPECT_LE(last.y + last.height, view.y + view.height + 1.0f);
  ASSERT_TRUE(app->Frame(kFrame));
  const Engine::Desktop::Pixels p = app->ReadPixels();
  EXPECT_GT(Lit(p, last), 40) << "the last floor's row is drawn";
  EXPECT_EQ(Lit(p, OnScreen(*floors->menu->GetButton(0))), 0) << "the first row is scrolled out of the window";
}

}  // namespace

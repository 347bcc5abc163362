// A menu that another screen covered for a while (the debug console, the main menu, the party
// hub, a question, a notice, a talk) is driven by the pad again once that screen has gone, in the
// real game.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/screens/MainMenuUI.h"
#include "app/screens/PartyMenuMainMenu.h"
#include "app/screens/TownMenuUI.h"
#include "engine/core/Runner.h"
#include "rpg/items/Inventory.h"
#include "tests/content/ConsoleKeys.h"
#include "tests/content/ShellPlayer.h"
#include "world/cutscene/DialogUI.h"

using namespace Orv;

namespace {

class MenusUnderOverlays : public Testing::ShellPlayer {
 public:
  Vellora::TownMenuUI* Town() const { return world.FindObjectOfType<Vellora::TownMenuUI>(); }
  void ToTownMenu() {
    StartUp();
    ASSERT_TRUE(NewGameToTown());
    ASSERT_TRUE(Engine::Runner::RunUntil(
        world, [&] { return Top() == Town(); }, 64 * 20));
  }
  // The highlighted row moves to its neighbour in the list by the pad's vertical axis, and back.
  void ExpectThePadMovesTheSelection(const std::string& after) {
    ASSERT_EQ(Top(), Town()) << after;
    const std::string from = Label(Selected());
    const bool last = from == "Inn";
    last ? Up() : Down();
    const std::string next = Label(Selected());
    EXPECT_EQ(next, last ? "Shop" : from == "Shop" ? "Inn" : "Shop") << "moved from " << from << " after " << after;
    last ? Down() : Up();
    EXPECT_EQ(Label(Selected()), from) << "back from " << next << " after " << after;
  }
  // The highlight on the town menu's `row` (from the first).
  void ToRow(int row) {
    for (int up = 0; up < 3 && Label(Selected()) != "Leave Small Town"; ++up) Up();
    ASSERT_EQ(Label(Selected()), "Leave Small Town");
    Down(row);
  }
  Testing::ConsoleKeys console{world, *script};
};

}  // namespace

TEST_F(MenusUnderOverlays, TheConsoleOpenedAndClosedOverTheTownMenuLeavesItToThePad) {
  ToTownMenu();
  Down();
  ASSERT_EQ(Label(Selected()), "Shop");
  struct Case {
    const char* name;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"the console opened and closed by its key",
       [&] {
         console.Toggle();
         console.Toggle();
       }},
      {"a line run in the console",
       [&] {
         EXPECT_EQ(console.Type("gold 10"), "Gold Add 10");
         console.Close();
       }},
      {"the pad pushed and submit pressed in the console",
       [&] {
         console.Toggle();
         Down();
         EXPECT_EQ(Selected(), &console.Panel()->m_InputField->gameObject()) << "the field kept the selection";
         Press("UISubmit");
         Frames(64);
         EXPECT_EQ(Top(), Town()) << "nothing under the console was pressed";
         EXPECT_EQ(Party().sceneName, "Town");
         console.Close();
       }},
      {"cancel pressed in the console before its key",
       [&] {
         console.Toggle();
         Press("UICancel");
         console.Close();
       }},
  };
  for (const Case& c : cases) {
    c.run();
    ASSERT_FALSE(console.IsOpen()) << c.name;
    EXPECT_EQ(Label(Selected()), "Shop") << "the row chosen before " << c.name;
    ExpectThePadMovesTheSelection(c.name);
  }
}

// The same for the screens that open over the town menu and give the highlight back as they go.
TEST_F(MenusUnderOverlays, TheTownMenuIsMovedByThePadAfterEachScreenOverIt) {
  ToTownMenu();
  struct Case {
    const char* name;
    int row;  // from the first, the row that opens it
    std::function<void()> run;
    const char* back = nullptr;  // the row highlighted after it, when not the row chosen before
  };
  const Case cases[] = {
      {"the main menu opened and closed by cancel", 1,
       [&] {
         Press("Main Menu");
         EXPECT_EQ(Top(), world.FindObjectOfType<Vellora::MainMenuUI>());
         Press("UICancel");
       }},
      {"the party hub opened and closed by cancel", 1,
       [&] {
         Press("Party Menu");
         EXPECT_EQ(Top(), world.FindObjectOfType<Vellora::PartyMenuMainMenu>());
         Press("UICancel");
         Engine::Runner::RunUntil(
             world, [&] { return Top() == Town(); }, 64 * 5);
       }},
      {"the inn's question answered no", 2,
       [&] {
         Press("UISubmit");
         EXPECT_EQ(Top(), &Dialog());
         Down();
         Press("UISubmit");
       }},
      {"the inn refused for want of gold", 2,
       [&] {
         Party().partyInventory->gold = 0.0f;
         Press("UISubmit");
         Press("UISubmit");  // Yes
         Frames(64 * 3);
       }},
      {"a talk in a scripted event, read through", 1,
       [&] {
         Running().inGlobalEvent = true;
         Cutscene::DialogUI& box = *Cutscene::DialogUI::Instance();
         box.ShowNotification("A word over the town.");
         for (int frame = 0; frame < 64 * 5 && box.isEnabled; ++frame)
           if (frame % 8 == 0) Press("UISubmit");
           else Frames(1);
         EXPECT_FALSE(box.isEnabled);
         Running().inGlobalEvent = false;
         Engine::Runner::RunUntil(
             world, [&] { return Top() == Town(); }, 64 * 5);
       },
       "Leave Small Town"},  // the event closed the menu; it opens anew after it
  };
  for (const Case& c : cases) {
    ToRow(c.row);
    const std::string row = Label(Selected());
    c.run();
    EXPECT_EQ(Label(Selected()), c.back ? c.back : row) << "the row highlighted after " << c.name;
    ExpectThePadMovesTheSelection(c.name);
  }
}

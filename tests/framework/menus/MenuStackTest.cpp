/*
 * Tests the stack of menu screens: opening, covering, going back and closing, and the announcement
 * that a run of menus has ended. The fake screens write each call they receive into a shared
 * journal, and Take returns and empties it, so the tests compare exact call order. Several tests
 * call back into the stack from a listener or from a screen being shown, since the stack must stay
 * consistent when it is changed halfway through its own operation.
 */
#include <gtest/gtest.h>

#include "framework/menus/MultiMenuController.h"
#include "framework/input/OrvInput.h"
#include "tests/support/framework/MenuFixture.h"

using namespace Orv::Common;
using namespace Orv::Engine;
using Orv::Testing::FakeScreen;
using Orv::Testing::MenuWorld;
using Journal = std::vector<std::string>;

namespace {
// Counts the closed announcements, which do not appear in the journal.
struct StackWorld : MenuWorld {
  int closed = 0;
  Connection closing = menus.OnDialogClosed.Add([this] { ++closed; });
};
}  // namespace

TEST(MenuStack, CoverAndBackRestoreTheHighlightedRow) {
  StackWorld w;
  FakeScreen& s1 = w.Screen("S1");
  FakeScreen& s2 = w.Screen("S2");
  w.menus.NextMenu(s1, false);
  EXPECT_TRUE(w.menus.m_InMenu);
  s1.selected = 3;
  // Drops the calls made so far, so that the next comparison covers just the step under test.
  w.Take();

  w.menus.NextMenu(s2, false);
  EXPECT_EQ((Journal{"S1 Get", "S1 Disable", "S2 Show"}), w.Take()) << "the row is asked before the screen is covered";
  EXPECT_EQ(3, w.menus.breadcrumbs().front().selectedIndex);

  // The row saved when S1 was covered is handed back after S1 is shown, since a selection needs
  // its rows visible first.
  w.menus.PreviousMenu();
  EXPECT_EQ((Journal{"S2 Hide", "S1 Show", "S1 Select 3"}), w.Take());
  EXPECT_EQ(0, w.closed);

  w.menus.PreviousMenu();  // back from the last screen ends the run
  EXPECT_EQ((Journal{"S1 Hide"}), w.Take());
  EXPECT_FALSE(w.menus.m_InMenu);
  EXPECT_EQ(1, w.closed);
  // With an empty stack there is no screen to show, so nothing is logged.
  w.menus.ShowTopMenu();
  EXPECT_TRUE(w.Take().empty());
}

TEST(MenuStack, BackIsRefusedOnARoot) {
  StackWorld w;
  FakeScreen& root = w.Screen("Root");
  FakeScreen& s2 = w.Screen("S2");
  // The second argument marks the screen as a root, from which going back is refused.
  w.menus.NextMenu(root, true);
  w.menus.PreviousMenu();
  EXPECT_EQ((Journal{"Root Show"}), w.Take());

  w.menus.NextMenu(s2, false);
  w.menus.PreviousMenu();
  w.menus.PreviousMenu();
  // The first back uncovers the root and the second is refused, so nothing follows the
  // reselection. The -1 is the row the root reported when covered, nothing highlighted, and it is
  // passed back as it was.
  EXPECT_EQ((Journal{"Root Get", "Root Disable", "S2 Show", "S2 Hide", "Root Show", "Root Select -1"}), w.Take());
  EXPECT_TRUE(w.menus.m_InMenu);
  EXPECT_EQ(0, w.closed);
}

TEST(MenuStack, CloseMenuHidesOnlyTheTopAndEndsTheRun) {
  StackWorld w;
  for (const char* name : {"S1", "S2", "S3"}) w.menus.NextMenu(w.Screen(name), false);
  w.Take();
  w.menus.CloseMenu();
  // S1 and S2 were already disabled when they were covered, so they get no further call, although
  // the stack is emptied.
  EXPECT_EQ((Journal{"S3 Hide"}), w.Take());
  EXPECT_FALSE(w.menus.m_InMenu);
  EXPECT_TRUE(w.menus.IsEmpty());
  EXPECT_EQ(1, w.closed);

  w.menus.CloseMenu();  // nothing open: nothing at all
  EXPECT_EQ(1, w.closed);
}

TEST(MenuStack, CloseAllMenusAnnouncesTwiceWithScreensAndOnceWithout) {
  StackWorld w;
  w.menus.NextMenu(w.Screen("S1"), false);
  w.menus.NextMenu(w.Screen("S2"), false);
  w.Take();
  w.menus.CloseAllMenus();
  EXPECT_EQ((Journal{"S2 Hide"}), w.Take());
  // One call with two open screens raises the count from 0 to 2, and the call on an empty stack
  // below adds one more. Listeners must therefore cope with repeats, and with an announcement when
  // nothing was open, which CloseMenu does not send.
  EXPECT_EQ(2, w.closed);
  w.menus.CloseAllMenus();
  EXPECT_EQ(3, w.closed);
}

TEST(MenuStack, CloseTopThenShowTopRestoresTheSavedRow) {
  StackWorld w;
  FakeScreen& s1 = w.Screen("S1");
  w.menus.NextMenu(s1, false);
  s1.selected = 2;
  w.menus.NextMenu(w.Screen("S2"), false);
  w.Take();
  // CloseTopMenu and ShowTopMenu together do the work of PreviousMenu in two steps, and the saved
  // row survives in between.
  w.menus.CloseTopMenu();
  EXPECT_EQ((Journal{"S2 Hide"}), w.Take()) << "the screen below is not shown yet";
  w.menus.ShowTopMenu();
  EXPECT_EQ((Journal{"S1 Show", "S1 Select 2"}), w.Take());
}

// Listeners may open a new run from the closed event; the stack must neither close it nor lose it.
TEST(MenuStack, ARunOpenedByAClosedListenerStaysOpen) {
  struct Case {
    const char* name;
    void (MultiMenuController::*close)();
  };
  for (Case c : {Case{"PreviousMenu", &MultiMenuController::PreviousMenu}, Case{"CloseMenu", &MultiMenuController::CloseMenu},
                 Case{"CloseAllMenus", &MultiMenuController::CloseAllMenus}}) {
    SCOPED_TRACE(c.name);
    MenuWorld w;
    FakeScreen& shop = w.Screen("Shop");
    FakeScreen& next = w.Screen("Next");
    w.menus.NextMenu(shop, false);
    int heard = 0;
    Connection once;
    // The callback disconnects itself through the variable that receives the connection, so once
    // must be declared before it. Disconnecting before opening the next screen keeps heard at 1
    // even for CloseAllMenus, which announces twice.
    once = w.menus.OnDialogClosed.Add([&] {
      // The shop's opener listens once, then opens the next screen.
      once.Disconnect();
      ++heard;
      w.menus.NextMenu(next, false);
    });
    w.Take();
    (w.menus.*c.close)();
    EXPECT_EQ(1, heard);
    EXPECT_EQ((Journal{"Shop Hide", "Next Show"}), w.Take());
    EXPECT_TRUE(w.menus.m_InMenu);
    // One entry means that the shop is gone and that the screen opened during the announcement was
    // neither lost nor added twice.
    ASSERT_EQ(1u, w.menus.breadcrumbs().size());
    EXPECT_EQ(&next, w.menus.TopMenu());
  }
}

// A screen may close or push from inside ShowMenu (battle auto-targeting closes its target menu).
TEST(MenuStack, ScreensMayCloseOrPushFromInsideShowMenu) {
  StackWorld w;
  FakeScreen& command = w.Screen("Command");
  FakeScreen& target = w.Screen("Target");
  w.menus.NextMenu(command, false);
  command.selected = 1;
  w.Take();

  // The target menu picks at once and goes back: the command menu is uncovered and reselected.
  target.onShow = [&] { w.menus.PreviousMenu(); };
  // The back call runs inside this one: Target logs its Show, then its callback pops it and
  // uncovers Command before NextMenu returns. The stack must not touch Target as its top
  // afterwards.
  w.menus.NextMenu(target, false);
  EXPECT_EQ((Journal{"Command Get", "Command Disable", "Target Show", "Target Hide", "Command Show", "Command Select 1"}),
            w.Take());
  EXPECT_EQ(&command, w.menus.TopMenu());

  // An uncovered screen that opens a popup while showing is not reselected over the popup.
  FakeScreen& popup = w.Screen("Popup");
  FakeScreen& other = w.Screen("Other");
  target.onShow = nullptr;
  w.menus.NextMenu(other, false);
  command.onShow = [&] { w.menus.NextMenu(popup, false); };
  w.Take();
  w.menus.PreviousMenu();
  // Going back shows Command, whose callback at once covers it with the popup. There is no
  // "Command Select 1" at the end, because that would take the highlight away from the popup now
  // on top.
  EXPECT_EQ((Journal{"Other Hide", "Command Show", "Command Get", "Command Disable", "Popup Show"}), w.Take());
  EXPECT_EQ(&popup, w.menus.TopMenu());
  EXPECT_EQ(2u, w.menus.breadcrumbs().size());
  EXPECT_EQ(0, w.closed);
}

TEST(MenuStack, ADestroyedScreenOnTheStackIsSkipped) {
  StackWorld w;
  FakeScreen& s1 = w.Screen("S1");
  FakeScreen& s2 = w.Screen("S2");
  w.menus.NextMenu(s1, false);
  w.menus.NextMenu(s2, false);
  w.Take();
  Destroy(&s2.gameObject());
  // Completes the destruction without running a frame, so the stack is left with an entry whose
  // screen is gone.
  w.world.FlushDestroyed();
  w.menus.PreviousMenu();
  // There is no "S2 Hide", since the destroyed screen must not be called, and a single back still
  // brings S1 up.
  EXPECT_EQ((Journal{"S1 Show", "S1 Select -1"}), w.Take());
}

TEST(MenuStack, MenuAxisBringsBackTheHighlightOnlyInARunWithNothingSelected) {
  StackWorld w;
  w.UsePad();
  FakeScreen& s1 = w.ListScreen("S1", 3);
  w.script.SetAxis(OrvInputAction::UIVERTICAL, 1.0f);
  w.Frame();
  EXPECT_EQ(nullptr, w.Selected()) << "outside a run the axis does nothing here";
  // The axis returns to rest for a frame, so the later push is not a continuation of this one.
  w.script.SetAxis(OrvInputAction::UIVERTICAL, 0.0f);
  w.Frame();

  w.menus.NextMenu(s1, false);
  w.Take();
  w.Frame();
  EXPECT_TRUE(w.Take().empty()) << "no axis, no reselection";
  w.script.SetAxis(OrvInputAction::UIVERTICAL, 1.0f);
  w.Frame();
  EXPECT_EQ("S1 0", w.SelectedText());
  w.script.SetAxis(OrvInputAction::UIVERTICAL, 0.0f);

  s1.list->SelectIndex(2);
  // A highlighted row that is switched off counts as nothing selected. The horizontal axis brings
  // the highlight back as the vertical one did, and it lands on row 0, not on the lost row 2.
  s1.list->GetButton(2)->SetActive(false);  // the highlighted row went away
  w.script.SetAxis(OrvInputAction::UIHORIZONTAL, -1.0f);
  w.Frame();
  EXPECT_EQ("S1 0", w.SelectedText());
}

TEST(MenuStack, SelectButtonSelectsAToolkitButtonAndIgnoresOtherObjects) {
  MenuWorld w;
  auto& button = w.Add<Button>("Plain");
  MultiMenuController::SelectButton(&button.gameObject());
  EXPECT_EQ(&button.gameObject(), w.Selected());
  EXPECT_EQ(Selectable::State::Selected, button.state());
  // An object without a button, and null below, leave the current selection as it is instead of
  // clearing it.
  MultiMenuController::SelectButton(&w.Element("Nothing"));
  MultiMenuController::SelectButton(nullptr);
  EXPECT_EQ(&button.gameObject(), w.Selected());
}

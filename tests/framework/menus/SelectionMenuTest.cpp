/*
 * Exercises the pooled button and toggle lists together with the small widgets that follow or
 * restore the highlight. Lists are filled with commands, then the device in use is switched or a
 * selection is made, and the shared event system is asked what is highlighted. That single
 * selection is the state which lists, scroll view, pointer and panels have in common, so selecting
 * in one list takes it away from another. Rebuilding returns rows to a pool and binds them again,
 * which is why several tests check that nothing from the earlier use is left behind.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"

#include "framework/widgets/OrvToggle.h"
#include "framework/widgets/PointerUI.h"
#include "framework/widgets/ScrollToSelected.h"
#include "framework/widgets/SelectFocusedButton.h"
#include "framework/widgets/SelectUIOnPointerEnter.h"
#include "framework/widgets/SelectUIOnStart.h"
#include "framework/menus/SelectionMenu.h"
#include "framework/menus/SelectionMenuToggle.h"
#include "tests/support/framework/MenuFixture.h"

using namespace Orv::Common;
using namespace Orv::Engine;
using Orv::Testing::MenuWorld;

namespace {
// The command does nothing when run; these rows exist for their label and their disabled state.
std::shared_ptr<ICommand> Row(const std::string& name, bool disabled = false) {
  auto c = std::make_shared<GenericButtonCommand>(name, name + " help", [] {});
  c->SetDisabled(disabled);
  return c;
}
}  // namespace

TEST(SelectionMenu, FirstButtonSkipsDisabledRowsAndFallsBackToRowZero) {
  MenuWorld w;
  w.UseKeyboard();
  auto& list = w.List("List", {Row("A", true), Row("B", true), Row("C")});
  list.SelectFirstButton();
  EXPECT_EQ("C", w.SelectedText());
  EXPECT_EQ(2, list.GetSelectedButtonIndex());

  // With no enabled row to choose, the first row is highlighted anyway, so the keys have a place
  // to start from.
  auto& allOff = w.List("AllOff", {Row("X", true), Row("Y", true)});
  allOff.SelectFirstButton();
  EXPECT_EQ("X", w.SelectedText());
  // The index is looked up among the list's own rows, so it is -1 as soon as the shared selection
  // sits elsewhere.
  EXPECT_EQ(-1, list.GetSelectedButtonIndex()) << "the selection is a row of another list";
}

TEST(SelectionMenu, MouseLeavesTheHighlightAloneButSelectIndexStillMovesIt) {
  MenuWorld w;
  w.UseMouse();
  auto& list = w.List("List", {Row("A"), Row("B"), Row("C")});
  // The automatic first highlight is skipped while the mouse is in use, whereas SelectIndex below
  // is an explicit request and is honoured.
  list.SelectFirstButton();
  EXPECT_EQ(nullptr, w.Selected());
  list.SelectIndex(1);
  EXPECT_EQ("B", w.SelectedText());
}

// A list shown while the mouse was in use gets its highlight once a pad or the keys take over,
// so that they can walk it; a highlight there already stays, and a hidden list does nothing.
TEST(SelectionMenu, KeysOrAPadTakingOverFromTheMouseHighlightTheFirstRow) {
  MenuWorld w;
  w.UseMouse();
  auto& list = w.List("List", {Row("A", true), Row("B"), Row("C")});
  auto& hidden = w.List("Hidden", {Row("X")});
  // The hidden list is created last and has an enabled row, so it would compete for the highlight
  // if inactive lists also reacted to the device change.
  hidden.gameObject().SetActive(false);
  list.SelectFirstButton();
  EXPECT_EQ(nullptr, w.Selected());
  // Row A is disabled, so the takeover picks B.
  w.UsePad();
  EXPECT_EQ("B", w.SelectedText());
  // Moving to C first makes the next check telling: if the switch to the keyboard chose the first
  // row again, the highlight would jump back to B.
  list.SelectIndex(2);
  w.UseMouse();
  w.UseKeyboard();
  EXPECT_EQ("C", w.SelectedText());
}

TEST(SelectionMenu, OutOfRangeHighlightsAreClampedOrIgnored) {
  MenuWorld w;
  w.UsePad();
  auto& list = w.List("List", {Row("A"), Row("B"), Row("C", true)});
  // An index of 10 in a three-row list becomes 2, while a negative index leaves the highlight as
  // it was.
  list.SelectIndex(10);
  EXPECT_EQ("C", w.SelectedText()) << "past the end: the last row, disabled or not";
  list.SelectIndex(-1);
  EXPECT_EQ("C", w.SelectedText());

  auto& one = w.List("One", {Row("Only")});
  // SelectButton ignores an index past the end instead of clamping it as SelectIndex does, so the
  // highlight stays on C in the other list.
  one.SelectButton(1);
  EXPECT_EQ("C", w.SelectedText());
  auto& empty = w.List("Empty");
  // An empty list has no row to clamp to, so both calls leave the selection alone and GetButton
  // gives null.
  empty.SelectIndex(0);
  empty.SelectFirstButton();
  EXPECT_EQ(nullptr, empty.GetButton(0));
  EXPECT_EQ("C", w.SelectedText());
}

TEST(SelectionMenu, RebuildingReusesThePooledRows) {
  MenuWorld w;
  auto& list = w.List("List", {Row("A"), Row("B"), Row("C")});
  std::vector<GameObject*> first{list.GetButton(0), list.GetButton(1), list.GetButton(2)};
  // The middle row is shrunk on purpose, so that the check after the rebuild shows a reused row
  // returning to full scale.
  list.GetButton(1)->transform().SetLocalScale(Vector3(0.5f));

  list.DestroyButtons();
  EXPECT_EQ(0, list.ButtonCount());
  EXPECT_FALSE(first[0]->activeSelf());
  // A released row is both switched off and detached, so it no longer counts as a child of the
  // list.
  EXPECT_EQ(nullptr, first[0]->transform().parent());

  // Rebuilt while its panel is hidden, as a screen may do before showing.
  list.gameObject().SetActive(false);
  for (const char* name : {"X", "Y", "Z"}) list.AddButton(Row(name), false, true, false);
  list.gameObject().SetActive(true);
  ASSERT_EQ(3, list.ButtonCount());
  std::vector<GameObject*> again{list.GetButton(0), list.GetButton(1), list.GetButton(2)};
  EXPECT_EQ(first, again) << "the same three objects, in row order";
  // A pool size of 3 shows that the rebuild created no extra objects.
  EXPECT_EQ(3u, list.buttonPooler.pooledObjects.size());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Vector3(1.0f), again[i]->transform().localScale());
    EXPECT_EQ(&list.transform(), again[i]->transform().parent());
    EXPECT_EQ(std::string(1, "XYZ"[i]), again[i]->GetComponent<OrvButton>()->mainText->text);
  }
}

// Rows link up and down in list order: pad and keys walk the list, passing rows that cannot be
// chosen, and a rebuilt list links only its new rows.
TEST(SelectionMenu, RowsLinkSoThePadAndKeysWalkTheList) {
  MenuWorld w;
  w.UsePad();
  auto& list = w.List("List", {Row("A")});
  // The third argument sets whether the row can be chosen. B gets false, so moving down from A
  // must pass over it and land on C.
  list.AddButton(Row("B"), false, false, false);
  list.AddButton(Row("C"), false, true, false);
  list.SelectFirstButton();
  w.events.Move(Orv::Engine::MoveDirection::Down);
  EXPECT_EQ("C", w.SelectedText());
  w.events.Move(Orv::Engine::MoveDirection::Up);
  EXPECT_EQ("A", w.SelectedText());

  list.DestroyButtons();
  for (const char* name : {"X", "Y"}) list.AddButton(Row(name), false, true, false);
  auto* last = list.GetButton(1)->GetComponent<Orv::Engine::Button>();
  // The last row links to nothing below: the list does not wrap round, and no link to a row of the
  // earlier list survives.
  EXPECT_EQ(last->selectOnDown.Get(), nullptr);
  EXPECT_EQ(last->selectOnUp.Get(), list.GetButton(0)->GetComponent<Orv::Engine::Button>());
}

TEST(SelectionMenu, RowsGoUnderTheChosenParentAndTakeTheFlags) {
  MenuWorld w;
  auto& list = w.List("List");
  auto& content = w.Element("Content");
  // The parent has to be set before rows are added for them to be placed under it.
  list.SetMenuParent(content.transform());
  list.AddButton(Row("A"), false, false, true);
  GameObject* row = list.GetButton(0);
  EXPECT_EQ(&content.transform(), row->transform().parent());
  EXPECT_FALSE(row->GetComponent<Button>()->interactable);
  EXPECT_TRUE(row->GetComponent<OrvButton>()->isHold);

  Log::Capture log;
  // A template name with no registered prefab gives no object to bind, so the add is dropped and
  // the count stays at 1.
  list.buttonTemplate = "NoSuchRow";
  list.AddButton(Row("B"), false, true, false);
  EXPECT_EQ(1, list.ButtonCount());
}

TEST(SelectionMenuToggle, TogglesJoinTheGroupAndTheFirstIsSwitchedOn) {
  MenuWorld w;
  w.world.RegisterPrefab("ToggleRow", [](GameObject& go) {
    go.AddComponent<RectTransform>();
    go.AddComponent<Toggle>();
    go.AddComponent<OrvToggle>();
  });
  auto& listObject = w.Element("Tabs");
  auto& group = listObject.AddComponent<ToggleGroup>();
  auto& list = listObject.AddComponent<SelectionMenuToggle>();
  // The template is looked up by name when a toggle is added, so it must be registered and set
  // before the first AddToggle.
  list.buttonTemplate = "ToggleRow";
  int runs = 0;
  GameObject* a = list.AddToggle("A", "", [&] { ++runs; }, {});
  GameObject* b = list.AddToggle("B", "", [&] { ++runs; }, {});
  ASSERT_TRUE(a && b);
  EXPECT_EQ(&group, a->GetComponent<Toggle>()->group());
  EXPECT_EQ(&listObject.transform(), b->transform().parent());

  list.SelectFirstToggle();
  EXPECT_EQ(a, w.Selected());
  EXPECT_TRUE(a->GetComponent<Toggle>()->isOn());
  // Selecting the first toggle also switches it on, and that change runs its command once. B
  // shares the counter but stays off.
  EXPECT_EQ(1, runs);

  list.DestroyToggles();
  EXPECT_FALSE(a->activeSelf());
  // The listener has to go with the row, because the object is reused and would otherwise still
  // run the command of the list before.
  EXPECT_FALSE(a->GetComponent<Toggle>()->onValueChanged.HasListeners());
  int rebuiltRuns = 0;
  EXPECT_EQ(a, list.AddToggle("C", "", [&] { ++rebuiltRuns; }, {})) << "reused from the pool";
  EXPECT_FALSE(a->GetComponent<Toggle>()->isOn()) << "a re-bound row starts off";
  list.AddToggle("D", "", [&] { ++rebuiltRuns; }, {});
  list.SelectFirstToggle();
  // Both rebuilt rows share this counter, so 1 means that D did not run, and the unchanged old
  // counter shows that A's command is gone.
  EXPECT_EQ(1, rebuiltRuns) << "the rebuilt list's first row runs its new command";
  EXPECT_EQ(1, runs);
}

namespace {
// A scroll view of 20 rows, 8 shown, 100 high each, opened with a pad.
struct ScrollWorld : MenuWorld {
  GameObject& view = Element("View");
  ScrollRect& scroll = view.AddComponent<ScrollRect>();
  GameObject& content = Element("Content", &view);
  ScrollToSelected* follow = nullptr;
  std::vector<Button*> rows;
  ScrollWorld() {
    UsePad();
    scroll.content = content.AddComponent<RectTransform>();
    follow = &view.AddComponent<ScrollToSelected>();
    // The follower moves this object, and Offset reads the same object's height: 0 at the top of
    // the list, growing as it scrolls down.
    follow->contentParent = content;
    for (int i = 0; i < 20; ++i) rows.push_back(&Add<Button>("Row" + std::to_string(i), &content));
  }
  float Offset() const { return content.transform().localPosition().y; }
};
}  // namespace

TEST(ScrollToSelected, FollowsTheHighlightKeepingANeighbourInView) {
  ScrollWorld w;
  struct Step {
    int row;
    float y;
  };
  // The window is 800 high. Row 9 needs row 10 in view, whose bottom edge is at 1100, so the
  // offset is 1100 - 800 = 300. Row 19 has no neighbour below, giving 2000 - 800 = 1200. Going up,
  // row 3 keeps row 2 visible, whose top is at 200, and row 0 gives 0.
  for (Step s : {Step{9, 300.0f}, Step{19, 1200.0f}, Step{3, 200.0f}, Step{0, 0.0f}}) {
    SCOPED_TRACE(s.row);
    w.rows[s.row]->Select();
    w.Frame();
    EXPECT_EQ(s.y, w.Offset());
  }
  EXPECT_EQ(100.0f, w.scroll.scrollSensitivity);
}

TEST(ScrollToSelected, WithTheMouseTheListScrollsFreelyAfterOneJumpToTheTop) {
  ScrollWorld w;
  // A row well below the window is needed here, so that the later return to 0 is a real move.
  w.rows[12]->Select();
  w.Frame();
  ASSERT_NE(0.0f, w.Offset());

  w.UseMouse();
  w.Frame();
  EXPECT_FALSE(w.follow->scrollLockActive);
  EXPECT_EQ(0.0f, w.Offset());
  // The offset is set by hand after the one jump; if the follower still held the list, the next
  // frame would pull it away from 450.
  w.content.transform().SetLocalPosition({0.0f, 450.0f, 0.0f});  // the wheel moved it
  w.Frame();
  EXPECT_EQ(450.0f, w.Offset());
}

TEST(PointerUI, FollowsTheHighlightAndHidesWhenItGoesAway) {
  MenuWorld w;
  auto& cursor = w.Element("Cursor");
  auto& pointerObject = w.Element("Pointer");
  // The depth of 5 differs from the button's 0, to show that the pointer copies x and y but keeps
  // its own z.
  pointerObject.transform().SetPosition({0.0f, 0.0f, 5.0f});
  auto& pointer = pointerObject.AddComponent<PointerUI>();
  pointer.pointer = cursor;
  auto& button = w.Add<Button>("Target");
  button.transform().SetPosition({30.0f, 40.0f, 0.0f});

  w.Frame();
  EXPECT_FALSE(cursor.activeSelf()) << "nothing highlighted";
  button.Select();
  w.Frame();
  EXPECT_TRUE(cursor.activeSelf());
  EXPECT_EQ(Vector3(30.0f, 40.0f, 5.0f), pointerObject.transform().position());
  // The button is switched off without selecting anything else, so the cursor has to notice that
  // its target is gone.
  button.gameObject().SetActive(false);
  w.Frame();
  EXPECT_FALSE(cursor.activeSelf());
}

TEST(FocusHelpers, PanelsSetOrRestoreTheHighlightWhenShown) {
  MenuWorld w;
  auto& panel = w.Element("Panel");
  auto& first = w.Add<Button>("First", &panel);
  auto& other = w.Add<Button>("Other", &panel);
  // The panel is inactive while its helpers are added and configured, so they first act when it is
  // shown.
  panel.SetActive(false);
  panel.AddComponent<SelectUIOnStart>().selectFirst = first.gameObject();
  other.gameObject().AddComponent<SelectFocusedButton>();

  panel.SetActive(true);
  EXPECT_EQ(&first.gameObject(), w.Selected());

  // The row took the selection while its panel was hidden, so it never showed as selected.
  panel.SetActive(false);
  w.events.SetSelectedGameObject(&other.gameObject());
  EXPECT_NE(Selectable::State::Selected, other.state());
  // With this helper switched off it cannot select "First" again, so the result below comes from
  // SelectFocusedButton alone.
  panel.GetComponent<SelectUIOnStart>()->SetEnabled(false);
  panel.SetActive(true);
  EXPECT_EQ(&other.gameObject(), w.Selected());
  EXPECT_EQ(Selectable::State::Selected, other.state());

  auto& hover = first.gameObject().AddComponent<SelectUIOnPointerEnter>();
  // The helper finds the button on its own object without being assigned one.
  EXPECT_EQ(&first, hover.selectable.Get());
  w.events.MovePointer(&first.gameObject());
  EXPECT_EQ(&other.gameObject(), w.Selected()) << "hovering does not take the highlight";
}

#include <gtest/gtest.h>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"
#include "tests/support/engine/ui/UIFixture.h"

using namespace Orv::Engine;
using Orv::Testing::UIWorld;

namespace {
struct Layout : UIWorld {
  // A rectangle of the given size centred on the canvas.
  GameObject& Box(const char* name, Vector2 size, GameObject* parent = nullptr) {
    auto& go = Element(name, parent);
    go.GetComponent<RectTransform>()->sizeDelta = size;
    return go;
  }
  // The top left corner of an element relative to its parent's top left, y counting down.
  static Vector2 TopLeft(GameObject& go) {
    auto& rt = *go.GetComponent<RectTransform>();
    Rect parent = rt.ParentRect(), own = rt.rect();
    Vector3 p = go.transform().localPosition();
    return {p.x + own.x - parent.x, (parent.y + parent.height) - (p.y + own.y + own.height)};
  }
};
}  // namespace

TEST(LayoutGroups, AVerticalGroupStacksItsActiveRowsInOrder) {
  Layout ui;
  auto& list = ui.Box("List", {400.0f, 600.0f});
  auto& group = list.AddComponent<VerticalLayoutGroup>();
  group.padding = {5.0f, 5.0f, 10.0f, 0.0f};
  group.spacing = 4.0f;
  group.childControlWidth = group.childForceExpandWidth = true;
  std::vector<GameObject*> rows;
  for (const char* name : {"A", "Hidden", "B", "Loose", "C"}) rows.push_back(&ui.Box(name, {100.0f, 50.0f}, &list));
  rows[1]->SetActive(false);
  rows[3]->AddComponent<LayoutElement>().ignoreLayout = true;
  rows[4]->AddComponent<LayoutElement>().preferredHeight = 80.0f;
  group.childControlHeight = true;
  ui.Frame();
  EXPECT_EQ(Layout::TopLeft(*rows[0]), Vector2(5.0f, 10.0f));
  EXPECT_EQ(Layout::TopLeft(*rows[2]), Vector2(5.0f, 64.0f));
  EXPECT_EQ(Layout::TopLeft(*rows[4]), Vector2(5.0f, 118.0f));
  EXPECT_EQ(rows[4]->GetComponent<RectTransform>()->rect().size(), Vector2(390.0f, 80.0f));
  EXPECT_EQ(rows[3]->GetComponent<RectTransform>()->rect().size(), Vector2(100.0f, 50.0f)) << "ignored";
  EXPECT_EQ(group.PreferredSize(), Vector2(400.0f, 10.0f + 50 + 4 + 50 + 4 + 80)) << "rows as they are now";
}

TEST(LayoutGroups, AHorizontalGroupAlignsWhatIsLeftOver) {
  Layout ui;
  auto& bar = ui.Box("Bar", {500.0f, 100.0f});
  auto& group = bar.AddComponent<HorizontalLayoutGroup>();
  group.spacing = 10.0f;
  group.childAlignment = TextAnchor::MiddleCenter;
  auto& a = ui.Box("A", {100.0f, 40.0f}, &bar);
  auto& b = ui.Box("B", {100.0f, 60.0f}, &bar);
  ui.Frame();
  EXPECT_EQ(Layout::TopLeft(a), Vector2(145.0f, 30.0f));
  EXPECT_EQ(Layout::TopLeft(b), Vector2(255.0f, 20.0f));
  group.childControlWidth = group.childForceExpandWidth = true;
  ui.Frame();
  EXPECT_FLOAT_EQ(a.GetComponent<RectTransform>()->rect().width, 245.0f) << "forced children share the room";
}

TEST(LayoutGroups, AGridFillsRowsOfAsManyCellsAsFit) {
  Layout ui;
  auto& grid = ui.Box("Grid", {350.0f, 400.0f});
  auto& g = grid.AddComponent<GridLayoutGroup>();
  g.spacing = {10.0f, 10.0f};
  std::vector<GameObject*> cells;
  for (int i = 0; i < 7; ++i) cells.push_back(&ui.Box("Cell", {30.0f, 30.0f}, &grid));
  ui.Frame();
  EXPECT_EQ(Layout::TopLeft(*cells[4]), Vector2(110.0f, 110.0f));
  EXPECT_EQ(Layout::TopLeft(*cells[6]), Vector2(0.0f, 220.0f));
  EXPECT_EQ(cells[6]->GetComponent<RectTransform>()->rect().size(), Vector2(100.0f, 100.0f));
  EXPECT_EQ(g.PreferredSize(), Vector2(320.0f, 320.0f));
  g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  g.constraintCount = 2;
  ui.Frame();
  EXPECT_EQ(Layout::TopLeft(*cells[4]), Vector2(0.0f, 220.0f));
}

// A fitted list grows with its pooled rows, and a group holding it stacks by the new size in
// the same frame.
TEST(LayoutGroups, FittedContentGrowsWithItsRowsAndNestedGroupsFollow) {
  Layout ui;
  auto& page = ui.Box("Page", {600.0f, 800.0f});
  auto& pageGroup = page.AddComponent<VerticalLayoutGroup>();
  pageGroup.spacing = 20.0f;
  auto& list = ui.Box("List", {300.0f, 10.0f}, &page);
  list.AddComponent<VerticalLayoutGroup>();
  list.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  auto& footer = ui.Box("Footer", {300.0f, 50.0f}, &page);
  for (int i = 0; i < 3; ++i) ui.Box("Row", {300.0f, 40.0f}, &list);
  ui.Frame();
  EXPECT_FLOAT_EQ(list.GetComponent<RectTransform>()->rect().height, 120.0f);
  EXPECT_EQ(Layout::TopLeft(footer), Vector2(0.0f, 140.0f));
  ui.Box("Row", {300.0f, 40.0f}, &list);
  ui.Frame();
  EXPECT_FLOAT_EQ(list.GetComponent<RectTransform>()->rect().height, 160.0f);
  EXPECT_EQ(Layout::TopLeft(footer), Vector2(0.0f, 180.0f));
}

// Without a neighbour set, a move goes to the nearest selectable that way on screen; a set one
// wins, explicit navigation only follows the set ones, and what cannot be selected is passed by.
TEST(Navigation, MovesFindTheNearestSelectableByPosition) {
  Layout ui;
  Button* grid[2][3];
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) {
      auto& go = ui.Box("Cell", {80.0f, 40.0f});
      go.GetComponent<RectTransform>()->SetAnchoredPosition({100.0f * c, -60.0f * r});
      grid[r][c] = &go.AddComponent<Button>();
    }
  EXPECT_EQ(grid[0][0]->FindSelectable(MoveDirection::Right), grid[0][1]);
  EXPECT_EQ(grid[0][0]->FindSelectable(MoveDirection::Down), grid[1][0]);
  EXPECT_EQ(grid[1][2]->FindSelectable(MoveDirection::Up), grid[0][2]);
  EXPECT_EQ(grid[0][0]->FindSelectable(MoveDirection::Left), nullptr) << "nothing that way";
  grid[0][1]->interactable = false;
  EXPECT_EQ(grid[0][0]->FindSelectable(MoveDirection::Right), grid[0][2]);
  grid[0][0]->selectOnRight = grid[1][2];
  EXPECT_EQ(grid[0][0]->FindSelectable(MoveDirection::Right), grid[1][2]);
  grid[1][0]->navigation = Selectable::NavigationMode::Explicit;
  EXPECT_EQ(grid[1][0]->FindSelectable(MoveDirection::Right), nullptr);

  // Through the event system, as a pad or the arrow keys move it.
  ui.events.SetSelectedGameObject(&grid[0][2]->gameObject());
  ui.events.Move(MoveDirection::Down);
  EXPECT_EQ(ui.events.currentSelectedGameObject(), &grid[1][2]->gameObject());
}

// A group switched on, or a move made, while another world is current belongs to its own world.
TEST(LayoutGroups, GroupsAndMovesKeepToTheirOwnWorldWhileAnotherIsCurrent) {
  Layout ui;
  auto& list = ui.Box("List", {400.0f, 600.0f});
  auto& group = list.AddComponent<VerticalLayoutGroup>();
  group.SetEnabled(false);
  ui.Box("A", {100.0f, 50.0f}, &list);
  auto& b = ui.Box("B", {100.0f, 50.0f}, &list);
  Button* buttons[2];
  for (int i = 0; i < 2; ++i) {
    auto& go = ui.Box("Button", {80.0f, 40.0f});
    go.GetComponent<RectTransform>()->SetAnchoredPosition({i == 0 ? -300.0f : 300.0f, 0.0f});
    buttons[i] = &go.AddComponent<Button>();
  }
  {
    World inner;
    group.SetEnabled(true);
    EXPECT_EQ(buttons[0]->FindSelectable(MoveDirection::Right), buttons[1]);
  }
  ui.Frame();
  EXPECT_EQ(Layout::TopLeft(b), Vector2(0.0f, 50.0f));
}

// Elements placed while their canvas is still being built keep their anchored places when it
// takes its reference size, and again when a renderer sizes it to the window.
TEST(Canvas, ResizingKeepsElementsWhereTheirAnchorsPutThem) {
  World world;
  world.BeginBatch();
  auto& root = GameObject::Create("Canvas");
  root.AddComponent<RectTransform>();
  auto& canvas = root.AddComponent<Canvas>();
  auto& corner = GameObject::Create("Corner", &root.transform());
  auto& rt = corner.AddComponent<RectTransform>();
  rt.anchorMin = rt.anchorMax = rt.pivot = {1.0f, 1.0f};
  rt.SetAnchoredPosition({-10.0f, -10.0f});
  world.EndBatch();
  EXPECT_EQ(canvas.rectTransform()->rect().size(), Vector2(1920.0f, 1080.0f));
  EXPECT_EQ(rt.anchoredPosition(), Vector2(-10.0f, -10.0f));
  EXPECT_EQ(corner.transform().localPosition(), Vector3(950.0f, 530.0f, 0.0f));
  canvas.Resize({2400.0f, 1080.0f});
  EXPECT_EQ(corner.transform().localPosition(), Vector3(1190.0f, 530.0f, 0.0f));
}

/*
 * Times two menu operations: refilling a selection list, and opening a page over another and going
 * back. ListWorld prepares the player, event system and row prefab that the list works with. Page
 * supplies a menu that does nothing, so the stack case measures the controller's work.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/core/World.h"
#include "framework/input/Command.h"
#include "framework/menus/IMultiMenu.h"
#include "framework/menus/MultiMenuController.h"
#include "framework/widgets/OrvButton.h"
#include "framework/menus/SelectionMenu.h"

using namespace Orv::Common;
using namespace Orv::Engine;

namespace {
// list points to a component inside world and is valid only as long as world is.
struct ListWorld {
  World world;
  ListWorld() {
    world.System<InputSystem>().AddPlayer(0);
    GameObject::Create("Events").AddComponent<EventSystem>();
    // The recipe for one row, with its text label on a child object. It captures nothing, so it
    // can run after the constructor has returned.
    world.RegisterPrefab("Row", [](GameObject& go) {
      go.AddComponent<RectTransform>();
      go.AddComponent<Button>();
      go.AddComponent<CanvasGroup>();
      auto& orv = go.AddComponent<OrvButton>();
      orv.mainText = GameObject::Create("Main", &go.transform()).AddComponent<Label>();
    });
    list = &GameObject::Create("List").AddComponent<SelectionMenu>();
    // Must match the name the prefab was registered under.
    list->buttonTemplate = "Row";
  }
  SelectionMenu* list;
};

struct Page : Component, IMultiMenu {
  void ShowMenu() override {}
  void DisableMenu() override {}
  void HideMenu() override {}
  void SelectIndex(int) override {}
  int GetSelectedIndex() override { return 0; }
};
}  // namespace

// A screen rebuilding its list on every opening: the rows come back from the pool and are re-bound.
static void BM_SelectionMenuRebuild(benchmark::State& state) {
  ListWorld w;
  std::vector<std::shared_ptr<ICommand>> rows;
  // The commands are made once and shared by every rebuild, so their creation isn't timed.
  for (int i = 0; i < state.range(0); ++i)
    rows.push_back(std::make_shared<GenericButtonCommand>("Row " + std::to_string(i), "Help", [] {}));
  for (auto _ : state) {
    // Clearing first keeps the list at the same length; otherwise it would grow by 20 rows per
    // iteration. The first pass finds it empty.
    w.list->DestroyButtons();
    for (const auto& r : rows) w.list->AddButton(r, false, true, false);
  }
  // Counts rows, not rebuilds: 100 iterations of 20 rows are 2,000 items.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SelectionMenuRebuild)->Arg(20);

// Opening a screen over another and going back.
static void BM_MenuStackPushAndBack(benchmark::State& state) {
  World world;
  auto& menus = GameObject::Create("Menus").AddComponent<MultiMenuController>();
  auto& root = GameObject::Create("Root").AddComponent<Page>();
  auto& page = GameObject::Create("Page").AddComponent<Page>();
  // Gives PreviousMenu something to go back to. Each iteration opens one page and leaves it, so
  // the next starts from root again.
  menus.NextMenu(root, true);
  for (auto _ : state) {
    menus.NextMenu(page, false);
    menus.PreviousMenu();
  }
}
BENCHMARK(BM_MenuStackPushAndBack);

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "battle/arena/BattleArena.h"
#include "content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/Runner.h"
#include "engine/core/World.h"
#include "engine/desktop/CanvasRenderer.h"
#include "engine/desktop/DesktopApp.h"
#include "engine/display/Display.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/RandomSource.h"
#include "framework/core/Tools.h"
#include "framework/input/OrvInput.h"
#include "framework/menus/SelectionMenu.h"
#include "menus/battle/BattleCommandUI.h"
#include "menus/battle/BattleResultUI.h"
#include "menus/common/SelectionMenuItem.h"
#include "tests/screens/SceneScreens.h"

using namespace Orv;
using Common::OrvInputAction;

namespace {

// The developer's arena in the screen tests' window.
class BattleScreens : public Testing::SceneScreens {
 protected:
  void SetUp() override { Open("BattleTest"); }
};

// The command menu over a battle: the root's rows drawn in their panel with their names, the
// highlighted first row lighter than the others, the strip's title above.
TEST_F(BattleScreens, TheCommandMenuOverABattle) {
  ASSERT_TRUE(RunUntilShown<Rpg::BattleCommandMenu>());
  Rpg::BattleCommandMenu& root = *Screen<Rpg::BattleCommandMenu>();
  const Engine::Desktop::Pixels p = Picture("battle-command");
  Common::SelectionMenu& rows = *root.menu;
  ASSERT_GE(rows.ButtonCount(), 3);
  EXPECT_GT(Lit(p, OnScreen(*rows.GetButton(0))), 40) << "the first row's name";
  EXPECT_GT(Lit(p, OnScreen(*rows.GetButton(1))), 40) << "the second row's name";
  const auto highlighted = Middle(p, OnScreen(*rows.GetButton(0)), 0.95f);
  const auto plain = Middle(p, OnScreen(*rows.GetButton(1)), 0.95f);
  EXPECT_GT(highlighted[0] + highlighted[1] + highlighted[2], plain[0] + plain[1] + plain[2] + 30);
  EXPECT_GT(Lit(p, {0.0f, kHeight - 60.0f, 400.0f, 60.0f}), 100) << "\"Battle Command\" in the strip";
}

// The target list after Attack, with the second enemy highlighted: its row is the lit one, and
// the help line names what the attack will hit.
TEST_F(BattleScreens, TheTargetListWithAHighlightedRow) {
  ASSERT_TRUE(RunUntilShown<Rpg::BattleCommandMenu>());
  Press(OrvInputAction::UISUBMIT);
  ASSERT_NE(Screen<Rpg::BattleCommandTarget>(), nullptr);
  Down();
  Rpg::SelectionMenuItem& rows = *Screen<Rpg::BattleCommandTarget>()->itemMenu;
  ASSERT_GE(rows.ButtonCount(), 2);
  ASSERT_EQ(Engine::EventSystem::current()->currentSelectedGameObject(), rows.GetButton(1));
  const Engine::Desktop::Pixels p = Picture("battle-targets");
  const auto first = Middle(p, OnScreen(*rows.GetButton(0)), 0.05f);
  const auto second = Middle(p, OnScreen(*rows.GetButton(1)), 0.05f);
  EXPECT_GT(second[0] + second[1] + second[2], first[0] + first[1] + first[2] + 30);
  EXPECT_GT(Lit(p, OnScreen(*rows.GetButton(1))), 40);
}

// A won battle's screen: its title in the middle, and each hero's EXP bar filled from its left.
TEST_F(BattleScreens, TheVictoryScreen) {
  for (int frame = 0; frame < 64 * 120 && !Screen<Rpg::BattleVictoryUI>(); ++frame) {
    if (Screen<Rpg::BattleCommandMenu>()) {
      Press(OrvInputAction::UISUBMIT);
      Press(OrvInputAction::UISUBMIT);
    }
    Run();
  }
  Rpg::BattleVictoryUI* victory = Screen<Rpg::BattleVictoryUI>();
  ASSERT_NE(victory, nullptr);
  Run(64);  // the bars fill
  const Engine::Desktop::Pixels p = Picture("battle-victory");
  const Engine::Rect panel = OnScreen(victory->gameObject());
  EXPECT_GT(Lit(p, {panel.x, panel.y + panel.height - 70.0f, panel.width, 70.0f}), 200) << "\"Victory!\"";
  EXPECT_GE(victory->selectionMenu->ButtonCount(), 2);
  const Engine::Rect bar = OnScreen(victory->expHuds[0]->expBar->gameObject());
  const auto start = p.At(static_cast<int>(bar.x + 2.0f), static_cast<int>(bar.y + bar.height * 0.5f));
  EXPECT_GT(start[2], 150) << "the EXP colour at the bar's start";
  EXPECT_GT(start[2], start[1] + 60);
}

}  // namespace

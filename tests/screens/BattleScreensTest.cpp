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

using namespace Orv;
using Common::OrvInputAction;

namespace {

// The developer's arena in a 1280 x 720 window, played by the menu actions. The world runs
// headless between pictures; a picture is one drawn frame. With VELLORA_SCREENSHOT_DIR set (as
// `make screenshots` does) each test writes its picture there.
class BattleScreens : public testing::Test {
 protected:
  static constexpr int kWidth = 1280, kHeight = 720;
  static constexpr float kFrame = 1.0f / 64.0f;

  Engine::World world;
  Common::RandomGenerator random{7};
  std::unique_ptr<Engine::Desktop::DesktopApp> app;
  Engine::ScriptedInput* input = nullptr;

  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Common::Tools::SetRandomSource(&random);
    world.System<Engine::Display>().SetResolution(kWidth, kHeight, Engine::FullScreenMode::Windowed);
    Content::RegisterContent(world);
    // The shipped data, read once for every test of the run.
    if (Engine::AssetDatabase::Main().Count() == 0)
      Engine::AssetDatabase::Main().LoadFolder(Engine::Application::ContentPath() / "data");
    ASSERT_TRUE(Content::ConfigureInput(world));
    app = std::make_unique<Engine::Desktop::DesktopApp>(world);
    std::string error;
    ASSERT_TRUE(app->Open(&error)) << "the screen tests need a display (tools/with-display.sh): " << error;
    auto& system = world.System<Engine::InputSystem>();
    input = &system.AddBackend<Engine::ScriptedInput>(system);
    ASSERT_NE(world.LoadSceneNow("BattleTest", Engine::LoadSceneMode::Single), nullptr);
    input->UseDevice(Engine::ControllerType::Keyboard);
  }
  void TearDown() override {
    app.reset();
    Common::Tools::SetRandomSource(nullptr);
  }

  void Run(int frames = 1) { Engine::Runner::RunFrames(world, frames, kFrame); }
  void Press(int action) {
    input->Press(action);
    Run(2);
  }
  void Down() {
    input->SetAxis(OrvInputAction::UIVERTICAL, -1.0f);
    Run();
    input->SetAxis(OrvInputAction::UIVERTICAL, 0.0f);
    Run();
  }
  template <class T>
  T* Screen() const {
    T* screen = world.FindObjectOfType<T>(true);
    return screen && screen->gameObject().activeInHierarchy() ? screen : nullptr;
  }
  template <class T>
  bool RunUntilShown(int cap = 64 * 60) {
    for (int i = 0; i < cap && !Screen<T>(); ++i) Run();
    return Screen<T>() != nullptr;
  }
  // Draws a frame and keeps its picture (written out when asked for).
  Engine::Desktop::Pixels Picture(const std::string& name) {
    EXPECT_TRUE(app->Frame(kFrame));
    if (const char* dir = std::getenv("VELLORA_SCREENSHOT_DIR")) {
      std::string error;
      EXPECT_TRUE(app->SaveScreenshot(std::filesystem::path(dir) / (name + ".png"), &error)) << error;
    }
    return app->ReadPixels();
  }
  Engine::Rect OnScreen(const Engine::GameObject& element) const {
    const auto* canvas = element.GetComponentInParent<Engine::Canvas>();
    return Engine::Desktop::CanvasSpace::For(*canvas, kWidth, kHeight).ToScreen(*element.GetComponent<Engine::RectTransform>());
  }
  // Pixels in the element's rectangle much brighter than its panel: text drawn on it.
  static int Lit(const Engine::Desktop::Pixels& p, const Engine::Rect& r) {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
        if (x >= 0 && y >= 0 && x < p.width && y < p.height && p.At(x, y)[0] > 170 && p.At(x, y)[1] > 170) ++n;
    return n;
  }
  static std::array<uint8_t, 3> Middle(const Engine::Desktop::Pixels& p, const Engine::Rect& r, float across = 0.5f) {
    return p.At(static_cast<int>(r.x + r.width * across), static_cast<int>(r.y + r.height * 0.5f));
  }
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

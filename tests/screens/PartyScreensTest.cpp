#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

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
#include "menus/common/HeroStatsUI.h"
#include "menus/common/InventoryMenuUI.h"
#include "menus/common/SelectionMenuItem.h"
#include "menus/party/PartyMenuEquipmentMenu.h"
#include "menus/party/PartyMenuTechMenu.h"
#include "menus/party/QuestMenuUI.h"
#include "menus/party/StatusMenuUI.h"

using namespace Orv;
using Common::OrvInputAction;

namespace {

// The party menu's screens in a 1280 x 720 window, opened from the test scene's list as the hub
// opens them and played by the menu actions. With VELLORA_SCREENSHOT_DIR set each test writes
// its picture there.
class PartyScreens : public testing::Test {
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
    if (Engine::AssetDatabase::Main().Count() == 0)
      Engine::AssetDatabase::Main().LoadFolder(Engine::Application::ContentPath() / "data");
    ASSERT_TRUE(Content::ConfigureInput(world));
    app = std::make_unique<Engine::Desktop::DesktopApp>(world);
    std::string error;
    ASSERT_TRUE(app->Open(&error)) << "the screen tests need a display (tools/with-display.sh): " << error;
    auto& system = world.System<Engine::InputSystem>();
    input = &system.AddBackend<Engine::ScriptedInput>(system);
    ASSERT_NE(world.LoadSceneNow("PartyMenuTest", Engine::LoadSceneMode::Single), nullptr);
    input->UseDevice(Engine::ControllerType::Keyboard);
    Run(4);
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
  void Down(int times = 1) {
    for (int i = 0; i < times; ++i) {
      input->SetAxis(OrvInputAction::UIVERTICAL, -1.0f);
      Run();
      input->SetAxis(OrvInputAction::UIVERTICAL, 0.0f);
      Run();
    }
  }
  // The hub's row `row`, confirmed.
  void Open(int row) {
    Down(row);
    Press(OrvInputAction::UISUBMIT);
    Run(8);
  }
  template <class T>
  T* Screen() const {
    T* screen = world.FindObjectOfType<T>(true);
    return screen && screen->gameObject().activeInHierarchy() ? screen : nullptr;
  }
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
  // Pixels in the rectangle much brighter than the panels: text drawn there.
  static int Lit(const Engine::Desktop::Pixels& p, const Engine::Rect& r) {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
        if (x >= 0 && y >= 0 && x < p.width && y < p.height && p.At(x, y)[0] > 170 && p.At(x, y)[1] > 170) ++n;
    return n;
  }
  // The colour near a row's right edge, where its back shows its state.
  static int Back(const Engine::Desktop::Pixels& p, const Engine::Rect& r) {
    const auto c = p.At(static_cast<int>(r.x + r.width * 0.95f), static_cast<int>(r.y + r.height * 0.5f));
    return c[0] + c[1] + c[2];
  }
};

// The items: the tab row over the rows, the first row highlighted and named.
TEST_F(PartyScreens, TheInventory) {
  Open(0);
  Rpg::InventoryMenuUI* tabs = Screen<Rpg::InventoryMenuUI>();
  ASSERT_NE(tabs, nullptr);
  Rpg::SelectionMenuItem& rows = *tabs->selectionMenuItem;
  ASSERT_GE(rows.ButtonCount(), 4);
  const Engine::Desktop::Pixels p = Picture("party-inventory");
  EXPECT_GT(Lit(p, OnScreen(*rows.GetButton(0))), 40) << "the first row's name";
  EXPECT_GT(Back(p, OnScreen(*rows.GetButton(0))), Back(p, OnScreen(*rows.GetButton(1))) + 30);
  EXPECT_GT(Lit(p, OnScreen(*tabs->categoryPanel)), 40) << "the tabs' labels";
}

// A hero's equipment: the places with their pieces, the stat sheet's two columns beside.
TEST_F(PartyScreens, TheEquipment) {
  Open(2);
  Press(OrvInputAction::UISUBMIT);
  Run(8);
  Rpg::PartyMenuEquipmentMenu* screen = Screen<Rpg::PartyMenuEquipmentMenu>();
  ASSERT_NE(screen, nullptr);
  const Engine::Desktop::Pixels p = Picture("party-equipment");
  EXPECT_GT(Lit(p, OnScreen(screen->buttonMainWeapon->gameObject())), 40) << "the weapon's name";
  const Engine::Rect sheet = OnScreen(screen->heroStats->statsTextFull->gameObject());
  // Labels at the sheet's left, values at its right, on the same rows.
  EXPECT_GT(Lit(p, {sheet.x, sheet.y, sheet.width * 0.3f, sheet.height}), 200);
  EXPECT_GT(Lit(p, {sheet.x + sheet.width * 0.7f, sheet.y, sheet.width * 0.3f, sheet.height}), 200);
}

// The tech tree: the first cell highlighted and reading its level, the points in the info panel.
TEST_F(PartyScreens, TheTechTree) {
  Open(3);
  Press(OrvInputAction::UISUBMIT);
  Run(8);
  Rpg::PartyMenuTechMenu* screen = Screen<Rpg::PartyMenuTechMenu>();
  ASSERT_NE(screen, nullptr);
  const Engine::Desktop::Pixels p = Picture("party-techtree");
  Rpg::TechTreeUI& tree = *screen->techTree;
  EXPECT_GT(Lit(p, OnScreen(tree.techButtons[0]->levelText->gameObject())), 10) << "\"0/3\"";
  EXPECT_GT(Back(p, OnScreen(tree.techButtons[0]->gameObject())), Back(p, OnScreen(tree.techButtons[1]->gameObject())) + 30);
  EXPECT_GT(Lit(p, OnScreen(tree.techInfoUI->techPointsText->gameObject())), 40);
}

// The statistics with the time played, then the bestiary with met and unmet enemies.
TEST_F(PartyScreens, TheStatusAndTheBestiary) {
  Open(4);
  Rpg::StatusMenuUI* status = Screen<Rpg::StatusMenuUI>();
  ASSERT_NE(status, nullptr);
  Engine::Desktop::Pixels p = Picture("party-status");
  const Engine::Rect text = OnScreen(status->statusText->gameObject());
  EXPECT_GT(Lit(p, text), 300) << "the time line and the counters";

  Press(OrvInputAction::UISUBMIT);
  Run(8);
  Rpg::BestiaryUI* bestiary = Screen<Rpg::BestiaryUI>();
  ASSERT_NE(bestiary, nullptr);
  ASSERT_GE(bestiary->menu->ButtonCount(), 3);
  p = Picture("party-bestiary");
  const int met = Lit(p, OnScreen(*bestiary->menu->GetButton(1)));
  const int unmet = Lit(p, OnScreen(*bestiary->menu->GetButton(2)));
  EXPECT_GT(met, 40);
  EXPECT_GT(met, unmet) << "an unmet enemy's row is dimmed";
  EXPECT_GT(Lit(p, OnScreen(bestiary->enemyDescText->gameObject())), 100) << "the met enemy's stats";
}

// The quest screen: the taken quest's row, title and task lines.
TEST_F(PartyScreens, TheQuests) {
  Open(5);
  Rpg::QuestMenuUI* screen = Screen<Rpg::QuestMenuUI>();
  ASSERT_NE(screen, nullptr);
  ASSERT_GE(screen->selectionMenuItem->ButtonCount(), 1);
  const Engine::Desktop::Pixels p = Picture("party-quests");
  EXPECT_GT(Lit(p, OnScreen(*screen->selectionMenuItem->GetButton(0))), 40);
  EXPECT_GT(Lit(p, OnScreen(screen->questTitle->gameObject())), 40);
  ASSERT_TRUE(screen->questTaskUIs[0]->gameObject().activeSelf());
  EXPECT_GT(Lit(p, OnScreen(screen->questTaskUIs[0]->gameObject())), 20);
}

}  // namespace

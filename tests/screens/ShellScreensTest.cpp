#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/save/Saver.h"
#include "app/screens/FieldHUDManager.h"
#include "app/screens/LoadUI.h"
#include "app/screens/MainMenuUI.h"
#include "app/screens/OptionsMenuUI.h"
#include "app/screens/SaveUI.h"
#include "app/screens/TitleMenuUI.h"
#include "app/startup/VelloraController.h"
#include "content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/Runner.h"
#include "engine/core/World.h"
#include "engine/desktop/CanvasRenderer.h"
#include "engine/desktop/DesktopApp.h"
#include "engine/display/Display.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/DateTime.h"
#include "framework/input/OrvInput.h"
#include "framework/menus/MultiMenuController.h"
#include "framework/scenes/SceneController.h"
#include "rpg/RpgController.h"
#include "tests/support/engine/core/EngineFixtures.h"

using namespace Orv;
using Common::OrvInputAction;

namespace {

// The game from its start in a 1280 x 720 window, played by the menu actions, on a data folder
// of its own. With VELLORA_SCREENSHOT_DIR set each test writes its pictures there.
class ShellScreens : public testing::Test {
 protected:
  static constexpr int kWidth = 1280, kHeight = 720;
  static constexpr float kFrame = 1.0f / 64.0f;

  Testing::TempFolder data;
  Engine::World world;
  std::unique_ptr<Engine::Desktop::DesktopApp> app;
  Engine::ScriptedInput* input = nullptr;

  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Engine::Application::SetPersistentDataPath(data.path());
    world.System<Common::LocalClock>().Set(Common::DateTime::FromLocal(2026, 12, 18, 15, 4, 5));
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
    input->UseDevice(Engine::ControllerType::Keyboard);
    ASSERT_NE(world.LoadSceneNow("MainScene", Engine::LoadSceneMode::Single), nullptr);
    ASSERT_TRUE(RunUntil([this] { return Title() && Top() == Title(); }));
  }
  void TearDown() override { app.reset(); }

  void Run(int frames = 1) { Engine::Runner::RunFrames(world, frames, kFrame); }
  bool RunUntil(const std::function<bool()>& done, int cap = 64 * 30) {
    for (int i = 0; i < cap && !done(); ++i) Run();
    return done();
  }
  void Press(int action) {
    input->Press(action);
    Run(2);
  }
  void Press(const char* action) {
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
  // The title's New Game, through the intro on to the town.
  void ToTown() {
    Press(OrvInputAction::UISUBMIT);
    ASSERT_TRUE(RunUntil([this] { return Loaded("Town") && Calm(); }));
    Run(8);
  }

  // Looked up in this world: between frames another world may be the current one.
  template <class T>
  T* Find() const {
    return world.FindObjectOfType<T>();
  }
  Common::IMultiMenu* Top() const {
    auto* menus = Find<Common::MultiMenuController>();
    return menus ? menus->TopMenu() : nullptr;
  }
  Vellora::TitleMenuUI* Title() const { return Find<Vellora::TitleMenuUI>(); }
  bool Loaded(const char* scene) const {
    auto* loader = Find<Common::SceneController>();
    return loader && loader->IsLoaded(scene);
  }
  bool Calm() const {
    const auto* game = Find<Rpg::RpgController>();
    return game && !game->inGlobalEvent && !game->inEvent;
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
  static int Brightness(const Engine::Desktop::Pixels& p, const Engine::Rect& r, float across) {
    const auto c = p.At(static_cast<int>(r.x + r.width * across), static_cast<int>(r.y + r.height * 0.5f));
    return c[0] + c[1] + c[2];
  }
  // Every row of a list drawn with its name, the highlighted one lighter than the next.
  void ExpectRows(const Engine::Desktop::Pixels& p, const Common::SelectionMenu& rows, int highlighted) {
    for (int i = 0; i < rows.ButtonCount(); ++i)
      EXPECT_GT(Lit(p, OnScreen(*rows.GetButton(i))), 40) << "row " << i << "'s name";
    const int other = highlighted + 1 < rows.ButtonCount() ? highlighted + 1 : highlighted - 1;
    EXPECT_GT(Brightness(p, OnScreen(*rows.GetButton(highlighted)), 0.95f),
              Brightness(p, OnScreen(*rows.GetButton(other)), 0.95f) + 30);
  }
};

// The title: the game's name over the rows, Credits and Quit in the corners.
TEST_F(ShellScreens, TheTitle) {
  const Engine::Desktop::Pixels p = Picture("title");
  Vellora::TitleMenuUI& title = *Title();
  ExpectRows(p, *title.menu, 0);
  EXPECT_GT(Lit(p, OnScreen(title.creditsButton->gameObject())), 40);
  EXPECT_GT(Lit(p, OnScreen(title.quitButton->gameObject())), 40);
  EXPECT_GT(Lit(p, {0.0f, kHeight - 220.0f, static_cast<float>(kWidth), 160.0f}), 500) << "the name";
}

// In the town: the field HUD with its buttons and hero panels, then the main menu over it.
TEST_F(ShellScreens, TheFieldHudAndTheMainMenu) {
  ToTown();
  auto* hud = world.FindObjectOfType<Vellora::FieldHUDManager>();
  ASSERT_NE(hud, nullptr);
  Engine::Desktop::Pixels p = Picture("field-hud");
  EXPECT_GT(Lit(p, OnScreen(hud->mainMenuButton->gameObject())), 40);
  ASSERT_TRUE(hud->playerHUDs[0]->gameObject().activeInHierarchy());
  EXPECT_GT(Lit(p, OnScreen(hud->playerHUDs[0]->nameText->gameObject())), 20) << "the leader's name";

  Press("Main Menu");
  auto* menu = Find<Vellora::MainMenuUI>();
  ASSERT_EQ(Top(), menu);
  p = Picture("main-menu");
  ExpectRows(p, *menu->menu, 0);
  EXPECT_FALSE(hud->mainMenuButton->gameObject().activeInHierarchy()) << "the HUD hides under a menu";
}

// The save screen after a save into the first manual slot, and the load screen from the title.
TEST_F(ShellScreens, TheSaveAndLoadScreens) {
  ToTown();
  Press("Main Menu");
  Press(OrvInputAction::UISUBMIT);
  auto* save = Find<Vellora::SaveUI>();
  ASSERT_EQ(Top(), save);
  Press(OrvInputAction::UISUBMIT);
  Engine::Desktop::Pixels p = Picture("save-screen");
  const auto& slots = save->m_SaveSlots->saveSlots;
  EXPECT_GT(Lit(p, OnScreen(slots[2]->infoText1->gameObject())), 40) << "the new save's date";
  EXPECT_GT(Lit(p, OnScreen(slots[5]->fileNameText->gameObject())), 20) << "an empty slot's label";
  EXPECT_TRUE(slots[2]->portraits[0]->gameObject().activeInHierarchy());

  Press("UICancel");
  Down();
  Press(OrvInputAction::UISUBMIT);
  auto* load = Find<Vellora::LoadUI>();
  ASSERT_EQ(Top(), load);
  p = Picture("load-screen");
  EXPECT_GT(Lit(p, OnScreen(load->m_SaveSlots->saveSlots[0]->infoText1->gameObject())), 40) << "the autosave";
}

// The settings hub and its audio screen with the four steppers.
TEST_F(ShellScreens, TheSettings) {
  Down(2);
  Press(OrvInputAction::UISUBMIT);
  auto* hub = Find<Vellora::OptionsMenuUI>();
  ASSERT_EQ(Top(), hub);
  Engine::Desktop::Pixels p = Picture("options");
  ExpectRows(p, *hub->menu, 0);
  Press(OrvInputAction::UISUBMIT);
  ASSERT_EQ(Top(), hub->optionsAudioMenuUI.Get());
  p = Picture("options-audio");
  auto& audio = *hub->optionsAudioMenuUI;
  for (auto* stepper : {audio.musicStepper.Get(), audio.voiceStepper.Get()}) {
    EXPECT_GT(Lit(p, OnScreen(stepper->labelText->gameObject())), 40);
    EXPECT_GT(Lit(p, OnScreen(stepper->valueText->gameObject())), 20);
  }
}

}  // namespace

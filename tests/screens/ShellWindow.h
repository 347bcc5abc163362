#pragma once
#include <gtest/gtest.h>

#include "app/save/Saver.h"
#include "app/screens/FieldHUDManager.h"
#include "app/screens/LoadUI.h"
#include "app/screens/MainMenuUI.h"
#include "app/screens/OptionsMenuUI.h"
#include "app/screens/SaveUI.h"
#include "app/screens/TitleMenuUI.h"
#include "app/startup/VelloraController.h"
#include "framework/core/DateTime.h"
#include "framework/menus/MultiMenuController.h"
#include "framework/scenes/SceneController.h"
#include "rpg/RpgController.h"
#include "tests/screens/SceneScreens.h"
#include "tests/support/engine/core/EngineFixtures.h"
#include "world/cutscene/DialogUI.h"

namespace Orv::Testing {

// The game from its start in the screen tests' window, played by the menu actions, on a data
// folder of its own.
class ShellWindow : public GameWindow {
 protected:
  TempFolder data;

  void SetUp() override {
    Engine::Application::SetPersistentDataPath(data.path());
    world.System<Common::LocalClock>().Set(Common::DateTime::FromLocal(2026, 12, 18, 15, 4, 5));
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    input->UseDevice(Engine::ControllerType::Keyboard);
    ASSERT_NE(world.LoadSceneNow("MainScene", Engine::LoadSceneMode::Single), nullptr);
    ASSERT_TRUE(RunUntil([this] { return Title() && Top() == Title(); }));
  }

  // The title's New Game, its story read in the dialogue box on to the town.
  void ToTown() {
    Press(Common::OrvInputAction::UISUBMIT);
    ASSERT_TRUE(RunUntil([this] {
      if (const auto* box = Find<Cutscene::DialogUI>(); box && box->isEnabled) Press(Common::OrvInputAction::UISUBMIT);
      return Loaded("Town") && Calm();
    }));
    Run(8);
  }
  // The title's New Game, up to the story's first page typed out whole (four seconds on).
  Cutscene::DialogUI* ToIntro() {
    Press(Common::OrvInputAction::UISUBMIT);
    const bool open = RunUntil([this] {
      const auto* box = Find<Cutscene::DialogUI>();
      return box && box->isEnabled;
    });
    Run(64 * 4);
    return open ? Find<Cutscene::DialogUI>() : nullptr;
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

  // Every row of a list drawn with its name, the highlighted one lighter than the next.
  void ExpectRows(const Engine::Desktop::Pixels& p, const Common::SelectionMenu& rows, int highlighted) {
    for (int i = 0; i < rows.ButtonCount(); ++i)
      EXPECT_GT(Lit(p, OnScreen(*rows.GetButton(i))), 40) << "row " << i << "'s name";
    const int other = highlighted + 1 < rows.ButtonCount() ? highlighted + 1 : highlighted - 1;
    EXPECT_GT(Brightness(Middle(p, OnScreen(*rows.GetButton(highlighted)), 0.95f)),
              Brightness(Middle(p, OnScreen(*rows.GetButton(other)), 0.95f)) + 30);
  }
};

}  // namespace Orv::Testing

// A run recorded in the window with the pointer picking, as `vellora --record` runs it there: a
// click on the title's New Game kept by its object's place, and the recording replayed in a
// window of its own, where the live pointer counts for nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/screens/TitleMenuUI.h"
#include "app/startup/PlayRecording.h"
#include "engine/desktop/SdlInput.h"
#include "engine/input/InputRecording.h"
#include "engine/ui/RichText.h"
#include "framework/core/DateTime.h"
#include "framework/menus/MultiMenuController.h"
#include "framework/scenes/SceneController.h"
#include "framework/widgets/OrvButton.h"
#include "tests/screens/SceneScreens.h"
#include "tests/support/engine/core/EngineFixtures.h"

using namespace Orv;

namespace {

class WindowRecording : public Testing::GameWindow {
 protected:
  // Small and plain: these frames are many, and what is drawn is not looked at.
  static constexpr WindowOptions kSmall{.width = 640, .height = 360, .quality = 0};
  static inline const Common::DateTime kStart = Common::DateTime::FromLocal(2026, 12, 18, 15, 4, 5);
  Testing::TempFolder recorded, replayed;

  // A pointer event at a window point counted from the bottom left, through the window's queue.
  static void Push(Engine::Desktop::DesktopApp& window, Engine::WindowInput::Kind kind, Engine::Vector2 at) {
    ASSERT_TRUE(window.Input().PushPointer(kind, at));
  }
  // The window the run is recorded in, over a data folder of its own, the clock set.
  void OpenRecordingWindow() {
    Engine::Application::SetPersistentDataPath(recorded.path());
    world.System<Common::LocalClock>().Set(kStart);
    ASSERT_NO_FATAL_FAILURE(OpenWindow(kSmall));
  }
  // The recording window closed, and a new world made as the recorded one was, over a second
  // data folder holding the recording's files.
  void PrepareReplay(Engine::World& again, const Engine::InputRecording& recording) {
    app.reset();
    Engine::Application::SetPersistentDataPath(replayed.path());
    std::string error;
    ASSERT_TRUE(Vellora::PlayRecording::LayOut(recording, replayed.path(), &error)) << error;
    Content::RegisterContent(again);
    ASSERT_TRUE(Content::ConfigureInput(again));
    again.System<Engine::Display>().SetResolution(kSmall.width, kSmall.height, Engine::FullScreenMode::Windowed);
    again.System<Engine::Display>().SetQualityLevel(kSmall.quality);
    again.System<Common::LocalClock>().Set(kStart);
  }
  static bool Loaded(Engine::World& in, const char* scene) {
    auto* loader = in.FindObjectOfType<Common::SceneController>();
    return loader && loader->IsLoaded(scene);
  }
};

TEST_F(WindowRecording, AClickRecordedInTheWindowReplaysThere) {
  ASSERT_NO_FATAL_FAILURE(OpenRecordingWindow());
  Engine::InputRecording recording;
  Engine::Vector2 centre;
  int64_t clickedAt = 0;
  {
    Vellora::RecordedPlay play(world, recorded.path(), 5, "title");
    ASSERT_NE(world.LoadSceneNow("MainScene", Engine::LoadSceneMode::Single), nullptr);
    auto titleUp = [&] {
      auto* menus = world.FindObjectOfType<Common::MultiMenuController>();
      auto* title = world.FindObjectOfType<Vellora::TitleMenuUI>();
      return title && menus && menus->TopMenu() == title;
    };
    for (int i = 0; i < 64 * 10 && !titleUp(); ++i) ASSERT_TRUE(app->Frame(kFrame));
    ASSERT_TRUE(titleUp());
    Frames(16);
    Engine::GameObject* row = nullptr;
    for (auto* button : world.FindObjectsOfType<Common::OrvButton>())
      if (button->mainText && Engine::RichText::Strip(button->mainText->text) == "New Game") row = &button->gameObject();
    ASSERT_NE(row, nullptr) << "the title's New Game";
    const Engine::Rect r = OnScreen(*row);
    centre = {r.x + r.width / 2, r.y + r.height / 2};
    clickedAt = play.FramesDone();
    Push(*app, Engine::WindowInput::Kind::PointerOver, centre);
    Push(*app, Engine::WindowInput::Kind::PointerDown, centre);
    Frames(1);
    Push(*app, Engine::WindowInput::Kind::PointerUp, centre);
    bool begun = false;
    for (int i = 0; i < 64 * 10 && !begun; ++i) {
      ASSERT_TRUE(app->Frame(kFrame));
      begun = Loaded(world, "Intro");
    }
    ASSERT_TRUE(begun) << "the click on New Game began a new game";
    Frames(8);
    recording = play.Finish();
  }
  const bool clicked = std::ranges::any_of(recording.runs, [](const Engine::RecordedRun& run) {
    return std::ranges::any_of(run.frame.window, [](const Engine::RecordedWindowInput& in) {
      return in.kind == Engine::WindowInput::Kind::PointerUp && !in.target.empty();
    });
  });
  EXPECT_TRUE(clicked) << "the release is kept with the place of the object it landed on";
  EXPECT_TRUE(recording.asks.empty()) << "the new game came by the click";

  // Replayed in a window of its own, the same size; a live click on New Game before the recorded
  // one changes nothing.
  Engine::World again;
  ASSERT_NO_FATAL_FAILURE(PrepareReplay(again, recording));
  Engine::Desktop::DesktopApp window(again);
  std::string error;
  ASSERT_TRUE(window.Open(&error)) << error;
  Vellora::ReplayedPlay play(again, recording, replayed.path());
  ASSERT_NE(again.LoadSceneNow("MainScene", Engine::LoadSceneMode::Single), nullptr);
  // Frame by frame as the window's run steps a replay, without its pacing.
  while (const auto seconds = play.BeforeFrame()) {
    if (play.FramesDone() == clickedAt - 8) {
      Push(window, Engine::WindowInput::Kind::PointerOver, centre);
      Push(window, Engine::WindowInput::Kind::PointerDown, centre);
      Push(window, Engine::WindowInput::Kind::PointerUp, centre);
    }
    ASSERT_TRUE(window.Frame(*seconds));
  }
  EXPECT_EQ(play.FramesDone(), recording.FrameCount());
  EXPECT_EQ(play.Verdict(), "");
  EXPECT_TRUE(Loaded(again, "Intro"));
}

// The same recording replayed headless, as `vellora --replay FILE --headless` does, goes as the
// window went.
TEST_F(WindowRecording, AWindowedRecordingReplaysHeadless) {
  ASSERT_NO_FATAL_FAILURE(OpenRecordingWindow());
  Engine::InputRecording recording;
  {
    Vellora::RecordedPlay play(world, recorded.path(), 5, "title");
    ASSERT_NE(world.LoadSceneNow("MainScene", Engine::LoadSceneMode::Single), nullptr);
    Frames(64 * 3);
    recording = play.Finish();
  }
  Engine::World again;
  ASSERT_NO_FATAL_FAILURE(PrepareReplay(again, recording));
  Vellora::ReplayedPlay play(again, recording, replayed.path());
  ASSERT_NE(again.LoadSceneNow("MainScene", Engine::LoadSceneMode::Single), nullptr);
  play.RunHeadless();
  EXPECT_EQ(play.Verdict(), "");
}

}  // namespace

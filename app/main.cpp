#include <chrono>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>

#include "app/startup/PlayRecording.h"
#include "app/startup/RunOptions.h"
#include "app/store/SupportStore.h"
#include "content/Content.h"
#include "content/Media.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/Files.h"
#include "engine/core/Runner.h"
#include "engine/desktop/DesktopApp.h"
#include "engine/desktop/SdlInput.h"
#include "framework/core/Services.h"

using namespace Orv::Engine;
namespace fs = std::filesystem;

namespace {
// A replay runs in a data folder of its own, so that it never writes over the player's saves:
// the one --data-dir names, which must be empty, or a new temporary one, removed at the end.
struct ReplayFolder {
  fs::path path;
  bool made = false;
  ~ReplayFolder() {
    std::error_code ec;
    if (made) fs::remove_all(path, ec);
  }
  bool Prepare(bool given, std::string* error) {
    std::error_code ec;
    if (given) {
      path = Application::PersistentDataPath();
      if (fs::exists(path, ec) && !fs::is_empty(path, ec)) {
        *error = "a replay runs in an empty data folder, and '" + path.string() + "' is not";
        return false;
      }
      return true;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
      path = fs::temp_directory_path(ec) / ("vellora-replay-" + std::to_string(::getpid()) + "-" + std::to_string(attempt));
      if (fs::create_directory(path, ec)) {
        made = true;
        Application::SetPersistentDataPath(path);
        return true;
      }
    }
    *error = "no temporary data folder could be made for the replay";
    return false;
  }
};
}  // namespace

int main(int argc, char** argv) {
  std::string error;
  Orv::Vellora::RunOptions options;
  if (!Application::ParseFolderOptions(argc, argv, &error) ||
      !Orv::Vellora::RunOptions::Parse(argc, argv, options, &error)) {
    std::cerr << "vellora: " << error << '\n';
    return 2;
  }

  InputRecording replayed;
  ReplayFolder replayFolder;
  if (!options.replay.empty()) {
    try {
      const std::string text = Files::ReadRegular(options.replay, std::size_t{1} << 30);
      if (!InputRecording::Read(text, replayed, &error)) error = "'" + options.replay + "' " + error;
    } catch (const std::exception& e) {
      error = std::string("the recording cannot be read: ") + e.what();
    }
    if (error.empty() && replayFolder.Prepare(options.dataDirGiven, &error))
      Orv::Vellora::PlayRecording::LayOut(replayed, replayFolder.path, &error);
    if (!error.empty()) {
      std::cerr << "vellora: " << error << '\n';
      return 2;
    }
  }

  // A second game on the same data folder may run, but must not write over the first one's saves.
  std::string lockError;
  if (!Application::ClaimPersistentData(&lockError))
    std::cerr << "vellora: " << lockError << "; this game will not save\n";

  World world;
  Orv::Content::RegisterContent(world);
  const auto mediaProblems = Orv::Content::LoadGameData(AssetDatabase::Main(), Application::ContentPath());
  Orv::Content::ConfigureInput(world);
  // The support store lives for the whole run, over every scene load.
  Orv::Vellora::SupportStore store(options.store == "sandbox" ? Orv::Vellora::MakeSandboxService()
                                                              : Orv::Vellora::MakeOfflineService());
  auto storeProvided = Orv::Common::Services::Of(world).Provide<Orv::Vellora::SupportStore>(store);

  // The window opens before the scene is built, so that the scene meets the real screen size.
  Desktop::DesktopApp app(world);
  bool windowed = false;
  if (!options.headless) {
    windowed = app.Open(&error);
    if (!windowed) std::cout << "vellora: " << error << "; running headless\n";
  }
  // The pointer picks in a recorded or replayed run too: a recording keeps each click by the place
  // of the object it landed on, and a replay puts the recorded ones back in place of the live
  // pointer's.
  std::unique_ptr<Orv::Vellora::RecordedPlay> recording;
  std::unique_ptr<Orv::Vellora::ReplayedPlay> replay;
  if (!options.record.empty()) {
    const uint64_t seed = options.seed ? *options.seed : (uint64_t{std::random_device{}()} << 32) ^ std::random_device{}();
    recording = std::make_unique<Orv::Vellora::RecordedPlay>(world, Application::PersistentDataPath(), seed, options.start);
  }
  if (!options.replay.empty()) replay = std::make_unique<Orv::Vellora::ReplayedPlay>(world, replayed, replayFolder.path);
  Scene* main = world.LoadSceneNow(options.scene, LoadSceneMode::Single);
  if (!main) return 1;

  // The end of a recorded or replayed run: the recording written, the replay judged.
  auto finish = [&]() -> int {
    if (recording) {
      const InputRecording& done = recording->Finish();
      try {
        Files::ReplaceDurably(options.record, done.Write());
      } catch (const std::exception& e) {
        std::cerr << "vellora: the recording '" << options.record << "' was not written: " << e.what() << '\n';
        return 1;
      }
      std::cout << "vellora: recorded " << done.FrameCount() << " frames into " << options.record << '\n';
    }
    if (replay) {
      const std::string verdict = replay->Verdict();
      if (!verdict.empty()) {
        std::cerr << "vellora: " << options.replay << ": " << verdict << '\n';
        return 1;
      }
      std::cout << "vellora: replayed " << replay->FramesDone() << " frames as recorded\n";
    }
    return 0;
  };

  if (windowed) {
    Desktop::DesktopOptions run;
    if (options.secondsGiven || !options.screenshot.empty()) run.seconds = options.seconds;
    run.screenshot = options.screenshot;
    if (recording)
      run.nextFrame = [&](float measured) -> std::optional<float> {
        recording->BeforeFrame();
        return measured;
      };
    // The replay keeps to its recorded pace, sped up or slowed down by --speed.
    auto due = std::chrono::steady_clock::now();
    if (replay)
      run.nextFrame = [&](float) -> std::optional<float> {
        const auto seconds = replay->BeforeFrame();
        if (seconds) {
          due += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(*seconds / options.speed));
          std::this_thread::sleep_until(due);
        }
        return seconds;
      };
    app.Run(run);
    const int result = finish();
    // A screenshot asked for and not written fails the run (the reason is in the log).
    return app.ScreenshotError().empty() ? result : 1;
  }
  int frames = 0;
  if (replay) {
    replay->RunHeadless();
    frames = static_cast<int>(replay->FramesDone());
  } else if (recording) {
    // Frames of the headless length, each after the recording's start has had its look.
    for (const int count = static_cast<int>(std::ceil(options.seconds / Runner::kFrame));
         frames < count && !world.QuitRequested(); ++frames) {
      recording->BeforeFrame();
      world.Step(Runner::kFrame);
    }
  } else {
    frames = Runner::RunSeconds(world, options.seconds);
  }
  // The scene running now: a scene change may have replaced the one the run started with.
  std::cout << "Vellora " << Application::Version() << " (headless)\n"
            << "scene: " << (world.ActiveScene() ? world.ActiveScene()->name() : "none") << ", " << world.Objects().size()
            << " objects\n"
            << "data assets: " << AssetDatabase::Main().Count() << " loaded, "
            << AssetDatabase::Main().Errors().size() + mediaProblems.size() << " problems\n"
            << "ran " << frames << " frames, " << world.GameTime() << " s of game time\n";
  if (!options.screenshot.empty()) {
    std::cerr << "vellora: no screenshot without a window\n";
    return 1;
  }
  return finish();
}

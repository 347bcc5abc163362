#include <iostream>
#include <string>

#include "app/startup/RunOptions.h"
#include "app/store/SupportStore.h"
#include "content/Content.h"
#include "content/Media.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/Runner.h"
#include "engine/desktop/DesktopApp.h"
#include "framework/core/Services.h"

using namespace Orv::Engine;

int main(int argc, char** argv) {
  std::string error;
  Orv::Vellora::RunOptions options;
  if (!Application::ParseFolderOptions(argc, argv, &error) ||
      !Orv::Vellora::RunOptions::Parse(argc, argv, options, &error)) {
    std::cerr << "vellora: " << error << '\n';
    return 2;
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
  Scene* main = world.LoadSceneNow(options.scene, LoadSceneMode::Single);
  if (!main) return 1;

  if (windowed) {
    Desktop::DesktopOptions run;
    if (options.secondsGiven || !options.screenshot.empty()) run.seconds = options.seconds;
    run.screenshot = options.screenshot;
    app.Run(run);
    // A screenshot asked for and not written fails the run (the reason is in the log).
    return app.ScreenshotError().empty() ? 0 : 1;
  }
  int frames = Runner::RunSeconds(world, options.seconds);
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
  return 0;
}

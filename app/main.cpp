#include <iostream>
#include <string>

#include "app/RunOptions.h"
#include "content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/Runner.h"

using namespace Orv::Engine;

int main(int argc, char** argv) {
  std::string error;
  Orv::Vellora::RunOptions options;
  if (!Application::ParseFolderOptions(argc, argv, &error) ||
      !Orv::Vellora::RunOptions::Parse(argc, argv, options, &error)) {
    std::cerr << "vellora: " << error << '\n';
    return 2;
  }

  World world;
  Orv::Content::RegisterContent(world);
  AssetDatabase::Main().LoadFolder(Application::ContentPath() / "data");
  Scene* main = world.LoadSceneNow("MainScene", LoadSceneMode::Single);
  if (!main) return 1;

  int frames = Runner::RunSeconds(world, options.seconds);
  std::cout << "Vellora " << Application::Version() << " (headless)\n"
            << "scene: " << main->name() << ", " << world.Objects().size() << " objects\n"
            << "data assets: " << AssetDatabase::Main().Count() << " loaded, "
            << AssetDatabase::Main().Errors().size() << " problems\n"
            << "ran " << frames << " frames, " << world.GameTime() << " s of game time\n";
  return 0;
}

#include <iostream>
#include <string>
#include <string_view>

#include "content/Content.h"
#include "engine/Application.h"
#include "engine/Assets.h"
#include "engine/Runner.h"

using namespace Orv::Engine;

int main(int argc, char** argv) {
  std::string error;
  if (!Application::ParseFolderOptions(argc, argv, &error)) {
    std::cerr << "vellora: " << error << '\n';
    return 2;
  }
  float seconds = 5.0f;
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == "--seconds" && i + 1 < argc) seconds = std::stof(argv[++i]);

  World world;
  Orv::Content::RegisterContent(world);
  AssetDatabase::Main().LoadFolder(Application::ContentPath() / "data");
  Scene* main = world.LoadSceneNow("MainScene", LoadSceneMode::Single);
  if (!main) return 1;

  int frames = Runner::RunSeconds(world, seconds);
  std::cout << "Vellora " << Application::Version() << " (headless)\n"
            << "scene: " << main->name() << ", " << world.Objects().size() << " objects\n"
            << "data assets: " << AssetDatabase::Main().Count() << " loaded, "
            << AssetDatabase::Main().Errors().size() << " problems\n"
            << "ran " << frames << " frames, " << world.GameTime() << " s of game time\n";
  return 0;
}

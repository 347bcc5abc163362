// The settings file: whatever "settings.txt" holds, start-up goes on with every member in range
// and leaves a sound file behind that a second start reads unchanged.
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Record.h"
#include "engine/core/World.h"
#include "framework/game/GameOptions.h"
#include "framework/game/SaveHelper.h"
#include "tests/fuzz/FuzzTarget.h"

using namespace Orv;
using Orv::Fuzz::Check;

// Writes the input as the settings file, loads it, then compares the settings in use with the file
// on disk and with a second load. The order matters: the file is read back after the first load,
// which may have replaced it, and the second load starts from that same file.
ORV_FUZZ_TARGET(settings) {
  Engine::World world;
  auto& options = Engine::GameObject::Create("Options").AddComponent<Common::GameOptions>();
  auto file = Engine::Application::PersistentDataPath() / options.settingFileName;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(input.data(), static_cast<std::streamsize>(input.size()));

  options.LoadGameSettings();
  Common::GameOptionsData loaded = options.data;
  // Clamping works on a copy, so loaded stays as it was for the comparisons below.
  Check(Common::GameOptionsData(loaded).ClampToRange(options.Limits()).empty(), "a member stays out of range");

  Common::GameOptionsData reread;
  // The false turns exceptions off: text that does not parse gives a discarded value, which the
  // next check catches.
  auto json = Engine::Json::parse(Common::SaveHelper::ReadTextFile(file), nullptr, false);
  Check(!json.is_discarded() && Engine::FromJson(json, reread).empty(), "the file left behind is not sound");
  Check(reread == loaded, "the file left behind differs from the settings in use");

  options.LoadGameSettings();
  Check(options.data == loaded, "a second start reads other settings");
}

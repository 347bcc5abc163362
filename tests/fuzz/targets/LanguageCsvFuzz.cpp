// Text files of the localization (Localization/<name>.csv): the input is the file.
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/text/Loc.h"
#include "tests/fuzz/FuzzTarget.h"

using namespace Orv;
using Orv::Fuzz::Check;

// Stores the input as Menus.csv in a content folder under the scratch folder, then loads it once
// as English and once as French and checks the keys. The content path outlives the body, so the
// old one is put back at the end.
ORV_FUZZ_TARGET(language_csv) {
  const auto content = Engine::Application::ContentPath();
  Engine::Application::SetContentPath(Fuzz::ScratchFolder() / "content");
  auto file = Engine::Application::ContentPath() / "Localization" / "Menus.csv";
  std::filesystem::create_directories(file.parent_path());
  // The stream is a temporary: it closes, and so flushes, at the end of this statement, before
  // LoadFile reads the file.
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(input.data(), static_cast<std::streamsize>(input.size()));

  Engine::World world;
  auto& loc = Engine::GameObject::Create("Controllers").AddComponent<Common::Loc>();
  for (const char* language : {"English", "French"}) {
    loc.locTableValues.clear();
    if (std::string_view(language) != Common::Loc::Language()) (void)Common::Loc::SetLanguage(language);
    (void)loc.LoadFile("Menus");
    for (const auto& [key, text] : loc.locTableValues) Check(key.starts_with("Menus."), "a key lost its file name");
  }
  Engine::Application::SetContentPath(content);
}

// Language tables: load a table document, switch to each language it names and read its texts.
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/text/Loc.h"
#include "framework/text/LocalizedText.h"
#include "tests/fuzz/FuzzTarget.h"

using namespace Orv;
using Orv::Fuzz::Check;

ORV_FUZZ_TARGET(language_table) {
  Engine::World world;
  Common::Loc::RegisterTypes();
  Engine::AssetDatabase db;
  db.LoadText(input, "fuzz.json");
  auto& loc = Engine::GameObject::Create("Controllers").AddComponent<Common::Loc>();
  loc.locTables = db.All<Common::LocTable>();
  for (const auto* table : loc.locTables) {
    auto error = Common::Loc::SetLanguage(table->langName);
    if (!error) Check(Common::Loc::Language() == table->langName, "a loaded language is not current");
    for (const auto& row : table->locValues) {
      if (!row.key) continue;
      std::string text = Common::Loc::Get(*row.key);
      Check(!text.empty() || row.key->empty(), "a text reads as nothing");
      (void)Common::LocalizedText(*row.key, "default").Value();
    }
  }
  // English reads the default texts, whatever a table of that name holds (one that fails to
  // load leaves the language as it was).
  if (!Common::Loc::SetLanguage(std::string(Common::Loc::kEnglish)))
    Check(Common::LocalizedText("key", "default").Value() == "default", "English does not read the default");
}

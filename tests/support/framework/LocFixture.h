#pragma once
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/text/Loc.h"
#include "framework/text/TextTable.h"

namespace Orv::Testing {

// A world whose Loc knows the language tables of one asset document (read by the real loader).
class LocWorld {
 public:
  explicit LocWorld(std::string_view tablesJson = R"({"assets": []})") {
    Common::Loc::RegisterTypes();
    db.LoadText(tablesJson, "tables.json");
    db.ResolveReferences();
    loc = &Engine::GameObject::Create("Loc").AddComponent<Common::Loc>();
    loc->locTables = db.All<Common::LocTable>();
  }

  Engine::World world;
  Engine::AssetDatabase db;
  Common::Loc* loc = nullptr;
};

// The field names of a text table by key, to see which keys several fields share.
inline std::map<std::string, std::set<std::string>> FieldsByKey(std::span<const Common::TextTableEntry> entries) {
  std::map<std::string, std::set<std::string>> out;
  for (const auto& e : entries) out[e.text->key].insert(e.field);
  return out;
}

}  // namespace Orv::Testing

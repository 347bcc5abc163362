#pragma once
#include <string_view>

#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "framework/Loc.h"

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

}  // namespace Orv::Testing

#pragma once
#include "content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/World.h"

namespace Orv::Testing {

// Registers the content in `world` and reads the shipped data into the main asset database once
// for the whole run. Every content test that needs the shipped data comes through here, so none
// finds it half read by another or reads a file a second time (a name taken twice is an error of
// the database, seen by every later test).
inline void UseShippedContent(Engine::World& world) {
  Content::RegisterContent(world);
  [[maybe_unused]] static const bool loaded = [] {
    Engine::AssetDatabase::Main().LoadFolder(Engine::Application::ContentPath() / "data");
    return true;
  }();
}

}  // namespace Orv::Testing

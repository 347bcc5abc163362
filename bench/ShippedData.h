#pragma once

#include "engine/core/Application.h"
#include "engine/core/Assets.h"

namespace Orv::Bench {

// The shipped data in the main database, read once per process: scenes look their assets up there.
inline Engine::AssetDatabase& ShippedData() {
  auto& db = Engine::AssetDatabase::Main();
  if (db.Count() == 0) db.LoadFolder(Engine::Application::ContentPath() / "data");
  return db;
}

}  // namespace Orv::Bench

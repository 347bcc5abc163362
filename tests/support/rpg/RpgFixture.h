/*
 * Gives each test a fresh world filled from asset files. The constructor loads the content folder,
 * then builds one object whose components take their data from the assets named "values",
 * "options" and "registry"; a missing one throws there, before SetUp runs. SetUp then stops the
 * test if loading reported errors. Derived fixtures can add their own components to the same
 * object.
 */
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/core/Tags.h"
#include "rpg/data/RpgDatabase.h"
#include "rpg/data/RpgOptions.h"
#include "rpg/data/RpgTypes.h"
#include "rpg/data/RpgValues.h"
#include "rpg/services/RpgServices.h"
#include "tests/support/rpg/FakeLevelRoot.h"

namespace Orv::Testing {

// The RPG test content set (tests/rpg/testdata) in its own asset database, and a world whose
// "Controllers" object carries the registry, the tuning values and the options made from it.
class RpgFixture : public ::testing::Test {
 public:
  static std::filesystem::path TestDataDir() {
    return std::filesystem::path(ORV_TESTS_DIR) / "rpg" / "testdata";
  }

  RpgFixture() {
    Rpg::RegisterRpgTypes();
    assets.LoadFolder(TestDataDir());
    controllers = &Engine::GameObject::Create("Controllers");
    values = &controllers->AddComponent<Rpg::RpgValues>();
    values->Set(Asset<Rpg::RpgValuesAsset>("values").values);
    options = &controllers->AddComponent<Rpg::RpgOptions>();
    options->Set(Asset<Rpg::RpgOptionsAsset>("options").options);
    database = &controllers->AddComponent<Rpg::RpgDatabase>();
    // Linked by address, so the registry stays owned by the asset database.
    database->db = &Asset<Rpg::RpgDatabaseHolder>("registry");
  }

  // The check sits here because a fatal assertion cannot be used in a constructor. The message is
  // evaluated only on failure, so front() never meets an empty list.
  void SetUp() override { ASSERT_TRUE(assets.Errors().empty()) << assets.Errors().front(); }

  template <class T>
  const T& Asset(const std::string& name) const {
    const T* asset = assets.Get<T>(name);
    if (!asset) throw std::runtime_error("test content has no " + name);
    return *asset;
  }
  const Rpg::Item& ItemAsset(const std::string& name) const { return Asset<Rpg::Item>(name); }

  // A level root at `floorLevel` on a "RootLevel" object.
  FakeLevelRoot& MakeLevelRoot(int32_t floorLevel) {
    auto& root = Engine::GameObject::Create("Root");
    root.SetTag(Common::Tags::rootLevel);
    auto& level = root.AddComponent<FakeLevelRoot>();
    // Read again at each GetFloorLevel call, so setting it after the component was added still
    // counts.
    level.floorLevel = floorLevel;
    return level;
  }

  Engine::World world;
  Engine::AssetDatabase assets;
  Engine::GameObject* controllers = nullptr;
  Rpg::RpgValues* values = nullptr;
  Rpg::RpgOptions* options = nullptr;
  Rpg::RpgDatabase* database = nullptr;
};

}  // namespace Orv::Testing

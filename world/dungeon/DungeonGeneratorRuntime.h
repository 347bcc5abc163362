#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "world/dungeon/DungeonData.h"
#include "world/dungeon/DungeonGenerator.h"
#include "world/dungeon/DungeonTroops.h"

namespace Orv::Engine {
class Label;
}

namespace Orv::Rpg {

// The component on a dungeon floor's root that owns the floor's seed and builds the floor when
// the level activates. The seed is kept in the world-state store's temporary numbers under
// `dungeonName`, so leaving and re-entering the floor rebuilds the same floor until a game is
// loaded or the game goes back to the title; a floor marked `generateSeedOnStart` gets a fresh
// seed on every visit, and its visited rooms are forgotten.
class DungeonGeneratorRuntime : public Engine::Component, public IDungeonGeneratorCreator {
 public:
  static constexpr int32_t kNoSeed = -1;
  static constexpr float kMaxRandomSeed = 999999.0f;

  Engine::AssetRef<DungeonData> dungeonData;
  std::string dungeonName;  // the seed's key; the settings' name when left empty
  int32_t seed = kNoSeed;   // the seed in use; any other value set by the scene is used as it is
  bool generateSeedOnStart = false;
  std::unique_ptr<DungeonGenerator> dungeonGenerator;  // the generator of the last Generate

  void Awake() override;
  void Start() override;

  // Builds the floor with a new generator. False (with the reason in the log) when the floor
  // could not be built; nothing of it is then in the scene.
  bool Generate();
  // What the last Generate built; empty or nullptr before it and after a failure.
  const std::vector<Engine::Handle<RoomSection>>& GetRooms() const;
  Engine::GameObject* GetStartRoom() const;
  Engine::GameObject* GetEndRoom() const;

  // ---- IDungeonGeneratorCreator ----
  // A live copy of the template, named exactly like it, in the active scene.
  Engine::GameObject* CreateRoom(const std::string& piece) override;
  // The seed in use, else the stored one, else a fresh one (stored).
  int32_t GetSeed() override;
  // A fresh random seed (never one of the valid seeds), stored under `dungeonName`; the name
  // given is not used.
  int32_t GenerateNewSeed(const std::string& name) override;

  // Picks a fresh seed (one of the valid seeds when the settings list any) and stores it.
  void GenerateSeed();

 private:
  void Store();
};

// A label of a floor's interface that shows the place name of the scene holding it.
class DungeonNameDisplay : public Engine::Component {
 public:
  Engine::Handle<Engine::Label> dungeonText;

  DungeonNameDisplay() { DoesNotStep(); }
  void OnEnable() override;
};

}  // namespace Orv::Rpg

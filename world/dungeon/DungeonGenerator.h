#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/core/RandomSource.h"
#include "world/dungeon/Dungeon.h"
#include "world/dungeon/DungeonData.h"
#include "world/dungeon/RoomSection.h"

namespace Orv::Rpg {

// What builds a floor's pieces and hands out its seeds (the floor's root component at run time,
// a double in tests).
class IDungeonGeneratorCreator {
 public:
  virtual ~IDungeonGeneratorCreator() = default;
  // A live copy of the piece template `piece`, or nullptr when there is no such template.
  virtual Engine::GameObject* CreateRoom(const std::string& piece) = 0;
  // The seed for the next maze attempt.
  virtual int32_t GetSeed() = 0;
  // Replaces the seed after a failed attempt and answers the new one.
  virtual int32_t GenerateNewSeed(const std::string& dungeonName) = 0;
};

// Turns a floor's maze into its scene: one room piece per cell, picked from the tileset by the
// cell's gates and turned to fit, a cover per cell with the pieces of its south and west sides,
// and a ring of blanks around the grid. Failed maze attempts are retried with new seeds.
//
// The pieces are picked by the generator's own random numbers, seeded once with the seed of the
// maze attempt that worked, so a floor rebuilt from its stored seed gets the same pieces too.
class DungeonGenerator {
 public:
  static constexpr const char* SPECIAL = "_Special";
  static constexpr const char* START = "_Start";
  static constexpr const char* END = "_End";
  static constexpr int32_t kMaxAttempts = 100;

  // Builds the floor in the active scene. False, after an error in the log and with nothing left
  // in the scene, when the settings can never make a maze (DungeonData::Problems) or lack pieces
  // the floor needs (both before any attempt), no attempt of kMaxAttempts made a maze, or a piece
  // could not be made or has no room section.
  bool Generate(const DungeonData& dungeonData, IDungeonGeneratorCreator& creator);

  // One room section per cell, x outer from 0, y inner from 0; empty after a failure.
  const std::vector<Engine::Handle<RoomSection>>& GetRooms() const { return m_rooms; }
  Engine::GameObject* GetStartRoom() const { return m_startRoom.Get(); }
  Engine::GameObject* GetEndRoom() const { return m_endRoom.Get(); }
  // The maze of the last Generate; it lives as long as the generator, so the rooms' cells keep
  // their neighbours.
  const Dungeon& dungeon() const { return m_dungeon; }
  // The reason the last Generate failed; empty after a success.
  const std::string& error() const { return m_error; }

 private:
  void CreateGeometry(Engine::GameObject& root);
  Engine::GameObject& CreateRoom(const DungeonCell& cell, Engine::Vector3 pos);
  Engine::GameObject& CreateRoomOpen3(const DungeonCell& cell, std::optional<float>& yaw);
  Engine::GameObject& CreateRoomOpen4(const DungeonCell& cell, std::optional<float>& yaw);
  Engine::GameObject& CreateCover(const DungeonCell& cell, Engine::Vector3 pos, Engine::Transform& covers);
  Engine::GameObject& CreateBlank(Engine::Vector3 pos, Engine::Transform& parent);
  Engine::GameObject& CreateBlank(Engine::Vector3 pos, Engine::Vector3 localScale, Engine::Transform& parent);
  const std::string& PieceRand(const std::vector<std::string>& list);
  Engine::GameObject& Make(const std::string& piece);
  void SetupRoomSection(RoomSection& roomSection, const std::shared_ptr<DungeonCell>& cell);

  const DungeonData* m_dungeonData = nullptr;
  IDungeonGeneratorCreator* m_creator = nullptr;
  Dungeon m_dungeon;
  std::vector<Engine::Handle<RoomSection>> m_rooms;
  Engine::Handle<Engine::GameObject> m_startRoom;
  Engine::Handle<Engine::GameObject> m_endRoom;
  Common::RandomGenerator m_random{0};
  std::string m_error;
};

}  // namespace Orv::Rpg

#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/core/Assets.h"
#include "rpg/items/LootSlot.h"

namespace Orv::Content {

constexpr int kCaveFloors = 25;
constexpr int kTowerFloors = 6;

// The scene name of cave floor `floor` (from 1): "EvilCave_3".
std::string CaveFloorScene(int floor);
// The scene name of tower floor `floor` (from 1): "EvilTower_2".
std::string TowerFloorScene(int floor);

// Every scene built as a generated floor: the cave's and the tower's floors, the castle and the
// side areas, each with settings and content of its own name.
const std::vector<std::string>& FloorScenes();

// What a built floor's end room reads from the floor's root: where its exit leads and the
// bosses that stand before it.
class CaveFloor : public Engine::Component {
 public:
  std::string exitScene;
  std::string exitSpawn = "Default";
  std::string secretExitScene;
  std::vector<std::string> endBosses;  // enemy templates
  std::vector<Engine::AssetRef<Rpg::LootTableData>> chests;  // one per special room, in order
  std::vector<std::string> questDestinations;              // in the first special room
  std::vector<std::string> optionalBosses;                 // in the first special room, behind their signs
  CaveFloor() { DoesNotStep(); }
};

// On a floor's special-room piece: when the room is built it places the floor's chest for this
// room (by the room's place among the special rooms) and, in the first one, the destination
// triggers the floor's quests look for and the floor's optional bosses, each shown once the
// bestiary has it beaten, else its sign.
class FloorShrine : public Engine::Component {
 public:
  void Start() override;
};

// On a floor's end piece: when the room is built it points the exit volume (its child "Exit")
// at the floor's next scene and places the floor's end bosses between the gate and the exit,
// which stays shut while one of them stands. A floor with a secret exit leads there instead
// when the exit opens with the party's bestiary complete.
class FloorEnd : public Engine::Component {
 public:
  Engine::Handle<Engine::GameObject> exit;
  std::vector<Engine::Handle<Engine::GameObject>> bosses;

  void Start() override;
  void Update() override;
  bool ExitOpen() const;

 private:
  void PointExit(Engine::GameObject& door) const;

  bool m_guarded = false;
};

// Registers every scene of `FloorScenes()`: a level root with the floor's generator (its shipped
// settings, "EvilCave_<n>"), its troops by room budget, level, music and exit
// ("EvilCave_<n>Content"). The enemy templates are registered with the first floor built.
void RegisterFloors(Engine::World& world);

}  // namespace Orv::Content

#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Orv::Common {
class GameVariables;
}

namespace Orv::Rpg {

class EnemyUnitInfo;
class MapUnlocks;

// The story's progress: the chapter flags "CH1" to "CH6" in the world-state store and the
// destinations, floors and exploring areas they open in the party's map unlocks. Flags and
// unlocks only grow here.
namespace ChapterProgress {

inline constexpr const char* kCave = "EvilCave";
inline constexpr const char* kTower = "EvilTower";

// The floor's scene name: the dungeon, "_" and the floor number ("EvilCave_12").
std::string FloorScene(const std::string& dungeon, int32_t floor);

// Reaching `floor` of `dungeon`: the cave sets "CH1" and, by the deepest floor reached, opens
// the exploring areas and the later chapters ("Cave" and "Fishing" from floor 3, "Ruins" and
// "CH2" from 6, "Grass" and "CH3" from 11, "Tunnel" and "CH4" from 16, "Lava" and "CH5" from
// 21); the tower sets "CH6"; with "CH6" set (now or before) the "EvilTower" destination opens.
// Does not unlock the floor itself.
void UnlockSomeDungeons(const std::string& dungeon, int32_t floor, Common::GameVariables& flags, MapUnlocks& unlocks);

// Entering a floor: the floor is unlocked, then the chapter rules above.
void RegisterFloor(const std::string& dungeon, int32_t floor, Common::GameVariables& flags, MapUnlocks& unlocks);

// Arriving on the world map: "CH6" opens the tower and its first floor, "CH1" the fishing area.
void RegisterMaps(const Common::GameVariables& flags, MapUnlocks& unlocks);

// The highest of "CH6" down to "CH2" that `hasFlag` answers, as its number; 1 when none is set
// ("CH1" is not asked).
int32_t HighestChapter(const std::function<bool(const std::string&)>& hasFlag);

}  // namespace ChapterProgress

// On each dungeon floor's root: records the floor and the chapter it reaches before the floor's
// first frame. Without a running party or world-state store it does nothing.
class RegisterDungeonFloor : public Engine::Component {
 public:
  std::string dungeon = ChapterProgress::kCave;
  int32_t floor = 1;

  void Start() override;
  // The chapter rules for this floor (without unlocking the floor itself).
  void UnlockSomeDungeons();
};

// On the world map: grants the destinations that the chapter flags open, before its first frame.
class RegisterMaps : public Engine::Component {
 public:
  void Start() override;
};

// A rematch boss: shown when the party's bestiary has it killed before, else its sign stands in
// its place. A respawnable boss's temporary victory flag is cleared first, so it stands again;
// the boss is placed inactive, so that it starts only after that.
class OptionalBoss : public Engine::Component {
 public:
  Engine::Handle<EnemyUnitInfo> boss;
  Engine::Handle<Engine::GameObject> sign;

  void Start() override;
};

}  // namespace Orv::Rpg

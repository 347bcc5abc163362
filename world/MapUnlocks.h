#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Orv::Rpg {

// One visited room of a dungeon floor: its maze cell.
struct MiniMapUnlockPoint {
  int32_t x = 0;
  int32_t y = 0;
};

// The visited rooms of one dungeon floor.
struct MiniMapUnlock {
  std::vector<MiniMapUnlockPoint> mapUnlockPoints;
};

// The party's record of where it may travel, a sibling component of the party: unlocked
// world-map destinations ("Town", "EvilCave"), unlocked dungeon floors ("EvilCave_3"),
// destinations that offer free exploring, destinations the world map has still to announce, and
// per floor the rooms the party has walked into. Every id is a scene name and is compared exactly.
//
// The five lists are what a save keeps (in unlock order, without duplicates); the visited rooms
// are never saved, so they are forgotten when a game is loaded or the party is made anew.
class MapUnlocks : public Engine::Component {
 public:
  std::vector<std::string> maps;         // unlocked destinations
  std::vector<std::string> duns;         // unlocked dungeon floors
  std::vector<std::string> explores;     // destinations whose floor menu offers exploring
  std::vector<std::string> newMaps;      // unlocked and not announced yet
  std::vector<std::string> newMapsDone;  // announced once, never again
  std::map<std::string, MiniMapUnlock> miniMapUnlocks;  // floor scene name -> visited rooms

  MapUnlocks() { DoesNotStep(); }

  // ---- Queries ----
  bool IsMapUnlocked(const std::string& id) const;
  bool IsDunUnlocked(const std::string& id) const;
  bool CanExplore(const std::string& id) const;
  bool IsNewMap(const std::string& id) const;
  bool IsNewMapDone(const std::string& id) const;
  // Whether the party has walked into room (x, y) of the floor `scene`.
  bool GetDunUnlock(const std::string& scene, int32_t x, int32_t y) const;

  // ---- Changes (an empty id changes nothing) ----
  // Appends a new destination to `maps`, and queues it in `newMaps` unless it was announced
  // before.
  void UnlockMap(const std::string& id);
  void UnlockDun(const std::string& id);
  // Unlocks the destination and marks it for exploring.
  void UnlockExplore(const std::string& id);
  // The destination has been announced: it leaves `newMaps` and joins `newMapsDone`, even when it
  // was never unlocked.
  void ClearNewMap(const std::string& id);
  // Records room (x, y) of the floor `scene` as visited, once.
  void UnlockDungeonRoom(const std::string& scene, int32_t x, int32_t y);
  // Forgets every visited room of the floor `scene`.
  void ClearDunUnlock(const std::string& scene);
};

}  // namespace Orv::Rpg

/*
 * Keeps the party's travel unlocks as lists of unique ids, plus the visited rooms of each dungeon
 * floor. A new destination goes into `maps` and waits in `newMaps` until ClearNewMap moves it to
 * `newMapsDone`, which stops it from being queued again. The lists are public, so their uniqueness
 * holds only while changes go through these methods.
 */
#include "world/MapUnlocks.h"

#include <algorithm>

namespace Orv::Rpg {

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// Appends `id` unless it is listed already; true when it was appended.
bool AddOnce(std::vector<std::string>& list, const std::string& id) {
  if (Contains(list, id)) return false;
  list.push_back(id);
  return true;
}

}  // namespace

bool MapUnlocks::IsMapUnlocked(const std::string& id) const { return Contains(maps, id); }
bool MapUnlocks::IsDunUnlocked(const std::string& id) const { return Contains(duns, id); }
bool MapUnlocks::CanExplore(const std::string& id) const { return Contains(explores, id); }
bool MapUnlocks::IsNewMap(const std::string& id) const { return Contains(newMaps, id); }
bool MapUnlocks::IsNewMapDone(const std::string& id) const { return Contains(newMapsDone, id); }

bool MapUnlocks::GetDunUnlock(const std::string& scene, int32_t x, int32_t y) const {
  // Uses find rather than operator[], so asking about an unvisited floor adds no entry.
  const auto it = miniMapUnlocks.find(scene);
  if (it == miniMapUnlocks.end()) return false;
  const auto& points = it->second.mapUnlockPoints;
  return std::any_of(points.begin(), points.end(), [&](const MiniMapUnlockPoint& p) { return p.x == x && p.y == y; });
}

void MapUnlocks::UnlockMap(const std::string& id) {
  // A destination already in `maps` stops here, so a repeated unlock cannot queue a second
  // announcement.
  if (id.empty() || !AddOnce(maps, id)) return;
  // ClearNewMap may have run before the unlock; such a destination is unlocked without being
  // queued.
  if (!IsNewMapDone(id)) AddOnce(newMaps, id);
}

void MapUnlocks::UnlockDun(const std::string& id) {
  if (!id.empty()) AddOnce(duns, id);
}

void MapUnlocks::UnlockExplore(const std::string& id) {
  if (id.empty()) return;
  // Runs even if exploring is already open, so an id in `explores` is also in `maps`.
  UnlockMap(id);
  AddOnce(explores, id);
}

void MapUnlocks::ClearNewMap(const std::string& id) {
  if (id.empty()) return;
  AddOnce(newMapsDone, id);
  std::erase(newMaps, id);
}

void MapUnlocks::UnlockDungeonRoom(const std::string& scene, int32_t x, int32_t y) {
  if (GetDunUnlock(scene, x, y)) return;
  // operator[] creates the floor's entry on its first room.
  miniMapUnlocks[scene].mapUnlockPoints.push_back({x, y});
}

void MapUnlocks::ClearDunUnlock(const std::string& scene) { miniMapUnlocks.erase(scene); }

}  // namespace Orv::Rpg

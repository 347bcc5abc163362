#pragma once
#include <array>
#include <cstdint>

namespace Orv::Rpg {

class Dungeon;

// A side of a cell. Moving north lowers y, south raises y, east raises x, west lowers x.
enum class CellDirection : int32_t { north = 0, south = 1, east = 2, west = 3 };

inline constexpr std::array<CellDirection, 4> kCellDirections{CellDirection::north, CellDirection::south,
                                                              CellDirection::east, CellDirection::west};

// North and south, east and west.
CellDirection OppositeDirection(CellDirection dir);

// One square of a floor's grid: which sides open into the neighbouring cell (its gates), how far
// the walk that reached it had come, and whether it is a special room or part of a large room.
//
// The maze keeps its cells as shared objects, so a room built on a cell may keep it. The cell's
// link to its maze is cut when the maze drops its grid (a new attempt, or the maze's end); a cut
// cell still reads its own fields, has no neighbours, counts as an edge on every side and is
// neither the start nor the end.
class DungeonCell {
 public:
  DungeonCell(const Dungeon* dungeon, int32_t x, int32_t y) : x(x), y(y), m_dungeon(dungeon) {}
  DungeonCell(const DungeonCell&) = delete;
  DungeonCell& operator=(const DungeonCell&) = delete;

  int32_t sRoomId = -1;  // index into the settings' special rooms, else -1
  float score = 0.0f;    // the opening cell's score + 1; 0 for the start and end cells
  int32_t x = 0;
  int32_t y = 0;
  bool northOpen = false;
  bool westOpen = false;
  bool eastOpen = false;
  bool southOpen = false;
  int32_t largeRoomID = -1;  // the large room holding the cell, else -1

  // The maze the cell belongs to; nullptr once it was let go.
  const Dungeon* dungeon() const { return m_dungeon; }

  bool IsVisited() const { return northOpen || westOpen || eastOpen || southOpen; }
  // The start, the end or a special room.
  bool IsReservedRoom() const { return IsStartCell() || IsEndCell() || IsSpecialCell(); }
  bool IsStartCell() const;
  bool IsEndCell() const;
  bool IsSpecialCell() const { return sRoomId != -1; }
  bool IsLargeRoom() const { return largeRoomID != -1; }
  bool IsSameLargeRoom(const DungeonCell* other) const {
    return other && largeRoomID != -1 && other->largeRoomID == largeRoomID;
  }
  int32_t GetNumOpen() const { return int32_t{northOpen} + westOpen + eastOpen + southOpen; }

  // On the grid's border on that side, so without a neighbour there.
  bool IsEdge(CellDirection dir) const { return GetNeighbor(dir) == nullptr; }
  bool IsEdgeCell() const;
  // The adjacent cell, nullptr beyond the grid. The pointer lives as long as the maze's grid.
  DungeonCell* GetNeighbor(CellDirection dir) const;
  // `distance` steps on, stopping at nullptr.
  DungeonCell* GetNeighbor(CellDirection dir, int32_t distance) const;
  // The same cell, or adjacent along one axis.
  bool IsCellNeighbor(const DungeonCell* other) const;

  bool IsOpenRoomTo(CellDirection dir) const;
  void OpenGateOn(CellDirection dir);
  // Opens the side facing `dir` (the neighbour's half of a connection opened toward it).
  void OpenOppositeGateOn(CellDirection dir) { OpenGateOn(OppositeDirection(dir)); }

 private:
  friend class Dungeon;
  const Dungeon* m_dungeon;
};

}  // namespace Orv::Rpg

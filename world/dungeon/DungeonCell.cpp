/*
 * Answers where a cell lies and which sides are open, and opens its gates. Positions are resolved
 * through the owning Dungeon, with y growing to the south. Once the dungeon lets go of the cell,
 * neighbor lookups give nullptr and the start and end tests give false, while the gates stay
 * readable.
 */
#include "world/dungeon/DungeonCell.h"

#include <cstdlib>

#include "world/dungeon/Dungeon.h"

namespace Orv::Rpg {

CellDirection OppositeDirection(CellDirection dir) {
  switch (dir) {
    case CellDirection::north: return CellDirection::south;
    case CellDirection::south: return CellDirection::north;
    case CellDirection::east: return CellDirection::west;
    case CellDirection::west: return CellDirection::east;
  }
  return dir;
}

bool DungeonCell::IsStartCell() const { return m_dungeon && m_dungeon->startCell() == this; }
// Follows the dungeon's current choice, so the answer can change while the maze is being made and
// a provisional end is replaced.
bool DungeonCell::IsEndCell() const { return m_dungeon && m_dungeon->endCell() == this; }

// A cell without a dungeon counts as an edge cell.
bool DungeonCell::IsEdgeCell() const {
  return !m_dungeon || x == 0 || y == 0 || x == m_dungeon->Width() - 1 || y == m_dungeon->Height() - 1;
}

DungeonCell* DungeonCell::GetNeighbor(CellDirection dir) const {
  if (!m_dungeon) return nullptr;
  switch (dir) {
    case CellDirection::north: return m_dungeon->GetCell(x, y - 1);
    case CellDirection::south: return m_dungeon->GetCell(x, y + 1);
    case CellDirection::east: return m_dungeon->GetCell(x + 1, y);
    case CellDirection::west: return m_dungeon->GetCell(x - 1, y);
  }
  return nullptr;
}

// A distance of 0 or less gives the cell itself, and leaving the grid stops the loop with nullptr.
// From (2, 3), two steps east give (4, 3), or nullptr in a grid 4 wide.
DungeonCell* DungeonCell::GetNeighbor(CellDirection dir, int32_t distance) const {
  const DungeonCell* cell = this;
  for (int32_t i = 0; i < distance && cell; ++i) cell = cell->GetNeighbor(dir);
  return const_cast<DungeonCell*>(cell);
}

// True for the cell itself and the four cells beside it, whether or not a gate joins them: (3, 4)
// matches (3, 5) but not (4, 5). Widening to 64 bits before subtracting rules out overflow.
bool DungeonCell::IsCellNeighbor(const DungeonCell* other) const {
  if (!other) return false;
  const int64_t dx = std::llabs(int64_t{other->x} - x);
  const int64_t dy = std::llabs(int64_t{other->y} - y);
  return (dx == 0 && dy <= 1) || (dy == 0 && dx <= 1);
}

bool DungeonCell::IsOpenRoomTo(CellDirection dir) const {
  switch (dir) {
    case CellDirection::north: return northOpen;
    case CellDirection::south: return southOpen;
    case CellDirection::east: return eastOpen;
    case CellDirection::west: return westOpen;
  }
  return false;
}

// Changes this side only; the caller must open the neighbor's matching gate too.
void DungeonCell::OpenGateOn(CellDirection dir) {
  switch (dir) {
    case CellDirection::north: northOpen = true; break;
    case CellDirection::south: southOpen = true; break;
    case CellDirection::east: eastOpen = true; break;
    case CellDirection::west: westOpen = true; break;
  }
}

}  // namespace Orv::Rpg

#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/RandomSource.h"
#include "world/dungeon/DungeonCell.h"
#include "world/dungeon/DungeonData.h"

namespace Orv::Rpg {

// The maze of one dungeon floor: from the floor settings and a seed it decides which cells are
// used, which sides of each open into the next cell, where the start and the end are, which
// cells are special rooms and which groups merge into large rooms.
//
// Every choice comes from the maze's own generator, seeded per attempt, in a fixed order, so a
// seed always gives the same maze; the game's global random source is never touched. One object
// serves every attempt of a floor: each `Generate` starts over on a fresh grid.
//
// A successful attempt guarantees: the start and the end are different cells with one gate each,
// every special room has one gate, gates are open on both sides of a wall, every cell with a gate
// is reachable from the start, and large rooms are 2 x 2, 3 x 2, 2 x 3 or 3 x 3 blocks of
// unreserved cells whose inner walls are all open, named by their top-left cell.
class Dungeon {
 public:
  Dungeon();
  ~Dungeon();
  Dungeon(const Dungeon&) = delete;
  Dungeon& operator=(const Dungeon&) = delete;

  // One attempt. True when the maze is complete; false when it could not be made, after the
  // warning "Error Generating Dungeon <asset> <seed>: <reason>" in the log. The settings are
  // copied; the asset itself is never changed.
  bool Generate(const DungeonData& dungeonData, int32_t seed);

  // ---- The last attempt ----
  // True only after a successful Generate. After a failure the grid stays as far as it got,
  // for inspection; it is not a floor.
  bool IsComplete() const { return m_complete; }
  // The attempt's own copy of the settings (numRooms at most width x height).
  const DungeonData& dungeonData() const { return m_dungeonData; }
  int32_t seed() const { return m_seed; }
  // The working start and end positions (a random one is resolved during the attempt).
  CellPosition startPos() const { return m_startPos; }
  CellPosition endPos() const { return m_endPos; }
  int32_t Width() const { return m_width; }
  int32_t Height() const { return m_height; }
  // Every cell, x outer from 0, y inner from 0 (the cell (x, y) is at x * Height() + y).
  const std::vector<std::shared_ptr<DungeonCell>>& cells() const { return m_cells; }
  // nullptr outside the grid.
  DungeonCell* GetCell(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return nullptr;
    return m_cells[static_cast<size_t>(x) * static_cast<size_t>(m_height) + static_cast<size_t>(y)].get();
  }
  DungeonCell* startCell() const { return m_startCell; }
  DungeonCell* endCell() const { return m_endCell; }
  // How many numbers the attempt drew from its generator.
  uint64_t DrawCount() const { return m_drawCount; }

 private:
  friend struct DungeonTestAccess;

  // An integer in [min, max); Next(a, a) still draws and gives a. Next(0, 100) is a whole percent.
  int32_t Next(int32_t min, int32_t max);
  std::array<CellDirection, 4> ShuffledDirection();
  std::array<CellPosition, 4> ShuffledPosition();
  int32_t GetRoomRandomRange(int32_t max);
  DungeonCell* ChooseRoom(CellPosition pos);

  void InitCells();
  void ReleaseCells();
  void GenerateMaze();
  bool ValidDir(const DungeonCell* cell, CellDirection dir) const;
  DungeonCell* TraverseToDir(DungeonCell* cell, CellDirection dir);
  DungeonCell* TryCurrDir(DungeonCell* cell, CellDirection dir);
  DungeonCell* TryRandDir(DungeonCell* cell);
  DungeonCell* TryDir(DungeonCell* cell, CellDirection dir);
  DungeonCell* JumpCell();
  bool AnyCellCanWalk() const;
  bool TryEndCell(DungeonCell* end, CellDirection dir);
  DungeonCell* ChooseNewEndCell();
  DungeonCell* TryPotentialEndCellByPos(const std::vector<DungeonCell*>& list, CellDirection dir);
  DungeonCell* TryPotentialEndCell(DungeonCell* cell, CellDirection dir);
  void CreateSpecialRoom(int32_t index);
  DungeonCell* GetEmptyNeighbor(const DungeonCell* cell, CellDirection dir) const;

  void ManageOpeness();
  void CreateLargeRooms(DungeonCell* cell, int32_t id);
  static bool IsValidLargeRoom(const DungeonCell* cell);

  DungeonData m_dungeonData;
  std::vector<std::shared_ptr<DungeonCell>> m_cells;
  int32_t m_width = 0;
  int32_t m_height = 0;
  DungeonCell* m_startCell = nullptr;
  DungeonCell* m_endCell = nullptr;
  CellPosition m_startPos = CellPosition::north;
  CellPosition m_endPos = CellPosition::north;
  Common::RandomGenerator m_random{0};
  int32_t m_seed = 0;
  uint64_t m_drawCount = 0;
  bool m_complete = false;
};

}  // namespace Orv::Rpg

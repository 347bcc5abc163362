#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "world/dungeon/Dungeon.h"

namespace Orv::Rpg {

// Reaches the steps of one attempt, for tests that build a grid by hand.
struct DungeonTestAccess {
  // A fresh grid for `data` (copied), seeded with `seed`, with no start or end yet.
  static void Init(Dungeon& d, const DungeonData& data, int32_t seed = 0) {
    d.m_dungeonData = data;
    d.m_random.Seed(static_cast<uint32_t>(seed));
    d.m_drawCount = 0;
    d.m_startPos = data.startPos;
    d.m_endPos = data.endPos;
    d.InitCells();
  }
  static void SetStart(Dungeon& d, int32_t x, int32_t y) { d.m_startCell = d.GetCell(x, y); }
  static void SetEnd(Dungeon& d, int32_t x, int32_t y) { d.m_endCell = d.GetCell(x, y); }
  // Opens the wall between (x, y) and its neighbour on `dir`, on both sides.
  static void Open(Dungeon& d, int32_t x, int32_t y, CellDirection dir) {
    DungeonCell* cell = d.GetCell(x, y);
    cell->OpenGateOn(dir);
    cell->GetNeighbor(dir)->OpenOppositeGateOn(dir);
  }
  static int32_t Next(Dungeon& d, int32_t min, int32_t max) { return d.Next(min, max); }
  static std::array<CellDirection, 4> ShuffledDirection(Dungeon& d) { return d.ShuffledDirection(); }
  static bool ValidDir(const Dungeon& d, int32_t x, int32_t y, CellDirection dir) {
    return d.ValidDir(d.GetCell(x, y), dir);
  }
  static DungeonCell* JumpCell(Dungeon& d) { return d.JumpCell(); }
  static DungeonCell* TryDir(Dungeon& d, int32_t x, int32_t y, CellDirection dir) {
    return d.TryDir(d.GetCell(x, y), dir);
  }
  static DungeonCell* ChooseNewEndCell(Dungeon& d) { return d.ChooseNewEndCell(); }
  static void ManageOpeness(Dungeon& d) { d.ManageOpeness(); }
};

namespace Testing {

// The grid as text, one character per cell between walls ('-' and '|', a gap where a gate is
// open, drawn from the north and west side of each cell): 'S' start, 'E' end, '0'.. special
// rooms, 'a'.. large rooms in order of first appearance, '.' other walked cells, ' ' unused.
std::string MazeText(const Dungeon& dungeon);

// What breaks the promises of a finished maze (one gate at the start, the end and every special
// room, start and end apart, gates open on both sides, every walked cell reachable from the
// start, special rooms one further than their parent, large rooms of the four block shapes);
// empty when the maze is sound.
std::vector<std::string> MazeProblems(const Dungeon& dungeon);

}  // namespace Testing
}  // namespace Orv::Rpg

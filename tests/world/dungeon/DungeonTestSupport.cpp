/*
 * Draws a dungeon as text and lists the ways its structure breaks the maze rules, so a test can
 * compare whole maps or expect an empty list. The text drawing shows each shared wall from one
 * side only, while the checker compares both sides. The checker makes one pass over the cells for
 * gates and special rooms, gathering large rooms on the way, then floods from the start and
 * measures each gathered block. Both keep their working state in locals, so they can be called in
 * either order.
 */
#include "tests/world/dungeon/DungeonTestSupport.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>

namespace Orv::Rpg::Testing {

namespace {

std::string Where(const DungeonCell& c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

}  // namespace

std::string MazeText(const Dungeon& dungeon) {
  std::map<int32_t, char> largeRooms;
  // Letters follow the order in which rooms first appear in the cell list, not their ids. The size
  // is read before the new entry is inserted, so the first room gets 'a'; a 27th would get 'a'
  // again.
  for (const auto& cell : dungeon.cells())
    if (cell->IsLargeRoom() && !largeRooms.count(cell->largeRoomID))
      largeRooms[cell->largeRoomID] = static_cast<char>('a' + largeRooms.size() % 26);
  const auto symbol = [&](const DungeonCell& c) {
    // Start and end win over every other mark, and a special room wins over a large one, so an
    // overlap does not show in the text.
    if (&c == dungeon.startCell()) return 'S';
    if (&c == dungeon.endCell()) return 'E';
    if (c.IsSpecialCell()) return c.sRoomId < 10 ? static_cast<char>('0' + c.sRoomId) : '*';
    if (c.IsLargeRoom()) return largeRooms[c.largeRoomID];
    return c.IsVisited() ? '.' : ' ';
  };
  std::string out;
  for (int32_t y = 0; y < dungeon.Height(); ++y) {
    // A cell draws only its north and west walls; the last column and last row add the outer east
    // and south ones. A 5 x 4 grid gives 2 * 4 + 1 = 9 lines of 11 characters.
    for (int32_t x = 0; x < dungeon.Width(); ++x) out += dungeon.GetCell(x, y)->northOpen ? "+ " : "+-";
    out += "+\n";
    for (int32_t x = 0; x < dungeon.Width(); ++x) {
      const DungeonCell& c = *dungeon.GetCell(x, y);
      out += c.westOpen ? ' ' : '|';
      out += symbol(c);
    }
    out += dungeon.GetCell(dungeon.Width() - 1, y)->eastOpen ? " \n" : "|\n";
  }
  for (int32_t x = 0; x < dungeon.Width(); ++x)
    out += dungeon.GetCell(x, dungeon.Height() - 1)->southOpen ? "+ " : "+-";
  out += "+\n";
  return out;
}

std::vector<std::string> MazeProblems(const Dungeon& dungeon) {
  std::vector<std::string> out;
  const DungeonCell* start = dungeon.startCell();
  const DungeonCell* end = dungeon.endCell();
  if (!start || !end) return {"no start or no end"};
  if (start == end) out.push_back("the start is the end");
  if (start->GetNumOpen() != 1) out.push_back("the start has " + std::to_string(start->GetNumOpen()) + " gates");
  if (end->GetNumOpen() != 1) out.push_back("the end has " + std::to_string(end->GetNumOpen()) + " gates");

  std::vector<int32_t> specialSeen(dungeon.dungeonData().specialRooms.size(), 0);
  std::map<int32_t, std::vector<const DungeonCell*>> largeRooms;
  for (const auto& cell : dungeon.cells()) {
    const DungeonCell& c = *cell;
    for (const CellDirection dir : kCellDirections) {
      if (!c.IsOpenRoomTo(dir)) continue;
      const DungeonCell* n = c.GetNeighbor(dir);
      if (!n) out.push_back(Where(c) + " opens out of the grid");
      else if (!n->IsOpenRoomTo(OppositeDirection(dir))) out.push_back(Where(c) + " opens into a closed side of " + Where(*n));
    }
    if (c.IsSpecialCell()) {
      // An id outside the settings' list would index past the counters, so it is reported and the
      // cell's remaining checks are skipped.
      if (c.sRoomId < 0 || static_cast<size_t>(c.sRoomId) >= specialSeen.size()) {
        out.push_back(Where(c) + " has special room id " + std::to_string(c.sRoomId));
        continue;
      }
      ++specialSeen[static_cast<size_t>(c.sRoomId)];
      if (c.GetNumOpen() != 1) {
        out.push_back("special room " + Where(c) + " has " + std::to_string(c.GetNumOpen()) + " gates");
      } else {
        // With exactly one gate, the neighbour behind it is the parent: a parent score of 3
        // requires exactly 4 here.
        for (const CellDirection dir : kCellDirections)
          if (c.IsOpenRoomTo(dir) && c.GetNeighbor(dir) && c.score != c.GetNeighbor(dir)->score + 1.0f)
            out.push_back("special room " + Where(c) + " is not one further than its parent");
      }
    }
    if (c.IsLargeRoom()) largeRooms[c.largeRoomID].push_back(&c);
  }
  for (size_t i = 0; i < specialSeen.size(); ++i)
    if (specialSeen[i] != 1) out.push_back("special room " + std::to_string(i) + " appears " + std::to_string(specialSeen[i]) + " times");

  // Every walked cell is reachable from the start through gates open on both sides.
  std::set<const DungeonCell*> reached{start};
  // A cell is queued only when it is first inserted into the reached set, so loops in the maze
  // cannot keep the search running.
  std::deque<const DungeonCell*> queue{start};
  while (!queue.empty()) {
    const DungeonCell* c = queue.front();
    queue.pop_front();
    for (const CellDirection dir : kCellDirections) {
      const DungeonCell* n = c->GetNeighbor(dir);
      if (n && c->IsOpenRoomTo(dir) && n->IsOpenRoomTo(OppositeDirection(dir)) && reached.insert(n).second)
        queue.push_back(n);
    }
  }
  for (const auto& cell : dungeon.cells())
    if (cell->IsVisited() && !reached.count(cell.get())) out.push_back(Where(*cell) + " is cut off from the start");

  for (const auto& [id, members] : largeRooms) {
    int32_t x0 = members.front()->x, y0 = members.front()->y, x1 = x0, y1 = y0;
    for (const DungeonCell* c : members) {
      x0 = std::min(x0, c->x), y0 = std::min(y0, c->y), x1 = std::max(x1, c->x), y1 = std::max(y1, c->y);
      if (c->IsReservedRoom()) out.push_back("large room " + std::to_string(id) + " holds the reserved " + Where(*c));
    }
    const int32_t w = x1 - x0 + 1, h = y1 - y0 + 1;
    const std::string name = "large room " + std::to_string(id);
    // 2 x 2, 3 x 2, 2 x 3 or 3 x 3, every cell of the block in it.
    if (w < 2 || w > 3 || h < 2 || h > 3 || static_cast<int32_t>(members.size()) != w * h)
      out.push_back(name + " is not a whole block of 2 or 3 by 2 or 3 cells");
    // Top-left (1, 1) on a grid 7 high gives 1 * 6 + 1 = 7. A block at least 2 high starts no
    // lower than row Height - 2, so the factor Height - 1 still gives each corner its own id.
    if (id != x0 * (dungeon.Height() - 1) + y0) out.push_back(name + " is not named by its top-left cell");
    for (const DungeonCell* c : members) {
      // Only walls between members must be open; the block's outer sides may be either. Checking
      // east and south meets each inner wall once, and the gate check above catches a disagreeing
      // far side.
      if (c->x < x1 && !c->eastOpen) out.push_back(name + " has a closed inner wall east of " + Where(*c));
      if (c->y < y1 && !c->southOpen) out.push_back(name + " has a closed inner wall south of " + Where(*c));
    }
  }
  return out;
}

}  // namespace Orv::Rpg::Testing

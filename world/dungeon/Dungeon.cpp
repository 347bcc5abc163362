/*
 * Builds a maze in three stages that share one grid: InitCells makes the cells, GenerateMaze walks
 * from the start, settles the end and hangs special rooms on the result, and ManageOpeness opens
 * extra walls and merges blocks into large rooms. A stage that cannot go on throws
 * DungeonGenerationException, which Generate turns into a warning and false. Each random choice
 * goes through Next, so adding, removing or reordering a draw changes the mazes that existing
 * seeds give. Gates are opened in pairs through Connect, and later stages read them to tell what
 * is joined.
 */
#include "world/dungeon/Dungeon.h"

#include <algorithm>
#include <deque>
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "world/dungeon/DungeonGenerationException.h"

namespace Orv::Rpg {

namespace {

constexpr int32_t kTries = 100;  // draws of a temporary end, and of a cell to jump to

bool IsSide(CellPosition pos) {
  return pos == CellPosition::north || pos == CellPosition::south || pos == CellPosition::east ||
         pos == CellPosition::west;
}

// Middle and random have no opposite and come back unchanged.
CellPosition OppositeSide(CellPosition pos) {
  switch (pos) {
    case CellPosition::north: return CellPosition::south;
    case CellPosition::south: return CellPosition::north;
    case CellPosition::east: return CellPosition::west;
    case CellPosition::west: return CellPosition::east;
    default: return pos;
  }
}

// The four sides share their numbers with the directions.
CellDirection SideDirection(CellPosition pos) { return static_cast<CellDirection>(static_cast<int32_t>(pos)); }

std::string PositionError(CellPosition pos) {
  return "Unknown cell position " + std::to_string(static_cast<int32_t>(pos)) + ".";
}

// A wall has a flag in both of its cells. Setting the two together lets later checks ask either
// side, as CreateLargeRooms does when it reads only east and south gates.
void Connect(DungeonCell* cell, DungeonCell* neighbor, CellDirection dir) {
  cell->OpenGateOn(dir);
  neighbor->OpenOppositeGateOn(dir);
}

}  // namespace

Dungeon::Dungeon() = default;

Dungeon::~Dungeon() { ReleaseCells(); }

bool Dungeon::Generate(const DungeonData& dungeonData, int32_t seed) {
  m_dungeonData = dungeonData;
  m_seed = seed;
  m_random.Seed(static_cast<uint32_t>(seed));
  // State of the previous attempt is reset before the try, because a throw skips the remaining
  // stages while the getters can still be called.
  m_drawCount = 0;
  m_startPos = dungeonData.startPos;
  m_endPos = dungeonData.endPos;
  m_startCell = nullptr;
  m_endCell = nullptr;
  m_complete = false;
  try {
    InitCells();
    GenerateMaze();
    ManageOpeness();
  } catch (const DungeonGenerationException& e) {
    Engine::Log::Warning("Error Generating Dungeon " + dungeonData.name + " " + std::to_string(seed) + ": " +
                         e.what());
    return false;
  }
  m_complete = true;
  return true;
}

// ---- Draws ----

int32_t Dungeon::Next(int32_t min, int32_t max) {
  ++m_drawCount;
  // An empty range still moves the generator and counts as a draw. GetRoomRandomRange needs this
  // for sides under 4, where the quarter is 0 and it calls Next(0, 0).
  if (max <= min) {
    m_random.Bits();
    return min;
  }
  return m_random.Range(min, max);
}

std::array<CellDirection, 4> Dungeon::ShuffledDirection() {
  std::array<CellDirection, 4> dirs = kCellDirections;
  // Takes four draws on every call, even when the caller uses only the first entry. Another way of
  // shuffling would change everything a seed decides afterwards.
  for (size_t i = 0; i < dirs.size(); ++i) std::swap(dirs[i], dirs[static_cast<size_t>(Next(0, 4))]);
  return dirs;
}

std::array<CellPosition, 4> Dungeon::ShuffledPosition() {
  std::array<CellPosition, 4> positions{CellPosition::north, CellPosition::south, CellPosition::east,
                                        CellPosition::west};
  for (size_t i = 0; i < positions.size(); ++i) std::swap(positions[i], positions[static_cast<size_t>(Next(0, 4))]);
  return positions;
}

// Picks a coordinate around the middle of a side. For max 10 the quarter is 2 and the half 5, so
// the draw of -2 to 1 gives 3 to 6. With a side of 3 or more the result is never a corner, which
// matters because ValidDir refuses outer cells and a start in a corner could not be left.
int32_t Dungeon::GetRoomRandomRange(int32_t max) {
  const int32_t quarter = max / 4;
  const int32_t half = max / 2;
  return std::max(Next(-quarter, quarter) + half, 0);
}

DungeonCell* Dungeon::ChooseRoom(CellPosition pos) {
  switch (pos) {
    case CellPosition::north: return GetCell(GetRoomRandomRange(m_width), 0);
    case CellPosition::south: return GetCell(GetRoomRandomRange(m_width), m_height - 1);
    case CellPosition::east: return GetCell(m_width - 1, GetRoomRandomRange(m_height));
    case CellPosition::west: return GetCell(0, GetRoomRandomRange(m_height));
    // An even side has no exact middle and takes the lower cell: width 10 gives x = 4, as does
    // width 9. No number is drawn.
    case CellPosition::middle: return GetCell((m_width - 1) / 2, (m_height - 1) / 2);
    case CellPosition::random: {
      // x is drawn in its own statement because C++ does not fix the order in which arguments are
      // evaluated; two draws inside the call could swap x and y between compilers.
      const int32_t x = Next(0, m_width);
      return GetCell(x, Next(0, m_height));
    }
  }
  throw DungeonGenerationException(PositionError(pos));
}

// ---- The grid ----

void Dungeon::InitCells() {
  // Runs before the size checks, so a refused size leaves an empty grid and not the previous
  // attempt's cells.
  ReleaseCells();
  const int32_t width = m_dungeonData.width;
  const int32_t height = m_dungeonData.height;
  // Without cells inside the outer ring the walk has nowhere to go (and a grid of none has no
  // start at all).
  if (width < DungeonData::kMinSide || height < DungeonData::kMinSide)
    throw DungeonGenerationException("A grid of " + std::to_string(width) + " x " + std::to_string(height) +
                                     " cells is too small; width and height need at least " +
                                     std::to_string(DungeonData::kMinSide) + ".");
  if (width > DungeonData::kMaxSide || height > DungeonData::kMaxSide)
    throw DungeonGenerationException("A grid of " + std::to_string(width) + " x " + std::to_string(height) +
                                     " cells is too large; width and height are at most " +
                                     std::to_string(DungeonData::kMaxSide) + ".");
  m_width = width;
  m_height = height;
  m_cells.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
  // The cells of an attempt share a few blocks instead of one each: a room that keeps its cell
  // keeps the attempt's grid.
  auto grid = std::make_shared<std::deque<DungeonCell>>();
  // Each pointer shares ownership of the whole deque but points at one cell. A deque keeps its
  // elements in place while growing at the end, so these addresses stay valid. The x-outer order
  // is what GetCell's index relies on.
  for (int32_t x = 0; x < width; ++x)
    for (int32_t y = 0; y < height; ++y) m_cells.emplace_back(grid, &grid->emplace_back(this, x, y));
  const int64_t cellCount = int64_t{width} * height;
  // A 5 x 5 grid with numRooms 40 is cut to 25 in the copy. The product is taken in 64 bits so it
  // cannot overflow before the comparison.
  if (m_dungeonData.numRooms > cellCount) m_dungeonData.numRooms = static_cast<int32_t>(cellCount);
}

// Others may still hold shared cells after the grid is dropped. Clearing their back pointer makes
// neighbor lookups return nullptr instead of reaching into a dungeon that is gone or rebuilt.
void Dungeon::ReleaseCells() {
  for (auto& cell : m_cells) cell->m_dungeon = nullptr;
  m_cells.clear();
  m_width = 0;
  m_height = 0;
  m_startCell = nullptr;
  m_endCell = nullptr;
}

// ---- The walk ----

void Dungeon::GenerateMaze() {
  if (m_startPos == CellPosition::random) m_startPos = ShuffledPosition()[0];
  // Only a start on a side fixes a random end, for example north gives south. With a start in the
  // middle the end stays random, and ChooseRoom then draws it from the whole grid.
  if (m_endPos == CellPosition::random && IsSide(m_startPos)) m_endPos = OppositeSide(m_startPos);

  m_startCell = ChooseRoom(m_startPos);
  m_startCell->score = 0.0f;

  CellDirection mainDir;
  if (m_startCell->x == 0) mainDir = CellDirection::east;
  else if (m_startCell->x == m_width - 1) mainDir = CellDirection::west;
  else if (m_startCell->y == 0) mainDir = CellDirection::south;
  else if (m_startCell->y == m_height - 1) mainDir = CellDirection::north;
  else mainDir = ShuffledDirection()[0];

  // This end is provisional and may be replaced after the walk. A middle end is the same cell on
  // each try, so if that cell is reserved all hundred tries fail.
  for (int32_t tries = 0; !m_endCell; ++tries) {
    if (tries == kTries) throw DungeonGenerationException("Cannot create Temp Cell.");
    DungeonCell* cell = ChooseRoom(m_endPos);
    if (!cell->IsReservedRoom()) m_endCell = cell;
  }

  // The first step stands outside the loop because TryDir would answer a dead end by jumping,
  // while the start itself must get a gate. ValidDir never leads back into the start, so the walk
  // gives it just this one.
  DungeonCell* current = TryCurrDir(m_startCell, mainDir);
  if (!current) throw DungeonGenerationException("Cannot leave the Start Cell.");
  // numRooms counts steps, not cells: a step may land on a cell already walked, so 20 steps add at
  // most 20 cells.
  for (int32_t i = 0; i < m_dungeonData.numRooms; ++i) current = TryDir(current, mainDir);

  // The walk never enters the outer ring, so an end on a side is joined here, to the first walked
  // and unreserved neighbor in shuffled order.
  if (!m_endCell->IsVisited())
    for (const CellDirection dir : ShuffledDirection())
      if (TryEndCell(m_endCell, dir)) break;

  // An end that is still isolated, or that the walk passed through and left with several gates, is
  // replaced by a fresh dead end.
  if (!m_endCell->IsVisited() || m_endCell->GetNumOpen() > 1) m_endCell = ChooseNewEndCell();
  if (!m_endCell) throw DungeonGenerationException("Cannot create End Cell.");

  // Comes after the end is settled, so a special room cannot take the cell the end needs.
  for (size_t i = 0; i < m_dungeonData.specialRooms.size(); ++i) CreateSpecialRoom(static_cast<int32_t>(i));
}

bool Dungeon::ValidDir(const DungeonCell* cell, CellDirection dir) const {
  // The edge test has to come first: beyond the grid GetNeighbor gives nullptr, and target is
  // dereferenced below.
  if (cell->IsEdge(dir) || cell->IsOpenRoomTo(dir)) return false;
  const DungeonCell* target = cell->GetNeighbor(dir);
  if (target == m_startCell) return false;
  if (target == m_endCell && target->IsVisited()) return false;
  // Keeps the walk off the outer ring. In a 5 x 5 grid, cell (1, 2) may go east to (2, 2) but not
  // west to (0, 2).
  return !target->IsEdgeCell();
}

DungeonCell* Dungeon::TraverseToDir(DungeonCell* cell, CellDirection dir) {
  DungeonCell* target = cell->GetNeighbor(dir);
  // A walked target is entered without opening the wall or changing its score, so walking adds no
  // loops; those come from ManageOpeness. A new cell scores one more than the cell it was reached
  // from, the number of steps along the opened path.
  if (target->IsVisited()) return target;
  Connect(cell, target, dir);
  target->score = cell->score + 1.0f;
  return target;
}

DungeonCell* Dungeon::TryCurrDir(DungeonCell* cell, CellDirection dir) {
  return ValidDir(cell, dir) ? TraverseToDir(cell, dir) : TryRandDir(cell);
}

DungeonCell* Dungeon::TryRandDir(DungeonCell* cell) {
  for (const CellDirection dir : ShuffledDirection())
    if (ValidDir(cell, dir)) return TraverseToDir(cell, dir);
  return nullptr;
}

DungeonCell* Dungeon::TryDir(DungeonCell* cell, CellDirection dir) {
  const int32_t r = Next(0, 100);
  // With randomness 30, the draws 31 to 99 keep the main direction and 0 to 30 pick a random one.
  // TryCurrDir falls back to a random direction itself, so a null result means this cell has no
  // valid way at all.
  DungeonCell* result = static_cast<float>(r) > m_dungeonData.randomness ? TryCurrDir(cell, dir) : TryRandDir(cell);
  if (!result) {
    // Jumps change nothing on the grid: when no walked cell has a wall left to cross, they would
    // go on forever.
    if (!AnyCellCanWalk()) throw DungeonGenerationException("No walked cell has a way left to go.");
    // Otherwise a jump lands on such a cell about once in every cell count of jumps, so this
    // bound is out of reach in practice; it keeps the loop finite whatever happens.
    const int64_t maxJumps = int64_t{kTries} * static_cast<int64_t>(m_cells.size());
    for (int64_t jumps = 0; !result; ++jumps) {
      if (jumps == maxJumps) throw DungeonGenerationException("Cannot find a new Cell to Jump.");
      result = TryRandDir(JumpCell());
    }
  }
  // The walk leaves the end at once and goes on from another walked cell, since a further step
  // from here would give the end a second gate.
  return result == m_endCell ? JumpCell() : result;
}

DungeonCell* Dungeon::JumpCell() {
  for (int32_t tries = 0; tries < kTries; ++tries) {
    DungeonCell* cell = ChooseRoom(CellPosition::random);
    if (cell->IsVisited() && !cell->IsReservedRoom()) return cell;
  }
  throw DungeonGenerationException("Cannot find a new Cell to Jump.");
}

// Tests the same cells JumpCell accepts, but without drawing, so the check does not disturb the
// seed's sequence. A closed wall between two walked cells counts as a way, because ValidDir allows
// it.
bool Dungeon::AnyCellCanWalk() const {
  for (const auto& cell : m_cells) {
    if (!cell->IsVisited() || cell->IsReservedRoom()) continue;
    for (const CellDirection dir : kCellDirections)
      if (ValidDir(cell.get(), dir)) return true;
  }
  return false;
}

// ---- The end ----

bool Dungeon::TryEndCell(DungeonCell* end, CellDirection dir) {
  if (end->IsVisited()) return false;
  DungeonCell* neighbor = end->GetNeighbor(dir);
  // A reserved neighbor is refused because joining it would add a gate to a room that must keep
  // one.
  if (!neighbor || !neighbor->IsVisited() || neighbor->IsReservedRoom()) return false;
  Connect(end, neighbor, dir);
  return true;
}

DungeonCell* Dungeon::ChooseNewEndCell() {
  // Only walked cells: an end hung off an unwalked one would be cut off from the start.
  std::vector<DungeonCell*> list;
  for (const auto& cell : m_cells)
    if (!cell->IsReservedRoom() && cell->IsVisited()) list.push_back(cell.get());
  // The highest score comes first, so the new end lies as far along the walk as possible. The
  // stable sort keeps equal scores in grid order, which keeps the result the same for a seed.
  std::stable_sort(list.begin(), list.end(),
                   [](const DungeonCell* a, const DungeonCell* b) { return a->score > b->score; });

  // The side is used as a direction here, not as a place: a south end goes below the farthest cell
  // whose southern neighbor is free, which need not be in the bottom row.
  if (IsSide(m_endPos)) return TryPotentialEndCellByPos(list, SideDirection(m_endPos));
  if (m_endPos == CellPosition::random) {
    for (const CellDirection dir : ShuffledDirection())
      if (DungeonCell* end = TryPotentialEndCellByPos(list, dir)) return end;
    return nullptr;
  }
  // There is no substitute for the middle cell; the caller turns the null into a failed attempt.
  if (m_endPos == CellPosition::middle) return nullptr;
  throw DungeonGenerationException(PositionError(m_endPos));
}

DungeonCell* Dungeon::TryPotentialEndCellByPos(const std::vector<DungeonCell*>& list, CellDirection dir) {
  for (DungeonCell* cell : list)
    if (DungeonCell* end = TryPotentialEndCell(cell, dir)) return end;
  return nullptr;
}

DungeonCell* Dungeon::TryPotentialEndCell(DungeonCell* cell, CellDirection dir) {
  DungeonCell* neighbor = cell->GetNeighbor(dir);
  if (!neighbor || neighbor->IsVisited()) return nullptr;
  Connect(cell, neighbor, dir);
  return neighbor;
}

// ---- Special rooms ----

void Dungeon::CreateSpecialRoom(int32_t index) {
  std::vector<DungeonCell*> candidates;
  for (const auto& cell : m_cells) {
    // Reserved rooms are no candidates, so special rooms never hang off the start, the end or each
    // other.
    if (!cell->IsVisited() || cell->IsReservedRoom()) continue;
    for (const CellDirection dir : kCellDirections) {
      if (GetEmptyNeighbor(cell.get(), dir)) {
        candidates.push_back(cell.get());
        break;
      }
    }
  }
  if (candidates.empty()) throw DungeonGenerationException("Cannot create special room.");
  DungeonCell* cell = candidates[static_cast<size_t>(Next(0, static_cast<int32_t>(candidates.size())))];
  // The candidate was listed for having an empty neighbor, and nothing has changed since, so one
  // of the four directions succeeds.
  for (const CellDirection dir : ShuffledDirection()) {
    if (DungeonCell* room = GetEmptyNeighbor(cell, dir)) {
      room->sRoomId = index;
      Connect(cell, room, dir);
      room->score = cell->score + 1.0f;
      return;
    }
  }
}

DungeonCell* Dungeon::GetEmptyNeighbor(const DungeonCell* cell, CellDirection dir) const {
  DungeonCell* neighbor = cell->GetNeighbor(dir);
  // Unlike ValidDir this accepts cells of the outer ring, so special rooms may sit on the border.
  if (!neighbor || neighbor->IsReservedRoom() || neighbor->IsVisited()) return nullptr;
  return neighbor;
}

// ---- Openings and large rooms ----

void Dungeon::ManageOpeness() {
  const auto tryOpen = [this](DungeonCell* a, DungeonCell* b, CellDirection dir) {
    // Leaving reserved rooms out preserves their single gate. The return comes before the draw, so
    // such pairs use no number, while a wall that is already open still does.
    if (!a->IsVisited() || !b->IsVisited() || a->IsReservedRoom() || b->IsReservedRoom()) return;
    const int32_t r = Next(0, 100);
    // An openess of 30 opens the wall for draws 0 to 29, thus 30 in 100; 0 opens none and 100
    // opens all that qualify.
    if (m_dungeonData.openess > static_cast<float>(r) && !a->IsOpenRoomTo(dir) &&
        !b->IsOpenRoomTo(OppositeDirection(dir)))
      Connect(a, b, dir);
  };
  for (int32_t x = 0; x < m_width - 1; ++x) {
    for (int32_t y = 0; y < m_height - 1; ++y) {
      tryOpen(GetCell(x, y), GetCell(x + 1, y), CellDirection::east);
      tryOpen(GetCell(x, y), GetCell(x, y + 1), CellDirection::south);
    }
  }
  if (!m_dungeonData.hasOpenRooms) return;
  // Runs after all openings, because merging depends on the final gates. The id is unique since y
  // stays below height - 1, but it is no index into cells(): with height 5, cell (2, 3) gets 2 * 4
  // + 3 = 11 and sits at index 13.
  for (int32_t x = 0; x < m_width - 1; ++x)
    for (int32_t y = 0; y < m_height - 1; ++y) CreateLargeRooms(GetCell(x, y), x * (m_height - 1) + y);
}

bool Dungeon::IsValidLargeRoom(const DungeonCell* cell) {
  return cell && !cell->IsLargeRoom() && !cell->IsReservedRoom();
}

// Grows a block from its top-left cell: 2 x 2 first, then east, then south. The cell itself is not
// tested for being reserved; its east and south gates must both be open, which a room with one
// gate cannot meet.
void Dungeon::CreateLargeRooms(DungeonCell* cell, int32_t id) {
  if (cell->IsLargeRoom()) return;
  // Both helpers pass null on, so lookups can be chained past the border and IsValidLargeRoom
  // rejects the result.
  const auto east = [](const DungeonCell* c) { return c ? c->GetNeighbor(CellDirection::east) : nullptr; };
  const auto south = [](const DungeonCell* c) { return c ? c->GetNeighbor(CellDirection::south) : nullptr; };
  const auto join = [id](std::initializer_list<DungeonCell*> block) {
    for (DungeonCell* c : block) c->largeRoomID = id;
  };

  DungeonCell* e = east(cell);
  DungeonCell* s = south(cell);
  DungeonCell* se = south(e);
  // 2 x 2
  if (!(IsValidLargeRoom(e) && IsValidLargeRoom(s) && IsValidLargeRoom(se) && e->southOpen && cell->eastOpen &&
        cell->southOpen && s->eastOpen))
    return;
  // Marked before growing, so a failed extension below still leaves a valid 2 x 2 room.
  join({cell, e, s, se});

  DungeonCell* e2 = east(e);
  DungeonCell* se2 = east(se);
  // 3 wide x 2 tall, then 3 x 3
  if (IsValidLargeRoom(e2) && IsValidLargeRoom(se2) && e->eastOpen && se->eastOpen && e2->southOpen) {
    join({e2, se2});
    // The third row is s2, se3, se4 from left to right. Its five walls, with the seven already
    // checked, are the twelve inner walls of a 3 x 3 block.
    DungeonCell* s2 = south(s);
    DungeonCell* se3 = south(se);
    DungeonCell* se4 = east(se3);
    if (IsValidLargeRoom(s2) && IsValidLargeRoom(se3) && IsValidLargeRoom(se4) && s->southOpen && se->southOpen &&
        se2->southOpen && s2->eastOpen && se3->eastOpen)
      join({s2, se3, se4});
    // A 3 x 2 room that cannot become 3 x 3 stays as it is; the 2 x 3 shape is tried only when
    // growing east failed.
    return;
  }
  // 2 wide x 3 tall
  DungeonCell* s2 = south(s);
  DungeonCell* se3 = south(se);
  if (IsValidLargeRoom(s2) && IsValidLargeRoom(se3) && s->southOpen && se->southOpen && s2->eastOpen)
    join({s2, se3});
}

}  // namespace Orv::Rpg

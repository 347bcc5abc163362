/*
 * Checks a floor's settings in two stages and gathers each problem as a line of text. Problems
 * tests the plain values and AfterRead appends its lines to the caller's list. CheckBound does the
 * same for the floor's pieces, which need the bound tileset. Lines are added after those already
 * in the list.
 */
#include "world/dungeon/DungeonData.h"

#include <string>

namespace Orv::Rpg {

namespace {
// A stored number can lie outside the enum, so the test is made on the integer. It relies on north
// and random staying the lowest and highest values.
bool IsCellPosition(CellPosition pos) {
  const auto n = static_cast<int32_t>(pos);
  return n >= static_cast<int32_t>(CellPosition::north) && n <= static_cast<int32_t>(CellPosition::random);
}
}  // namespace

void DungeonData::AfterRead(std::vector<std::string>& problems) {
  for (auto& problem : Problems()) problems.push_back(std::move(problem));
}

void DungeonData::CheckBound(std::vector<std::string>& problems) const {
  for (auto& problem : FloorPieceProblems(*this)) problems.push_back(std::move(problem));
}

// The tests don't stop at the first failure: a 2 by 40 grid gives two lines, one per side.
std::vector<std::string> DungeonData::Problems() const {
  std::vector<std::string> out;
  if (width < kMinSide)
    out.push_back("field 'width': " + std::to_string(width) + " is below " + std::to_string(kMinSide) +
                  ", the narrowest grid a floor can be walked in");
  if (height < kMinSide)
    out.push_back("field 'height': " + std::to_string(height) + " is below " + std::to_string(kMinSide) +
                  ", the narrowest grid a floor can be walked in");
  if (width > kMaxSide)
    out.push_back("field 'width': " + std::to_string(width) + " is above " + std::to_string(kMaxSide) +
                  ", the widest grid a floor is built with");
  if (height > kMaxSide)
    out.push_back("field 'height': " + std::to_string(height) + " is above " + std::to_string(kMaxSide) +
                  ", the widest grid a floor is built with");
  if (!IsCellPosition(startPos))
    out.push_back("field 'startPos': " + std::to_string(static_cast<int32_t>(startPos)) +
                  " is not a cell position (0 to 5)");
  if (!IsCellPosition(endPos))
    out.push_back("field 'endPos': " + std::to_string(static_cast<int32_t>(endPos)) +
                  " is not a cell position (0 to 5)");
  // Equal sides pass, as the default north and north do.
  if (startPos == CellPosition::middle && endPos == CellPosition::middle)
    out.push_back("fields 'startPos' and 'endPos': both are middle, so the end would lie on the start");
  return out;
}

}  // namespace Orv::Rpg

#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "world/dungeon/DungeonTileset.h"

namespace Orv::Rpg {

// Where the start or the end of a floor lies: on one side of the grid, in its middle cell, or
// (random) on a side picked per attempt.
enum class CellPosition : int32_t { north = 0, south = 1, east = 2, west = 3, middle = 4, random = 5 };

// A special room to hang off the maze: the piece templates (names) it may be built from.
struct SpecialRoom {
  std::vector<std::string> room;

  template <class V>
  void Fields(V& v) {
    v("room", room);
  }
};

// The settings of one kind of dungeon floor, a data asset ("DungeonData") named like the floor
// ("EvilCave_3"). The maze reads the grid, the start and end positions, the walk's length and
// chances, whether large rooms form and how many special rooms there are; the room pieces and
// the world size of a cell are for building the floor from the maze. Piece templates are named.
class DungeonData : public Engine::Asset {
 public:
  float roomWidth = 24.0f;   // world size of a cell along x
  float roomHeight = 24.0f;  // world size of a cell along z
  std::vector<int32_t> validSeeds;  // seeds to pick from when a fresh floor is wanted
  int32_t width = 5;                // cells along x (west to east)
  int32_t height = 4;               // cells along y (north to south)
  CellPosition startPos = CellPosition::north;
  CellPosition endPos = CellPosition::north;
  float randomness = 50.0f;  // percent: chance of a walk step leaving the main direction
  float openess = 20.0f;     // percent: chance of opening a wall between two walked cells
  int32_t numRooms = 10;     // walk steps after the first
  bool hasOpenRooms = true;  // whether large rooms form
  bool borderBlanksStretch = false;
  std::vector<SpecialRoom> specialRooms;  // attached in this order
  std::vector<std::string> start;         // pieces for the start cell
  std::vector<std::string> end;           // pieces for the end cell
  Engine::AssetRef<DungeonTileset> tileset;  // every other piece

  template <class V>
  void Fields(V& v) {
    Asset::Fields(v);
    v("roomWidth", roomWidth);
    v("roomHeight", roomHeight);
    v("validSeeds", validSeeds);
    v("width", width);
    v("height", height);
    v("startPos", startPos);
    v("endPos", endPos);
    v("randomness", randomness);
    v("openess", openess);
    v("numRooms", numRooms);
    v("hasOpenRooms", hasOpenRooms);
    v("borderBlanksStretch", borderBlanksStretch);
    v("specialRooms", specialRooms);
    v("start", start);
    v("end", end);
    v("tileset", tileset);
  }

  // Reading also reports the problems below, so a floor that can never be made shows at load.
  void AfterRead(std::vector<std::string>& problems) override;
  ORV_ASSET_FIELDS()
  // Once the tileset is bound: the pieces this floor can need (FloorPieceProblems).
  void CheckBound(std::vector<std::string>& problems) const override;

  // Settings with which no maze attempt can succeed, one line per problem ("field 'width': ...");
  // empty when the maze can be made.
  std::vector<std::string> Problems() const;

  // The smallest grid side: a floor needs cells inside its outer ring for the walk.
  static constexpr int32_t kMinSide = 3;
  // The largest: time and memory grow with the cells (500 x 500 takes a minute and gigabytes),
  // and the deepest floors use 8 x 7.
  static constexpr int32_t kMaxSide = 32;
};

}  // namespace Orv::Rpg

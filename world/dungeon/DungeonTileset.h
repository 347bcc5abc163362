#pragma once
#include <string>
#include <vector>

#include "engine/core/Assets.h"

namespace Orv::Rpg {

class DungeonData;

// The room pieces of one kind of dungeon floor, a data asset ("DungeonTileset"). Each list holds
// piece template names; a floor picks one of the list its cell needs. Pieces are built facing
// north (yaw 0); a yaw of 90 turns their north side to the east.
class DungeonTileset : public Engine::Asset {
 public:
  std::vector<std::string> room1;       // one gate: north
  std::vector<std::string> room2a;      // corner: north, east
  std::vector<std::string> room2b;      // straight: north, south
  std::vector<std::string> room3;       // three gates: west, north, east
  std::vector<std::string> room4;       // every side
  std::vector<std::string> roomOpen2;   // large-room corner with no way out: north, east inside
  std::vector<std::string> roomOpen3a;  // large-room corner, north and east inside, west leads out
  std::vector<std::string> roomOpen3b;  // large-room corner, west and north inside, east leads out
  std::vector<std::string> roomOpen3c;  // large-room cell, west, north and east inside
  std::vector<std::string> roomOpen4a;  // large-room corner with two ways out; north and east inside
  std::vector<std::string> roomOpen4b;  // large-room side, the north gate leads out
  std::vector<std::string> roomOpen4c;  // large-room cell with every other pattern
  std::string blank;                    // unwalked cells and the border: no side open
  std::string coverClosed;              // a wall along the south side
  std::string coverDoor;                // a door along the south side
  std::string coverOpen;                // an opening along the south side, inside a large room

  template <class V>
  void Fields(V& v) {
    Asset::Fields(v);
    v("room1", room1);
    v("room2a", room2a);
    v("room2b", room2b);
    v("room3", room3);
    v("room4", room4);
    v("roomOpen2", roomOpen2);
    v("roomOpen3a", roomOpen3a);
    v("roomOpen3b", roomOpen3b);
    v("roomOpen3c", roomOpen3c);
    v("roomOpen4a", roomOpen4a);
    v("roomOpen4b", roomOpen4b);
    v("roomOpen4c", roomOpen4c);
    v("blank", blank);
    v("coverClosed", coverClosed);
    v("coverDoor", coverDoor);
    v("coverOpen", coverOpen);
  }

  // Reading also reports what no floor can do without (the Problems below).
  void AfterRead(std::vector<std::string>& problems) override;
  ORV_ASSET_FIELDS()

  // What every floor may need: the ordinary room lists and the blank, one line per gap
  // ("field 'room3': ..."). The large-room lists are checked against the floors that form large
  // rooms (FloorPieceProblems). The covers are optional as a set: reading reports one or two of
  // them named, and floors are then built without covers.
  std::vector<std::string> Problems() const;
  // The large-room lists, needed only by floors with large rooms.
  std::vector<std::string> LargeRoomProblems() const;
  // The covers come as a set of three or not at all; one or two of them is a mistake.
  bool HasCovers() const { return !coverOpen.empty() && !coverClosed.empty() && !coverDoor.empty(); }
};

// Everything a floor's settings need of their pieces: a tileset, its lists for the rooms this
// floor can form, the start, end and special-room pieces. Empty when the floor can be built.
std::vector<std::string> FloorPieceProblems(const DungeonData& data);

}  // namespace Orv::Rpg

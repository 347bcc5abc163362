#pragma once
// Helpers for tests of whole floors: a creator double that makes bare pieces, and the checks and
// text map of a built floor. Header-only, so the content tests can use them over the real pieces.
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "world/dungeon/DungeonGenerator.h"
#include "world/dungeon/DungeonTileset.h"

namespace Orv::Rpg::Testing {

// Makes each piece as an empty object named like it, with a room section unless told otherwise,
// and hands out seeds: `current` until a failure, then the next of `nextSeeds` (or current + 1).
class PieceCreator : public IDungeonGeneratorCreator {
 public:
  int32_t current = 0;
  std::vector<int32_t> nextSeeds;
  std::set<std::string> withoutSection;  // pieces made without a room section
  std::set<std::string> missing;         // pieces that are not templates
  int getSeedCalls = 0;
  std::vector<std::string> newSeedNames;  // the names GenerateNewSeed was given
  std::vector<std::string> made;          // every piece asked for, in order

  Engine::GameObject* CreateRoom(const std::string& piece) override {
    made.push_back(piece);
    if (missing.count(piece)) return nullptr;
    auto& go = Engine::GameObject::Create(piece);
    if (!withoutSection.count(piece)) go.AddComponent<RoomSection>();
    return &go;
  }
  int32_t GetSeed() override {
    ++getSeedCalls;
    return current;
  }
  int32_t GenerateNewSeed(const std::string& name) override {
    newSeedNames.push_back(name);
    current = newSeedNames.size() <= nextSeeds.size() ? nextSeeds[newSeedNames.size() - 1] : current + 1;
    return current;
  }
};

// Sides as bits: north 1, east 2, south 4, west 8.
enum FloorSide : unsigned { kN = 1, kE = 2, kS = 4, kW = 8 };

inline unsigned CellGates(const DungeonCell& c) {
  return (c.northOpen ? kN : 0u) | (c.eastOpen ? kE : 0u) | (c.southOpen ? kS : 0u) | (c.westOpen ? kW : 0u);
}

// Which world side a piece's local side faces, from its rotation (north is +z, east +x).
inline unsigned TurnedSide(const Engine::Transform& t, unsigned side) {
  Engine::Vector3 local = side == kN ? Engine::Vector3{0, 0, 1}
                          : side == kE ? Engine::Vector3{1, 0, 0}
                          : side == kS ? Engine::Vector3{0, 0, -1}
                                       : Engine::Vector3{-1, 0, 0};
  Engine::Vector3 v = t.rotation() * local;
  if (std::abs(v.z) > std::abs(v.x)) return v.z > 0 ? kN : kS;
  return v.x > 0 ? kE : kW;
}
inline unsigned Turned(const Engine::Transform& t, unsigned mask) {
  unsigned out = 0;
  for (unsigned side : {kN, kE, kS, kW})
    if (mask & side) out |= TurnedSide(t, side);
  return out;
}

// What a piece of each tileset list looks like at yaw 0: its open sides, the sides that stay
// inside a large room and those that lead out of it (both 0 where the list does not say).
struct PieceShape {
  std::string list;
  unsigned open = 0;
  unsigned inside = 0;
  unsigned out = 0;
};

// A tileset may name one piece in several lists, so a name maps to every shape it is listed with.
inline std::map<std::string, std::vector<PieceShape>> PieceShapes(const DungeonData& data) {
  std::map<std::string, std::vector<PieceShape>> shapes;
  const DungeonTileset& t = *data.tileset;
  auto add = [&](const std::vector<std::string>& list, PieceShape shape) {
    for (const auto& piece : list) shapes[piece].push_back(shape);
  };
  const unsigned all = kN | kE | kS | kW;
  add(t.room1, {"room1", kN});
  add(t.room2a, {"room2a", kN | kE});
  add(t.room2b, {"room2b", kN | kS});
  add(t.room3, {"room3", kW | kN | kE});
  add(t.room4, {"room4", all});
  add(t.roomOpen2, {"roomOpen2", kN | kE, kN | kE, 0});
  add(t.roomOpen3a, {"roomOpen3a", kW | kN | kE, kN | kE, kW});
  add(t.roomOpen3b, {"roomOpen3b", kW | kN | kE, kW | kN, kE});
  add(t.roomOpen3c, {"roomOpen3c", kW | kN | kE, kW | kN | kE, 0});
  add(t.roomOpen4a, {"roomOpen4a", all, kN | kE, kS | kW});
  add(t.roomOpen4b, {"roomOpen4b", all, kE | kS | kW, kN});
  add(t.roomOpen4c, {"roomOpen4c", all, 0, 0});
  shapes[t.blank].push_back({"blank", 0});
  return shapes;
}

inline unsigned SameRoomSides(const DungeonCell& c) {
  unsigned out = 0;
  if (c.IsSameLargeRoom(c.GetNeighbor(CellDirection::north))) out |= kN;
  if (c.IsSameLargeRoom(c.GetNeighbor(CellDirection::east))) out |= kE;
  if (c.IsSameLargeRoom(c.GetNeighbor(CellDirection::south))) out |= kS;
  if (c.IsSameLargeRoom(c.GetNeighbor(CellDirection::west))) out |= kW;
  return out;
}

inline bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// What breaks the promises of a built floor: one room per cell in grid order, each at its cell's
// place, named after its piece (with the cell's coordinates, or the start, end or special
// suffix), turned so that its open sides are the cell's gates and its large-room sides face the
// same large room; the start and end rooms; one cover per cell when the tileset has covers; the
// ring of blanks. Empty when sound.
inline std::vector<std::string> FloorProblems(const DungeonGenerator& gen, const DungeonData& data) {
  std::vector<std::string> out;
  const Dungeon& d = gen.dungeon();
  const auto& rooms = gen.GetRooms();
  const auto shapes = PieceShapes(data);
  if (rooms.size() != d.cells().size()) {
    out.push_back("rooms: " + std::to_string(rooms.size()) + " for " + std::to_string(d.cells().size()) + " cells");
    return out;
  }
  for (size_t i = 0; i < rooms.size(); ++i) {
    const DungeonCell& cell = *d.cells()[i];
    const std::string at = "cell " + std::to_string(cell.x) + "," + std::to_string(cell.y) + ": ";
    if (!rooms[i] || rooms[i]->cell != d.cells()[i]) {
      out.push_back(at + "room section not tied to its cell");
      continue;
    }
    const Engine::GameObject& room = rooms[i]->gameObject();
    const Engine::Transform& t = room.transform();
    const Engine::Vector3 pos = t.position();
    if (pos.x != static_cast<float>(cell.x) * data.roomWidth || pos.y != 0.0f ||
        pos.z != -(static_cast<float>(cell.y) * data.roomHeight))
      out.push_back(at + "placed off its cell");
    const std::string coords = "_" + std::to_string(cell.x) + "_" + std::to_string(cell.y);
    std::string piece;
    const unsigned same = SameRoomSides(cell);
    // What is wrong with the room if it is this shape; a room is sound when one of its shapes fits.
    auto shapeProblems = [&](const PieceShape& shape, bool fromList) {
      std::vector<std::string> found;
      if (fromList && (shape.list.rfind("roomOpen", 0) == 0) != cell.IsLargeRoom())
        found.push_back(at + "'" + piece + "' in a cell " + (cell.IsLargeRoom() ? "of" : "outside") + " a large room");
      if (Turned(t, shape.open) != CellGates(cell)) found.push_back(at + "'" + piece + "' is turned off its gates");
      if ((Turned(t, shape.inside) & ~same) != 0u || (Turned(t, shape.out) & same) != 0u)
        found.push_back(at + "'" + piece + "' faces the wrong sides of its large room");
      return found;
    };
    std::vector<std::string> roomProblems;
    const char* suffix = cell.GetNumOpen() != 1 ? nullptr
                         : cell.IsStartCell()   ? DungeonGenerator::START
                         : cell.IsEndCell()     ? DungeonGenerator::END
                         : cell.IsSpecialCell() ? DungeonGenerator::SPECIAL
                                                : nullptr;
    if (suffix) {
      if (!EndsWith(room.name(), suffix)) out.push_back(at + "'" + room.name() + "' lacks " + suffix);
      piece = room.name().substr(0, room.name().size() - std::string(suffix).size());
      roomProblems = shapeProblems({"", kN}, false);
    } else {
      // As the generator does, a piece whose name already carries a room's role keeps it as it is.
      const std::string& name = room.name();
      const bool keepsItsName = name.find(DungeonGenerator::START) != std::string::npos ||
                                name.find(DungeonGenerator::END) != std::string::npos ||
                                name.find(DungeonGenerator::SPECIAL) != std::string::npos;
      if (keepsItsName) {
        piece = name;
      } else {
        if (!EndsWith(name, coords)) out.push_back(at + "'" + name + "' lacks " + coords);
        piece = name.substr(0, name.size() - coords.size());
      }
      auto it = shapes.find(piece);
      if (it == shapes.end()) {
        out.push_back(at + "'" + piece + "' is no piece of the tileset");
        continue;
      }
      const std::vector<PieceShape>& candidates = it->second;
      roomProblems = shapeProblems(candidates.front(), true);
      for (size_t k = 1; k < candidates.size() && !roomProblems.empty(); ++k) {
        auto found = shapeProblems(candidates[k], true);
        if (found.size() < roomProblems.size()) roomProblems = std::move(found);
      }
    }
    out.insert(out.end(), roomProblems.begin(), roomProblems.end());
    if (cell.IsStartCell() != (&room == gen.GetStartRoom())) out.push_back(at + "start room mismatch");
    if (cell.IsEndCell() != (&room == gen.GetEndRoom())) out.push_back(at + "end room mismatch");
  }
  if (!gen.GetStartRoom() || !gen.GetEndRoom()) out.push_back("no start or no end room");

  // Covers and the ring, under "Covers" beside the rooms.
  const Engine::Transform* root = rooms.front()->transform().parent();
  const Engine::Transform* covers = root ? root->Find("Covers") : nullptr;
  if (!covers) {
    out.push_back("no \"Covers\" under the floor's root");
    return out;
  }
  const DungeonTileset& tiles = *data.tileset;
  size_t coverCount = 0, blanks = 0;
  for (const Engine::Transform* child : covers->Children()) {
    const std::string& name = child->gameObject().name();
    int x = 0, y = 0;
    // Told apart by their make, not only their name: a tileset may name its blank like a cover.
    const bool coverShaped = std::sscanf(name.c_str(), "Cover: %d %d", &x, &y) == 2 && child->childCount() == 2;
    if (name == tiles.blank && !coverShaped) {
      ++blanks;
      continue;
    }
    ++coverCount;
    const DungeonCell* cell = coverShaped ? d.GetCell(x, y) : nullptr;
    if (!cell) {
      out.push_back("'" + name + "' is not a cover of two sides");
      continue;
    }
    auto expected = [&](bool open, CellDirection dir) {
      if (!open) return tiles.coverClosed;
      return cell->IsSameLargeRoom(cell->GetNeighbor(dir)) ? tiles.coverOpen : tiles.coverDoor;
    };
    const Engine::Transform* south = child->GetChild(0);
    const Engine::Transform* west = child->GetChild(1);
    if (south->gameObject().name() != expected(cell->southOpen, CellDirection::south) ||
        west->gameObject().name() != expected(cell->westOpen, CellDirection::west) ||
        TurnedSide(*west, kS) != kW || TurnedSide(*south, kS) != kS)
      out.push_back("'" + name + "' covers its sides wrongly");
  }
  const size_t cells = d.cells().size();
  if (coverCount != (tiles.HasCovers() ? cells : 0u))
    out.push_back(std::to_string(coverCount) + " covers for " + std::to_string(cells) + " cells");
  const size_t ring = data.borderBlanksStretch ? 4u : 2u * static_cast<size_t>(d.Width() + d.Height()) + 4u;
  if (blanks != ring) out.push_back(std::to_string(blanks) + " border blanks, not " + std::to_string(ring));
  return out;
}

// The floor as text, one row per grid row: each room as its piece's list ("1", "2a", "O3b",
// "B" blank, "S" start, "E" end, "*" special) and the way its north side faces (^ > v <).
inline std::string FloorText(const DungeonGenerator& gen, const DungeonData& data) {
  const Dungeon& d = gen.dungeon();
  const auto shapes = PieceShapes(data);
  std::string text;
  for (int32_t y = 0; y < d.Height(); ++y) {
    for (int32_t x = 0; x < d.Width(); ++x) {
      const auto& room = gen.GetRooms()[static_cast<size_t>(x * d.Height() + y)]->gameObject();
      const std::string& name = room.name();
      std::string code;
      if (EndsWith(name, DungeonGenerator::START)) code = "S";
      else if (EndsWith(name, DungeonGenerator::END)) code = "E";
      else if (EndsWith(name, DungeonGenerator::SPECIAL)) code = "*";
      else {
        const std::string coords = "_" + std::to_string(x) + "_" + std::to_string(y);
        const std::string& list = shapes.at(name.substr(0, name.size() - coords.size())).back().list;
        code = list == "blank" ? "B" : list.rfind("roomOpen", 0) == 0 ? "O" + list.substr(8) : list.substr(4);
      }
      const unsigned north = TurnedSide(room.transform(), kN);
      code += north == kN ? '^' : north == kE ? '>' : north == kS ? 'v' : '<';
      code.resize(5, ' ');
      text += code;
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    text += '\n';
  }
  return text;
}

}  // namespace Orv::Rpg::Testing

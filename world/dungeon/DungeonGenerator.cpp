/*
 * Builds a floor in stages: the settings are checked, maze attempts run until one works, the
 * random numbers are seeded from that attempt, and the grid is walked to place rooms, covers and
 * the outer ring. Pieces come from the creator through Make, which throws when there is none. The
 * exceptions travel up to Generate, which destroys the root and with it what was already placed.
 * The order of random draws is part of the result, since the same seed must give the same pieces
 * again.
 */
#include "world/dungeon/DungeonGenerator.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "world/dungeon/DungeonGenerationException.h"
#include "world/dungeon/DungeonTileset.h"

namespace Orv::Rpg {

using Engine::GameObject;
using Engine::Vector3;

namespace {
// Yaws in degrees: a piece's north side turned to face the named side.
constexpr float kFaceNorth = 0.0f;
constexpr float kFaceEast = 90.0f;
constexpr float kFaceSouth = 180.0f;
constexpr float kFaceWest = 270.0f;

// The yaw that turns a one-gate piece's north gate to the cell's open side.
float ByOpenSide(const DungeonCell& c) {
  if (c.northOpen) return kFaceNorth;
  if (c.eastOpen) return kFaceEast;
  if (c.southOpen) return kFaceSouth;
  return kFaceWest;
}

// The yaw that turns a three-gate piece (closed on the south) to the cell's closed side.
float ByClosedSide(const DungeonCell& c) {
  if (!c.southOpen) return kFaceNorth;
  if (!c.westOpen) return kFaceEast;
  if (!c.northOpen) return kFaceSouth;
  return kFaceWest;
}

// The yaw that turns a corner (north and east at yaw 0) to the two given sides; none for
// opposite sides.
std::optional<float> Corner(bool north, bool east, bool south, bool west) {
  if (north && east) return kFaceNorth;
  if (east && south) return kFaceEast;
  if (south && west) return kFaceSouth;
  if (west && north) return kFaceWest;
  return std::nullopt;
}

struct SameRoom {
  bool north, south, east, west;
  int count() const { return int{north} + south + east + west; }
};

// Beyond the grid GetNeighbor gives nullptr, which counts as not the same room. Gates are not
// looked at, and the values must follow the member order north, south, east, west.
SameRoom SameRoomNeighbours(const DungeonCell& c) {
  auto same = [&](CellDirection dir) { return c.IsSameLargeRoom(c.GetNeighbor(dir)); };
  return {same(CellDirection::north), same(CellDirection::south), same(CellDirection::east), same(CellDirection::west)};
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }
}  // namespace

bool DungeonGenerator::Generate(const DungeonData& dungeonData, IDungeonGeneratorCreator& creator) {
  m_dungeonData = &dungeonData;
  m_creator = &creator;
  m_rooms.clear();
  m_startRoom = nullptr;
  m_endRoom = nullptr;
  m_error.clear();

  auto fail = [&](std::string reason) {
    m_error = std::move(reason);
    Engine::Log::Error("Dungeon floor '" + dungeonData.name + "' is not built: " + m_error);
    return false;
  };

  // Settings no attempt can make a maze of, and missing pieces (which would only show once a cell
  // needs them), are refused before any attempt.
  auto problems = dungeonData.Problems();
  for (auto& p : FloorPieceProblems(dungeonData)) problems.push_back(std::move(p));
  if (!problems.empty()) {
    std::string reason = problems.front();
    for (size_t i = 1; i < problems.size(); ++i) reason += "; " + problems[i];
    return fail(reason);
  }

  bool made = false;
  // The seed is asked for again in each round, so the one made by GenerateNewSeed takes effect in
  // the next attempt.
  for (int32_t attempt = 0; attempt < kMaxAttempts && !made; ++attempt) {
    made = m_dungeon.Generate(dungeonData, creator.GetSeed());
    if (!made) creator.GenerateNewSeed(dungeonData.name);
  }
  // A grid left by a failed attempt has no sound start or end, so nothing is built from it.
  if (!made) return fail("no maze after " + std::to_string(kMaxAttempts) + " attempts");

  // Seeded once, from the attempt that worked, so a revisit from the stored seed matches.
  m_random.Seed(static_cast<uint32_t>(m_dungeon.seed()));
  // Declared outside the try block so that the handler can reach it. It is still empty if creating
  // the root itself throws.
  Engine::Handle<GameObject> root;
  try {
    root = &GameObject::Create("Dungeon");
    CreateGeometry(*root);
  } catch (const std::exception& e) {
    if (root) Engine::Destroy(root.Get());
    m_rooms.clear();
    m_startRoom = nullptr;
    m_endRoom = nullptr;
    return fail(e.what());
  }
  return true;
}

// Cells are stored column by column. In a grid 4 high, cell (2, 1) has index 2 * 4 + 1 = 9, and
// with cells of 24 by 24 it stands at x 48, z -24, because y grows southward while z falls.
// m_rooms is filled in the same order.
void DungeonGenerator::CreateGeometry(GameObject& root) {
  m_rooms.clear();
  const DungeonData& data = m_dungeon.dungeonData();
  const DungeonTileset& tiles = *m_dungeonData->tileset;
  auto& covers = GameObject::Create("Covers", &root.transform());
  const float w = data.roomWidth;
  const float h = data.roomHeight;
  const int32_t width = m_dungeon.Width();
  const int32_t height = m_dungeon.Height();

  for (int32_t x = 0; x < width; ++x) {
    for (int32_t y = 0; y < height; ++y) {
      const auto& cell = m_dungeon.cells()[static_cast<size_t>(x) * static_cast<size_t>(height) + static_cast<size_t>(y)];
      const Vector3 pos{static_cast<float>(x) * w, 0.0f, -(static_cast<float>(y) * h)};
      GameObject& room = CreateRoom(*cell, pos);
      // Start, end and special rooms keep their marked names; others get their coordinates, such
      // as "_2_1". The test looks for the marks anywhere in the name, so a template name
      // containing one is left without coordinates too.
      if (!Contains(room.name(), SPECIAL) && !Contains(room.name(), START) && !Contains(room.name(), END))
        room.SetName(room.name() + "_" + std::to_string(x) + "_" + std::to_string(y));
      // Parented before the section check, so that a throw below leaves the room under the root,
      // where Generate's cleanup removes it.
      room.transform().SetParent(&root.transform(), true);
      auto* section = room.GetComponent<RoomSection>();
      if (!section) throw DungeonGenerationException("The piece '" + room.name() + "' has no room section on its root.");
      SetupRoomSection(*section, cell);
      if (tiles.HasCovers()) CreateCover(*cell, pos, covers.transform());
    }
  }

  auto& ring = covers.transform();
  const float W = static_cast<float>(width);
  const float H = static_cast<float>(height);
  // Four scaled blanks replace the single ones. For 5 by 4 cells of 24, midX is 60 - 12 = 48 and
  // midZ is -(48 - 12) = -36, the centre of the cell positions. The north and south strips are
  // scaled by 5 + 2 = 7 to take in the corners, so the side strips need only 4.
  if (data.borderBlanksStretch) {
    const float midX = w * W * 0.5f - w * 0.5f;
    const float midZ = -(h * H * 0.5f - h * 0.5f);
    CreateBlank({midX, 0.0f, h}, {W + 2.0f, 1.0f, 1.0f}, ring);
    CreateBlank({midX, 0.0f, -(h * H)}, {W + 2.0f, 1.0f, 1.0f}, ring);
    CreateBlank({-w, 0.0f, midZ}, {1.0f, 1.0f, H}, ring);
    CreateBlank({w * W, 0.0f, midZ}, {1.0f, 1.0f, H}, ring);
    return;
  }
  // One blank per border cell and then the corners: a 5 by 4 grid takes 10 + 8 + 4 = 22.
  for (int32_t x = 0; x < width; ++x) {
    CreateBlank({static_cast<float>(x) * w, 0.0f, -(h * H)}, ring);
    CreateBlank({static_cast<float>(x) * w, 0.0f, h}, ring);
  }
  for (int32_t y = 0; y < height; ++y) {
    CreateBlank({-w, 0.0f, -(h * static_cast<float>(y))}, ring);
    CreateBlank({w * W, 0.0f, -(h * static_cast<float>(y))}, ring);
  }
  CreateBlank({-w, 0.0f, h}, ring);
  CreateBlank({-w, 0.0f, -(h * H)}, ring);
  CreateBlank({w * W, 0.0f, h}, ring);
  CreateBlank({w * W, 0.0f, -(h * H)}, ring);
}

// The number of open gates picks the piece family, then the large-room flag or the gates' layout
// picks the list. When yaw stays empty, the piece keeps the rotation it was made with.
GameObject& DungeonGenerator::CreateRoom(const DungeonCell& cell, Vector3 pos) {
  const DungeonData& data = m_dungeon.dungeonData();
  const DungeonTileset& tiles = *m_dungeonData->tileset;
  GameObject* room = nullptr;
  std::optional<float> yaw;
  auto named = [&](const std::vector<std::string>& list, const char* suffix) {
    const std::string& piece = PieceRand(list);
    GameObject& go = Make(piece);
    go.SetName(piece + suffix);
    return &go;
  };
  switch (cell.GetNumOpen()) {
    case 0:
      room = &Make(tiles.blank);
      break;
    // Start, end and special pieces are chosen only in this case, so those cells need exactly one
    // gate to get them and, for the first two, to set m_startRoom or m_endRoom.
    case 1:
      if (cell.IsStartCell()) {
        room = named(data.start, START);
        m_startRoom = room;
      } else if (cell.IsEndCell()) {
        room = named(data.end, END);
        m_endRoom = room;
      } else if (cell.IsSpecialCell()) {
        // An index outside the list makes at() throw, which ends the build through Generate's
        // handler.
        room = named(data.specialRooms.at(static_cast<size_t>(cell.sRoomId)).room, SPECIAL);
      } else {
        room = &Make(PieceRand(tiles.room1));
      }
      yaw = ByOpenSide(cell);
      break;
    case 2:
      if (cell.IsLargeRoom()) {
        room = &Make(PieceRand(tiles.roomOpen2));
        yaw = Corner(cell.northOpen, cell.eastOpen, cell.southOpen, cell.westOpen);
      } else if (cell.northOpen && cell.southOpen) {
        room = &Make(PieceRand(tiles.room2b));
        // A straight piece fits its two gates either way round, so one draw picks between the two
        // turns.
        yaw = m_random.Range(0, 2) == 0 ? kFaceNorth : kFaceSouth;
      } else if (cell.eastOpen && cell.westOpen) {
        room = &Make(PieceRand(tiles.room2b));
        yaw = m_random.Range(0, 2) == 0 ? kFaceEast : kFaceWest;
      } else {
        room = &Make(PieceRand(tiles.room2a));
        yaw = Corner(cell.northOpen, cell.eastOpen, cell.southOpen, cell.westOpen);
      }
      break;
    case 3:
      if (cell.IsLargeRoom()) {
        room = &CreateRoomOpen3(cell, yaw);
      } else {
        room = &Make(PieceRand(tiles.room3));
        yaw = ByClosedSide(cell);
      }
      break;
    default:
      room = cell.IsLargeRoom() ? &CreateRoomOpen4(cell, yaw) : &Make(PieceRand(tiles.room4));
      break;
  }
  if (yaw) room->transform().SetLocalEulerAngles({0.0f, *yaw, 0.0f});
  room->transform().SetPosition(pos);
  return *room;
}

GameObject& DungeonGenerator::CreateRoomOpen3(const DungeonCell& cell, std::optional<float>& yaw) {
  const DungeonTileset& tiles = *m_dungeonData->tileset;
  const SameRoom same = SameRoomNeighbours(cell);
  yaw = ByClosedSide(cell);
  // Two same-room neighbours leave one of the three gates leading out. With other counts there is
  // no such single gate to place, and roomOpen3c is used.
  if (same.count() != 2) return Make(PieceRand(tiles.roomOpen3c));
  // A corner: which way its one gate out lies, seen from the piece turned by its closed side.
  const bool outEast = (same.north || cell.westOpen) && (same.east || cell.northOpen) &&
                       (same.south || cell.eastOpen) && (same.west || cell.southOpen);
  // Only the test naming the closed side can fail. With south closed it needs same.west: room
  // neighbours north and west leave the way out on the east and give roomOpen3b, while north and
  // east leave it on the west and give roomOpen3a.
  return Make(PieceRand(outEast ? tiles.roomOpen3b : tiles.roomOpen3a));
}

GameObject& DungeonGenerator::CreateRoomOpen4(const DungeonCell& cell, std::optional<float>& yaw) {
  const DungeonTileset& tiles = *m_dungeonData->tileset;
  const SameRoom same = SameRoomNeighbours(cell);
  // Three neighbours in the room leave one gate out, and the piece's north side is turned to it.
  if (same.count() == 3) {
    yaw = !same.north ? kFaceNorth : !same.east ? kFaceEast : !same.south ? kFaceSouth : kFaceWest;
    return Make(PieceRand(tiles.roomOpen4b));
  }
  // Here the yaw follows the two sides that stay inside the room, not the gates out. Any count
  // other than 2 or 3 falls through to roomOpen4c without a turn.
  if (same.count() == 2) {
    yaw = Corner(same.north, same.east, same.south, same.west);
    return Make(PieceRand(tiles.roomOpen4a));
  }
  return Make(PieceRand(tiles.roomOpen4c));
}

GameObject& DungeonGenerator::CreateCover(const DungeonCell& cell, Vector3 pos, Engine::Transform& covers) {
  const DungeonTileset& tiles = *m_dungeonData->tileset;
  // Made under "Covers" at once, so a failure part-way leaves nothing outside the floor's root.
  auto& cover = GameObject::Create("Cover: " + std::to_string(cell.x) + " " + std::to_string(cell.y), &covers);
  // A closed side gets a wall piece, an open one a door, unless both cells belong to the same
  // large room. South and west suffice between cells: the east side of (2, 1) is the west side of
  // (3, 1), and its north side is the south side of (2, 0).
  auto side = [&](bool open, CellDirection dir) -> const std::string& {
    if (!open) return tiles.coverClosed;
    return cell.IsSameLargeRoom(cell.GetNeighbor(dir)) ? tiles.coverOpen : tiles.coverDoor;
  };
  Make(side(cell.southOpen, CellDirection::south)).transform().SetParent(&cover.transform(), false);
  GameObject& west = Make(side(cell.westOpen, CellDirection::west));
  west.transform().SetParent(&cover.transform(), false);
  // The pieces fit the south side unturned, and a quarter turn takes south to west.
  west.transform().SetLocalEulerAngles({0.0f, kFaceEast, 0.0f});
  cover.transform().SetPosition(pos);
  return cover;
}

GameObject& DungeonGenerator::CreateBlank(Vector3 pos, Engine::Transform& parent) {
  GameObject& blank = Make(m_dungeonData->tileset->blank);
  blank.transform().SetPosition(pos);
  blank.transform().SetParent(&parent, true);
  return blank;
}

GameObject& DungeonGenerator::CreateBlank(Vector3 pos, Vector3 localScale, Engine::Transform& parent) {
  GameObject& blank = CreateBlank(pos, parent);
  blank.transform().SetLocalScale(localScale);
  return blank;
}

// The index is valid only because Range leaves out its upper bound. Adding, dropping or reordering
// calls shifts the later draws, so a stored seed would then give other pieces.
const std::string& DungeonGenerator::PieceRand(const std::vector<std::string>& list) {
  if (list.empty()) throw DungeonGenerationException("A piece list the floor needs is empty.");
  return list[static_cast<size_t>(m_random.Range(0, static_cast<int32_t>(list.size())))];
}

GameObject& DungeonGenerator::Make(const std::string& piece) {
  GameObject* go = m_creator->CreateRoom(piece);
  if (!go) throw DungeonGenerationException("There is no piece template named '" + piece + "'.");
  return *go;
}

// The section shares ownership of the cell, but the cell finds its neighbours only while m_dungeon
// keeps this grid.
void DungeonGenerator::SetupRoomSection(RoomSection& roomSection, const std::shared_ptr<DungeonCell>& cell) {
  roomSection.cell = cell;
  m_rooms.emplace_back(roomSection);
}

}  // namespace Orv::Rpg

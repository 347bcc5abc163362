#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/core/RandomSource.h"
#include "tests/support/framework/ScriptedRandom.h"
#include "tests/world/dungeon/FloorTestSupport.h"
#include "world/WorldTypes.h"
#include "world/dungeon/DungeonGenerator.h"

using namespace Orv::Rpg;
using Orv::Engine::GameObject;
using Orv::Engine::Log;
using Orv::Engine::LogLevel;
using Orv::Rpg::Testing::FloorProblems;
using Orv::Rpg::Testing::FloorText;
using Orv::Rpg::Testing::PieceCreator;

namespace {

std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

// Two pieces per list ("room1.0", "room1.1"), so every pick shows which draw it took.
DungeonTileset TwoOfEach() {
  DungeonTileset t;
  t.name = "Pieces";
  auto two = [](const char* list) { return std::vector<std::string>{std::string(list) + ".0", std::string(list) + ".1"}; };
  t.room1 = two("room1");
  t.room2a = two("room2a");
  t.room2b = two("room2b");
  t.room3 = two("room3");
  t.room4 = two("room4");
  t.roomOpen2 = two("roomOpen2");
  t.roomOpen3a = two("roomOpen3a");
  t.roomOpen3b = two("roomOpen3b");
  t.roomOpen3c = two("roomOpen3c");
  t.roomOpen4a = two("roomOpen4a");
  t.roomOpen4b = two("roomOpen4b");
  t.roomOpen4c = two("roomOpen4c");
  t.blank = "Blank";
  t.coverClosed = "Wall";
  t.coverDoor = "Door";
  t.coverOpen = "Opening";
  return t;
}

struct Floor {
  Orv::Engine::World world;
  DungeonTileset tileset = TwoOfEach();
  DungeonData data;
  PieceCreator creator;
  DungeonGenerator generator;

  Floor(int32_t width, int32_t height, int32_t specials = 0) {
    data.name = "EvilCave_9";
    data.width = width;
    data.height = height;
    data.startPos = CellPosition::west;
    data.endPos = CellPosition::east;
    data.numRooms = width * height / 2;
    data.openess = 30.0f;
    data.start = {"Stairs.0", "Stairs.1"};
    data.end = {"Exit.0", "Exit.1"};
    for (int32_t i = 0; i < specials; ++i) data.specialRooms.push_back({{"Shrine.0", "Shrine.1"}});
    data.tileset.Bind(&tileset);
  }
  bool Build(int32_t seed) {
    creator.current = seed;
    return generator.Generate(data, creator);
  }
  // The pieces' names and facings, one line per room.
  std::string Pieces() const {
    std::string out;
    for (const auto& room : generator.GetRooms())
      out += room->gameObject().name() + " " + std::to_string(Testing::TurnedSide(room->transform(), Testing::kN)) + "\n";
    return out;
  }
};

// Which of the two pieces of its list a room is: the digit after the dot.
int PieceIndex(const std::string& name) { return name[name.find('.') + 1] - '0'; }

}  // namespace

// Every room of 300 floors is its cell's piece, turned to its gates; each cell with a gate draws
// once for its piece, in grid order, and a straight draws its turn right after. None of it
// draws from the game's random source: a scripted one with no values would throw.
TEST(DungeonGenerator, EachCellDrawsItsPieceInGridOrderAndIsTurnedToItsGates) {
  Orv::Testing::ScriptedRandom none{};
  Floor f(7, 6, 2);
  int built = 0, straights = 0, largeRooms = 0;
  for (int32_t seed = 0; seed < 300; ++seed) {
    Log::Capture log;
    if (!f.Build(seed)) continue;
    ++built;
    const auto problems = FloorProblems(f.generator, f.data);
    ASSERT_TRUE(problems.empty()) << "seed " << seed << "\n" << Join(problems) << FloorText(f.generator, f.data);

    Orv::Common::RandomGenerator replay(static_cast<uint32_t>(f.generator.dungeon().seed()));
    for (const auto& room : f.generator.GetRooms()) {
      const DungeonCell& cell = *room->cell;
      if (cell.GetNumOpen() == 0) continue;
      const std::string& name = room->gameObject().name();
      ASSERT_EQ(PieceIndex(name), replay.Range(0, 2)) << "seed " << seed << " " << name;
      largeRooms += cell.IsLargeRoom();
      const bool straight = !cell.IsLargeRoom() && cell.GetNumOpen() == 2 &&
                            ((cell.northOpen && cell.southOpen) || (cell.eastOpen && cell.westOpen));
      if (!straight) continue;
      ++straights;
      const unsigned north = Testing::TurnedSide(room->transform(), Testing::kN);
      const bool firstWay = replay.Range(0, 2) == 0;
      EXPECT_EQ(north, cell.northOpen ? (firstWay ? Testing::kN : Testing::kS) : (firstWay ? Testing::kE : Testing::kW));
    }
  }
  EXPECT_GT(built, 200);
  EXPECT_GT(straights, 100);
  EXPECT_GT(largeRooms, 100);
}

TEST(DungeonGenerator, NamesTheRoomsAndRingsTheGrid) {
  Floor f(5, 4);
  f.data.hasOpenRooms = false;
  ASSERT_TRUE(f.Build(3));
  const Dungeon& d = f.generator.dungeon();
  // A start keeps its suffix and gets no coordinates; a cell without a gate is a blank.
  EXPECT_EQ(f.generator.GetStartRoom()->name().substr(8), "_Start");
  for (const auto& room : f.generator.GetRooms())
    if (!room->cell->IsVisited()) {
      EXPECT_EQ(room->gameObject().name(), "Blank_" + std::to_string(room->cell->x) + "_" + std::to_string(room->cell->y));
    }
  EXPECT_LT(std::count_if(d.cells().begin(), d.cells().end(), [](const auto& c) { return c->IsVisited(); }), 20);
  EXPECT_TRUE(FloorProblems(f.generator, f.data).empty()) << Join(FloorProblems(f.generator, f.data));
  EXPECT_EQ(std::count(f.creator.made.begin(), f.creator.made.end(), "Blank"), 22 + 20 - std::count_if(d.cells().begin(), d.cells().end(), [](const auto& c) { return c->IsVisited(); }));

  // Stretched, the ring is four scaled blanks around the grid.
  Floor s(5, 4);
  s.data.borderBlanksStretch = true;
  ASSERT_TRUE(s.Build(3));
  EXPECT_TRUE(FloorProblems(s.generator, s.data).empty()) << Join(FloorProblems(s.generator, s.data));
  std::vector<std::pair<Orv::Engine::Vector3, Orv::Engine::Vector3>> ring;
  for (const auto* child : GameObject::Find("Covers")->transform().Children())
    if (child->gameObject().name() == "Blank") ring.emplace_back(child->position(), child->localScale());
  using V = Orv::Engine::Vector3;
  const std::vector<std::pair<V, V>> expected{{V(48, 0, 24), V(7, 1, 1)}, {V(48, 0, -96), V(7, 1, 1)},
                                              {V(-24, 0, -36), V(1, 1, 4)}, {V(120, 0, -36), V(1, 1, 4)}};
  EXPECT_EQ(ring, expected);

  // Without all three covers no cell gets one.
  Floor n(5, 4);
  n.tileset.coverOpen.clear();
  ASSERT_TRUE(n.Build(3));
  EXPECT_TRUE(FloorProblems(n.generator, n.data).empty()) << Join(FloorProblems(n.generator, n.data));
}

// A floor must be the same on every visit, rebuilt from the seed the world-state store keeps:
// the seed that worked. So its pieces come from that seed too, not from the first one tried.
TEST(DungeonGenerator, AFloorWhoseFirstSeedsFailIsBuiltFromTheSeedThatWorked) {
  Floor probe(5, 4, 2);
  probe.data.endPos = CellPosition::west;  // a short walk back to its own side fails now and then
  probe.data.numRooms = 2;
  std::vector<int32_t> failing;
  int32_t good = -1;
  {
    Log::Capture quiet;
    Dungeon d;
    for (int32_t seed = 0; good < 0 || failing.size() < 2; ++seed) {
      ASSERT_LT(seed, 1000) << "no mix of failing and good seeds";
      if (!d.Generate(probe.data, seed)) {
        if (failing.size() < 2) failing.push_back(seed);
      } else if (failing.size() == 2) {
        good = seed;
      }
    }
  }
  Floor retried(5, 4, 2);
  retried.data.endPos = CellPosition::west;  // a short walk back to its own side fails now and then
  retried.data.numRooms = 2;
  retried.creator.nextSeeds = {failing[1], good};
  Log::Capture log;
  ASSERT_TRUE(retried.Build(failing[0]));
  EXPECT_EQ(retried.generator.dungeon().seed(), good);
  EXPECT_EQ(retried.creator.getSeedCalls, 3);
  EXPECT_EQ(retried.creator.newSeedNames, (std::vector<std::string>{"EvilCave_9", "EvilCave_9"}));
  EXPECT_EQ(log.Count(LogLevel::Warning), 2) << "each failed attempt is logged by the maze";

  Floor revisit(5, 4, 2);
  revisit.data.endPos = CellPosition::west;  // a short walk back to its own side fails now and then
  revisit.data.numRooms = 2;
  ASSERT_TRUE(revisit.Build(good));
  EXPECT_EQ(revisit.creator.getSeedCalls, 1);
  EXPECT_EQ(FloorText(revisit.generator, revisit.data), FloorText(retried.generator, retried.data));
  EXPECT_EQ(revisit.Pieces(), retried.Pieces());
}

// A hundred failed attempts leave no broken floor behind: nothing is built and the failure is
// told, so the level can send the party elsewhere.
TEST(DungeonGenerator, NoMazeAfterAHundredAttemptsBuildsNothingAndSaysSo) {
  Floor f(5, 4);
  f.data.endPos = CellPosition::middle;  // the walk can never hang the end on the middle cell
  Log::Capture log;
  EXPECT_FALSE(f.Build(5));
  EXPECT_EQ(f.creator.getSeedCalls, 100);
  EXPECT_EQ(f.creator.newSeedNames.size(), 100u) << "the seed is replaced after the last failure too";
  EXPECT_TRUE(f.creator.made.empty());
  EXPECT_TRUE(f.generator.GetRooms().empty());
  EXPECT_EQ(f.generator.GetStartRoom(), nullptr);
  EXPECT_EQ(GameObject::Find("Dungeon"), nullptr);
  EXPECT_EQ(f.generator.error(), "no maze after 100 attempts");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Dungeon floor 'EvilCave_9' is not built: no maze after 100 attempts"));
}

// Settings no maze fits and pieces a floor cannot do without are refused before any attempt; a
// piece that cannot be made, or comes without its room section, stops the build and takes what
// was built with it.
TEST(DungeonGenerator, MissingPiecesStopTheFloorWithTheirName) {
  struct Case {
    const char* what;
    void (*spoil)(Floor&);
    const char* error;
  };
  const Case cases[] = {
      {"an empty room list", [](Floor& f) { f.tileset.room3.clear(); }, "tileset 'Pieces': field 'room3': the list is empty"},
      {"an empty large-room list", [](Floor& f) { f.tileset.roomOpen4c.clear(); }, "field 'roomOpen4c': the list is empty"},
      {"no blank", [](Floor& f) { f.tileset.blank.clear(); }, "field 'blank': no piece named"},
      {"no start piece", [](Floor& f) { f.data.start.clear(); }, "field 'start': the list is empty"},
      {"an empty special room", [](Floor& f) { f.data.specialRooms = {{}}; }, "field 'specialRooms[0].room': the list is empty"},
      {"no tileset", [](Floor& f) { f.data.tileset = {}; }, "field 'tileset': no tileset"},
      {"a grid no maze fits", [](Floor& f) { f.data.width = 2; }, "field 'width': 2 is below 3"},
      {"a piece that is no template", [](Floor& f) { f.creator.missing = {"Blank"}; }, "There is no piece template named 'Blank'."},
      {"a piece without its room section", [](Floor& f) { f.creator.withoutSection = {"Stairs.0", "Stairs.1"}; },
       "has no room section on its root."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Floor f(5, 4);
    c.spoil(f);
    Log::Capture log;
    EXPECT_FALSE(f.Build(3));
    EXPECT_NE(f.generator.error().find(c.error), std::string::npos) << f.generator.error();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Dungeon floor 'EvilCave_9' is not built: "));
    EXPECT_TRUE(f.generator.GetRooms().empty());
    f.world.Step(1.0f / 64.0f);
    for (const auto* go : f.world.FindObjectsOfType<RoomSection>()) ADD_FAILURE() << go->gameObject().name() << " was left";
    if (f.creator.made.empty()) {
      EXPECT_EQ(f.creator.getSeedCalls, 0) << "checked before any attempt";
    }
  }
  // Floors without large rooms need no large-room pieces.
  Floor plain(5, 4);
  plain.data.hasOpenRooms = false;
  plain.tileset.roomOpen2.clear();
  EXPECT_TRUE(plain.Build(3));
}

TEST(DungeonGenerator, TilesetsAndSettingsReportMissingPiecesWhenTheyLoad) {
  RegisterWorldTypes();
  Log::Capture log;
  Orv::Engine::AssetDatabase db;
  db.LoadText(R"({"type": "DungeonTileset", "room1": ["A"], "room2a": ["A"], "room2b": [], "room3": ["A", ""],
                  "room4": ["A"], "blank": "B", "coverDoor": "D"})", "Thin.json");
  db.LoadText(R"({"type": "DungeonTileset", "room1": ["A"], "room2a": ["A"], "room2b": ["A"], "room3": ["A"],
                  "room4": ["A"], "blank": "B"})", "Plain.json");
  db.LoadText(R"({"assets": [
      {"type": "DungeonData", "name": "Open", "tileset": "Plain", "start": ["S"], "end": ["E"]},
      {"type": "DungeonData", "name": "Closed", "hasOpenRooms": false, "tileset": "Plain", "start": ["S"], "end": ["E"]},
      {"type": "DungeonData", "name": "Lost", "tileset": "Nowhere", "start": ["S"]}]})", "floors.json");
  db.ResolveReferences();
  const std::vector<std::string> expected{
      "Thin.json (Thin): field 'room2b': the list is empty; a floor needs at least one piece here",
      "Thin.json (Thin): field 'room3[1]': no piece named",
      "Thin.json (Thin): fields 'coverOpen', 'coverClosed', 'coverDoor': only 1 of the three are named, so no floor gets covers",
      "floors.json (Lost): field 'tileset': no asset named 'Nowhere'",
      "floors.json (Open): tileset 'Plain': field 'roomOpen2': the list is empty; a floor needs at least one piece here",
  };
  auto errors = db.Errors();
  ASSERT_GE(errors.size(), expected.size()) << Join(errors);
  for (const auto& e : expected) EXPECT_NE(std::find(errors.begin(), errors.end(), e), errors.end()) << e << "\n" << Join(errors);
  for (const auto& e : errors) {
    EXPECT_EQ(e.find("(Closed)"), std::string::npos) << "a floor without large rooms needs none of their pieces: " << e;
    EXPECT_EQ(e.find("(Plain)"), std::string::npos) << e;
  }
  EXPECT_TRUE(log.Contains(LogLevel::Error, "(Lost): field 'end': the list is empty"));

  // Written and read back, a tileset is the same.
  const auto* plain = db.Get<DungeonTileset>("Plain");
  auto json = plain->Write();
  json["type"] = "DungeonTileset";
  Orv::Engine::AssetDatabase again;
  again.LoadText(json.dump(), "Plain.json");
  EXPECT_EQ(again.Get<DungeonTileset>("Plain")->Write(), plain->Write());
}

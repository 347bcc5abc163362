/*
 * Checks how reaching a dungeon floor or opening the world map turns into "CH" flags in the
 * world-state store and unlocked names in MapUnlocks. The tests either call ChapterProgress
 * directly or add a component to a new object and run frames, then compare the lists the fixture
 * points at. Those lists last for a whole test, so a test with several steps clears them in
 * between. The final test covers an optional boss, whose appearance depends on the bestiary.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Runner.h"
#include "framework/core/GameVariables.h"
#include "framework/game/GameToolbox.h"
#include "rpg/Bestiary.h"
#include "rpg/units/UnitInfo.h"
#include "tests/support/rpg/PartyFixture.h"
#include "world/MapUnlocks.h"
#include "world/map/ChapterProgress.h"

using namespace Orv::Engine;
using namespace Orv::Rpg;

namespace {

using Names = std::vector<std::string>;

// The running party with its map unlocks and bestiary, and the world-state store.
class ChapterProgressTest : public Orv::Testing::PartyFixture {
 public:
  // The toolbox gets the same store that the tests read through flags, so a flag written by either
  // route shows up in both.
  ChapterProgressTest() {
    unlocks = &party->gameObject().AddComponent<MapUnlocks>();
    bestiary = &party->gameObject().AddComponent<Bestiary>();
    flags = &controllers->AddComponent<Orv::Common::GameVariables>();
    controllers->AddComponent<Orv::Common::GameToolbox>().variables = flags;
  }

  // Leaves the flags alone; a test that needs those reset has to do it itself.
  void ForgetUnlocks() {
    unlocks->maps.clear();
    unlocks->duns.clear();
    unlocks->explores.clear();
    unlocks->newMaps.clear();
  }
  // The result keeps the store's own order, not the order of setting: with "CH4" set first and
  // "CH1" added later, a case below expects "CH1", "CH4".
  Names Flags() const { return {flags->Flags.begin(), flags->Flags.end()}; }
  void Frames(int n) { Runner::RunFrames(world, n); }

  MapUnlocks* unlocks = nullptr;
  Bestiary* bestiary = nullptr;
  Orv::Common::GameVariables* flags = nullptr;
};

TEST_F(ChapterProgressTest, AFloorReachedSetsTheChaptersAndAreasOfItsDepth) {
  struct Case {
    const char* dungeon;
    int32_t floor;
    Names before;  // flags set already
    Names flags;
    Names explores;
    Names maps;
  };
  // Order matters, since the lists are compared as vectors: floor 3 gives the first two names,
  // floor 6 adds "Ruins", and the rest follow with depth.
  const Names allAreas{"Cave", "Fishing", "Ruins", "Grass", "Tunnel", "Lava"};
  // Floors 2 and 3, and 5 and 6, sit on either side of a threshold. The rows with "CH6" set
  // beforehand show that "EvilTower" follows from the flag, not from the dungeon entered.
  const std::vector<Case> cases{
      {"EvilCave", 1, {}, {"CH1"}, {}, {}},
      {"EvilCave", 2, {}, {"CH1"}, {}, {}},
      {"EvilCave", 3, {}, {"CH1"}, {"Cave", "Fishing"}, {"Cave", "Fishing"}},
      {"EvilCave", 5, {}, {"CH1"}, {"Cave", "Fishing"}, {"Cave", "Fishing"}},
      {"EvilCave", 6, {}, {"CH1", "CH2"}, {"Cave", "Fishing", "Ruins"}, {"Cave", "Fishing", "Ruins"}},
      {"EvilCave", 15, {}, {"CH1", "CH2", "CH3"}, {"Cave", "Fishing", "Ruins", "Grass"}, {"Cave", "Fishing", "Ruins", "Grass"}},
      {"EvilCave", 21, {}, {"CH1", "CH2", "CH3", "CH4", "CH5"}, allAreas, allAreas},
      // A flag set before is never taken away by a shallower floor.
      {"EvilCave", 1, {"CH4"}, {"CH1", "CH4"}, {}, {}},
      {"EvilCave", 1, {"CH6"}, {"CH1", "CH6"}, {}, {"EvilTower"}},
      {"EvilTower", 2, {}, {"CH6"}, {}, {"EvilTower"}},
      {"River", 4, {}, {}, {}, {}},
      {"River", 4, {"CH6"}, {"CH6"}, {}, {"EvilTower"}},
  };
  for (const Case& c : cases) {
    ForgetUnlocks();
    flags->Flags = {c.before.begin(), c.before.end()};
    ChapterProgress::RegisterFloor(c.dungeon, c.floor, *flags, *unlocks);
    const std::string at = std::string(c.dungeon) + " " + std::to_string(c.floor);
    EXPECT_EQ(Flags(), c.flags) << at;
    EXPECT_EQ(unlocks->explores, c.explores) << at;
    EXPECT_EQ(unlocks->maps, c.maps) << at;
    // The floor's own scene is recorded even for "River", which brings no chapter or area.
    EXPECT_EQ(unlocks->duns, Names{ChapterProgress::FloorScene(c.dungeon, c.floor)}) << at;
  }
}

TEST_F(ChapterProgressTest, TheComponentsActBeforeTheFirstFrameAndOnlyOnce) {
  unlocks->UnlockExplore("Cave");
  auto& floor = GameObject::Create("Root").AddComponent<RegisterDungeonFloor>();
  // Set after AddComponent, so the component has to read it when frames run, not while being
  // added. The dungeon keeps its default, which gives "EvilCave" here.
  floor.floor = 3;
  Frames(2);
  EXPECT_EQ(unlocks->duns, Names{"EvilCave_3"});
  EXPECT_EQ(unlocks->explores, (Names{"Cave", "Fishing"})) << "an area unlocked before is not listed twice";
  EXPECT_EQ(Flags(), Names{"CH1"});

  // The world map: "CH1" opens fishing, "CH6" the tower and its first floor.
  flags->AddFlag("CH6");
  // The flags stay, because RegisterMaps works from them. The first component is still alive in
  // the next frame, so a list without "EvilCave_3" also shows that it does not register again.
  ForgetUnlocks();
  GameObject::Create("Map").AddComponent<RegisterMaps>();
  Frames(1);
  EXPECT_EQ(unlocks->maps, (Names{"EvilTower", "Fishing"}));
  EXPECT_EQ(unlocks->duns, Names{"EvilTower_1"});
  EXPECT_EQ(unlocks->explores, Names{"Fishing"});
}

TEST_F(ChapterProgressTest, WithoutAPartyOrStoreTheComponentsDoNothing) {
  controller->playerParty = nullptr;
  // With a party, floor 21 would set "CH1" to "CH5" and open six areas, so empty lists afterwards
  // mean something.
  GameObject::Create("Root").AddComponent<RegisterDungeonFloor>().floor = 21;
  GameObject::Create("Map").AddComponent<RegisterMaps>();
  Frames(1);
  EXPECT_TRUE(flags->Flags.empty());
  EXPECT_TRUE(unlocks->maps.empty() && unlocks->duns.empty());
}

TEST_F(ChapterProgressTest, TheHighestChapterFlagFromSixDownToTwoDecides) {
  struct Case {
    std::set<std::string> set;
    int32_t chapter;
  };
  // {"CH2", "CH4"} gives 4 because the higher flag wins. "CH7" lies outside the range and "ch4"
  // differs in case, so that pair falls back to 1.
  for (const Case& c : {Case{{}, 1}, Case{{"CH1"}, 1}, Case{{"CH2"}, 2}, Case{{"CH2", "CH4"}, 4},
                        Case{{"CH1", "CH5"}, 5}, Case{{"CH6", "CH3"}, 6}, Case{{"CH7", "ch4"}, 1}}) {
    const auto has = [&](const std::string& key) { return c.set.contains(key); };
    EXPECT_EQ(ChapterProgress::HighestChapter(has), c.chapter) << c.set.size();
  }
  EXPECT_EQ(ChapterProgress::HighestChapter(nullptr), 1);
}

TEST_F(ChapterProgressTest, AnOptionalBossStandsOnlyOnceBeatenAndItsTemporaryFlagIsCleared) {
  for (const bool beaten : {false, true}) {
    auto& holder = GameObject::Create("Optional");
    // Kept inactive until the boss, the sign and the temporary flag are in place, so the component
    // starts with its pointers filled.
    holder.SetActive(false);
    auto& bossObject = GameObject::Create("Boss", &holder.transform());
    auto& info = bossObject.AddComponent<EnemyUnitInfo>();
    info.enemyId = beaten ? "Golem" : "Wyrm";
    auto& sign = GameObject::Create("Sign", &holder.transform());
    auto& optional = holder.AddComponent<OptionalBoss>();
    optional.boss = &info;
    optional.sign = &sign;
    flags->AddTempFlag(info.enemyId);
    if (beaten) bestiary->KillMonster("Golem", 1);
    holder.SetActive(true);
    Frames(1);
    EXPECT_EQ(bossObject.activeSelf(), beaten) << info.enemyId;
    EXPECT_EQ(sign.activeSelf(), !beaten) << info.enemyId;
    EXPECT_FALSE(flags->HasTempFlag(info.enemyId)) << info.enemyId;
  }
}

}  // namespace

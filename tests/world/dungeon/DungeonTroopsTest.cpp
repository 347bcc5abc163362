#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "framework/core/Tools.h"
#include "tests/support/framework/ScriptedRandom.h"
#include "tests/support/rpg/FakeFieldEnemy.h"
#include "tests/world/dungeon/DungeonTestSupport.h"
#include "world/dungeon/Dungeon.h"
#include "world/field/EnemyFieldController.h"
#include "world/dungeon/DungeonTroops.h"
#include "world/dungeon/RoomSection.h"

using namespace Orv::Engine;
using namespace Orv::Rpg;
using Orv::Testing::FakeFieldEnemy;
using Orv::Testing::ScriptedRandom;
using Access = Orv::Rpg::DungeonTestAccess;
using Budgets = std::vector<int32_t>;

namespace {

TEST(DungeonTroopsRules, BudgetsGoLowestFirstAndTheSixthCountTakesRoomsThatStayEmpty) {
  struct Case {
    std::array<int32_t, 6> counts;
    size_t candidates;
    Budgets budgets;
  };
  const Case cases[] = {
      {{2, 0, 1, 0, 0, 0}, 5, {1, 1, 3}},
      {{1, 1, 1, 1, 1, 0}, 3, {1, 2, 3}},  // too few rooms: the high budgets are dropped
      {{0, 0, 0, 0, 2, 0}, 9, {5, 5}},
      {{1, 0, 0, 0, 0, 2}, 5, {1, 0, 0}},
      {{0, 0, 0, 0, 0, 0}, 5, {}},
      {{1, 1, 0, 0, 0, 0}, 0, {}},
      {{-3, 1, 0, 0, 0, -1}, 5, {2}},  // negative counts count as none
  };
  for (const Case& c : cases) {
    World world;
    auto& troops = GameObject::Create("Root").AddComponent<DungeonTroops>();
    troops.roomRank1 = c.counts[0];
    troops.roomRank2 = c.counts[1];
    troops.roomRank3 = c.counts[2];
    troops.roomRank4 = c.counts[3];
    troops.roomRank5 = c.counts[4];
    troops.roomRank6 = c.counts[5];
    EXPECT_EQ(troops.RoomBudgets(c.candidates), c.budgets) << "counts from " << c.counts[0] << ", " << c.candidates;
  }
  EXPECT_EQ(DungeonTroops::RankCost(0), 1);
  EXPECT_EQ(DungeonTroops::RankCost(-4), 1);
  EXPECT_EQ(DungeonTroops::RankCost(3), 3);
}

// A hand-built 7 x 3 floor: the walk runs along the north row from the start (0, 0) to the end
// (6, 0), with a special room at (3, 1) below it, so the five cells (1..5, 0) are the troop rooms.
// Every cell has its room section, cell (x, y) at (24 x, 0, -24 y); enemies are field enemies.
class DungeonTroopsTest : public ::testing::Test {
 public:
  DungeonTroopsTest() {
    DungeonData data;
    data.name = "Test";
    data.width = 7;
    data.height = 3;
    data.specialRooms.resize(1);
    Access::Init(maze, data);
    for (int32_t x = 0; x < 6; ++x) Access::Open(maze, x, 0, CellDirection::east);
    Access::Open(maze, 3, 0, CellDirection::south);
    maze.GetCell(3, 1)->sRoomId = 0;
    Access::SetStart(maze, 0, 0);
    Access::SetEnd(maze, 6, 0);
    for (const auto& cell : maze.cells()) {
      auto& go = GameObject::Create("Room_" + std::to_string(cell->x) + "_" + std::to_string(cell->y));
      go.transform().SetPosition({24.0f * static_cast<float>(cell->x), 0.0f, -24.0f * static_cast<float>(cell->y)});
      auto& room = go.AddComponent<RoomSection>();
      room.cell = cell;
      rooms.emplace_back(&room);
    }
    for (const char* enemy : {"Bat", "Ogre"})
      world.RegisterPrefab(enemy, [](GameObject& go) {
        go.SetTag("Enemy");
        go.AddComponent<FakeFieldEnemy>();
      });
    troops = &GameObject::Create("RootLevel").AddComponent<DungeonTroops>();
    troops->enemyRanks = {{"Bat", 1}, {"Ogre", 3}};
  }

  // The room an enemy stands in, by its distance from the room centres.
  std::string RoomOf(const GameObject& enemy) const {
    for (const auto& room : rooms) {
      const Vector3 d = enemy.transform().position() - room->transform().position();
      if (std::abs(d.x) <= 2.0f && std::abs(d.z) <= 2.0f && d.y == 0.0f) return room->name();
    }
    return "nowhere";
  }
  std::vector<std::string> Placed() const {
    std::vector<std::string> out;
    for (const auto& enemy : troops->enemies) out.push_back(enemy->name() + " in " + RoomOf(*enemy));
    return out;
  }

  World world;
  Dungeon maze;
  std::vector<Handle<RoomSection>> rooms;
  DungeonTroops* troops = nullptr;
};

TEST_F(DungeonTroopsTest, EachTakenRoomSpendsItsBudgetOnOneGangOfItsOwn) {
  troops->roomRank1 = 2;
  troops->roomRank3 = 1;
  // The shuffle of five keeps the order (each swap with itself); then per enemy its pick and the
  // two draws of its spot: a 1 in the first room, a 3 alone on a budget of 1 in the second, and a
  // 1 and a 3 on the budget of 3 in the third. The last two rooms stay empty.
  ScriptedRandom draws{4, 3, 2, 1, 0, 0.5, 0.5, 1, 0.0, 1.0, 0, 1.0, 0.0, 1, 0.5, 0.5};
  troops->Generate(rooms);
  EXPECT_EQ(draws.Remaining(), 0u);
  EXPECT_EQ(Placed(), (std::vector<std::string>{"Bat in Room_1_0", "Ogre in Room_2_0", "Bat in Room_3_0",
                                                "Ogre in Room_3_0"}));

  std::set<GangList*> gangs;
  for (const auto& enemy : troops->enemies) {
    const auto* field = enemy->GetComponent<FakeFieldEnemy>();
    ASSERT_TRUE(field->sharedGang);
    gangs.insert(field->sharedGang.get());
    for (const auto& mate : *field->sharedGang) EXPECT_EQ(RoomOf(*mate), RoomOf(*enemy));
  }
  EXPECT_EQ(gangs.size(), 3u);  // one list per room, shared by its members
  EXPECT_EQ(troops->enemies[2]->GetComponent<FakeFieldEnemy>()->sharedGang->size(), 2u);

  // Generating again starts a new list of members.
  ScriptedRandom again{4, 3, 2, 1, 0, 0.5, 0.5, 0, 0.5, 0.5, 0, 0.5, 0.5, 0, 0.5, 0.5, 0, 0.5, 0.5};
  troops->Generate(rooms);
  EXPECT_EQ(troops->enemies.size(), 5u);
}

TEST_F(DungeonTroopsTest, AFloorWithoutOrdinaryWalkedRoomsGetsNoTroops) {
  troops->roomRank1 = 3;
  // Only the reserved, unwalked and loose rooms are offered: a room placed by hand (no cell), a
  // cell cut from its maze and a missing room count for nothing, and nothing is drawn.
  std::vector<Handle<RoomSection>> reserved{rooms[0], rooms[1], rooms[6 * 3], rooms[3 * 3 + 1], nullptr};
  auto& byHand = GameObject::Create("ByHand").AddComponent<RoomSection>();
  reserved.emplace_back(&byHand);
  Dungeon other;
  {
    Access::Init(other, maze.dungeonData());
    Access::Open(other, 1, 1, CellDirection::east);
  }
  auto& loose = GameObject::Create("Loose").AddComponent<RoomSection>();
  loose.cell = other.cells()[1 * 3 + 1];
  Access::Init(other, maze.dungeonData());  // a new grid: the old cells are let go
  reserved.emplace_back(&loose);
  ASSERT_TRUE(loose.cell->IsVisited() && loose.cell->dungeon() == nullptr);

  ScriptedRandom none{};
  troops->Generate(reserved);
  EXPECT_TRUE(troops->enemies.empty());
}

TEST_F(DungeonTroopsTest, BadRanksAreReportedAtLoadAndStillEndEveryBudget) {
  struct Case {
    std::vector<DungeonEnemyRank> ranks;
    int32_t roomRank1;
    std::vector<std::string> problems;
  };
  const Case cases[] = {
      {{{"Bat", 0}, {"Ogre", 3}}, 2, {}},
      {{}, 0, {}},  // nothing to buy and nothing to spend
      {{}, 1, {"field 'enemyRanks': empty, so the rooms' budgets buy no enemies"}},
      {{{"Bat", -2}, {"", 1}}, 1,
       {"field 'enemyRanks' [0]: rank -2 is negative; it costs 1, as a rank of 0 does",
        "field 'enemyRanks' [1]: no enemy template"}},
  };
  for (const Case& c : cases) {
    // Reported once the level's objects exist (the object wakes when it is first activated).
    auto& go = GameObject::Create("Floor");
    go.SetActive(false);
    auto& t = go.AddComponent<DungeonTroops>();
    t.enemyRanks = c.ranks;
    t.roomRank1 = c.roomRank1;
    EXPECT_EQ(t.Problems(), c.problems);
    Log::Capture log;
    go.SetActive(true);
    EXPECT_EQ(log.Count(LogLevel::Error), static_cast<int>(c.problems.size()));
    for (const std::string& problem : c.problems)
      EXPECT_TRUE(log.Contains(LogLevel::Error, "DungeonTroops on 'Floor': " + problem));
  }
  EXPECT_EQ(troops->Problems(), std::vector<std::string>{});
  troops->roomRank1 = -1;
  EXPECT_EQ(troops->Problems(), std::vector<std::string>{"field 'roomRank1': -1 rooms is negative; it counts as 0"});

  // A negative rank costs 1, so a budget of 3 buys three; an empty list buys nothing and throws
  // nothing; a template that cannot be made still spends its cost.
  Orv::Common::Tools::SeedRandom(7);
  Log::Capture log;
  troops->roomRank1 = 0;
  troops->roomRank3 = 1;
  troops->enemyRanks = {{"Bat", -5}};
  troops->Generate(rooms);
  EXPECT_EQ(troops->enemies.size(), 3u);
  troops->enemyRanks.clear();
  troops->Generate(rooms);
  EXPECT_TRUE(troops->enemies.empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no enemy ranks to spend a budget of 3 on"));
  troops->enemyRanks = {{"Nobody", 1}, {"Nobody", 0}};
  troops->Generate(rooms);
  EXPECT_TRUE(troops->enemies.empty());
}

TEST_F(DungeonTroopsTest, TouchingAnyMemberOfARoomsTroopMeetsTheWholeRoom) {
  world.RegisterPrefab("Slime", [](GameObject& go) {
    go.SetTag("Enemy");
    go.AddComponent<EnemyFieldController>();
  });
  troops->enemyRanks = {{"Slime", 1}};
  troops->roomRank2 = 2;
  Orv::Common::Tools::SeedRandom(11);  // the controllers draw their idle times as they wake
  troops->Generate(rooms);
  ASSERT_EQ(troops->enemies.size(), 4u);
  const auto gangOf = [](const Handle<GameObject>& enemy) { return enemy->GetComponent<IFieldEnemy>()->Gang(); };
  const std::vector<GameObject*> firstRoom{troops->enemies[0].Get(), troops->enemies[1].Get()};
  const std::vector<GameObject*> secondRoom{troops->enemies[2].Get(), troops->enemies[3].Get()};
  EXPECT_EQ(gangOf(troops->enemies[1]), firstRoom);
  EXPECT_EQ(gangOf(troops->enemies[2]), secondRoom);
}

TEST_F(DungeonTroopsTest, TheChestsSeeTheMembersAsPlacedAndTheFloorsTroopsWhileEnabled) {
  troops->roomRank2 = 1;
  {
    ScriptedRandom draws{4, 3, 2, 1, 0, 0.5, 0.5, 0, 0.5, 0.5};
    troops->Generate(rooms);
  }
  ASSERT_EQ(troops->FloorEnemies().size(), 2u);
  GameObject* first = troops->FloorEnemies()[0];
  Destroy(first);
  Runner::RunFrames(world, 1);
  EXPECT_EQ(troops->FloorEnemies(), (std::vector<GameObject*>{nullptr, troops->enemies[1].Get()}));

  EXPECT_EQ(DungeonTroops::OfLevel(), troops);
  EXPECT_EQ(RpgServices::BossRegistry(), troops);
  troops->SetEnabled(false);
  EXPECT_EQ(DungeonTroops::OfLevel(), nullptr);
  EXPECT_EQ(RpgServices::BossRegistry(), nullptr);
}

TEST_F(DungeonTroopsTest, BossesRegisterThemselvesAndStayListed) {
  auto& boss = GameObject::Create("Boss");
  IBossRegistry& registry = *troops;
  registry.AddBoss(boss);
  troops->Generate(rooms);
  ASSERT_EQ(troops->bosses.size(), 1u);
  EXPECT_EQ(troops->bosses[0].Get(), &boss);
}

}  // namespace

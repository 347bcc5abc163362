#include "world/level/SceneRoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/world/level/LevelFixture.h"
#include "framework/core/RandomSource.h"
#include "framework/core/Tools.h"
#include "world/dungeon/Dungeon.h"
#include "world/dungeon/DungeonGeneratorRuntime.h"
#include "world/dungeon/DungeonTroops.h"
#include "world/dungeon/RoomSection.h"
#include "world/level/SceneChangerTrigger.h"

namespace Orv::Testing {
namespace {

using Engine::KeyCode;
using Engine::Vector3;
using A = Common::OrvInputAction;

bool Mentions(const std::vector<std::string>& calls, const std::string& what) {
  return std::any_of(calls.begin(), calls.end(), [&](const std::string& c) { return c.find(what) != std::string::npos; });
}

struct ActivationCase {
  const char* name;
  bool floor;       // a floor generator beside the root
  bool floorFails;  // ... without floor settings, so no floor can be built
  bool troops;      // troops beside the root: one enemy in one room
};

// A level whose root may carry a small floor of bare pieces and its troops.
class LevelActivation : public LevelFixture, public ::testing::WithParamInterface<ActivationCase> {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    Common::Tools::SetRandomSource(&random);  // the troops draw their rooms and places
    tileset.name = "Pieces";
    for (auto* list : {&tileset.room1, &tileset.room2a, &tileset.room2b, &tileset.room3, &tileset.room4,
                       &tileset.roomOpen2, &tileset.roomOpen3a, &tileset.roomOpen3b, &tileset.roomOpen3c,
                       &tileset.roomOpen4a, &tileset.roomOpen4b, &tileset.roomOpen4c})
      *list = {"Piece"};
    tileset.blank = "Blank";
    for (const char* piece : {"Piece", "Blank", "Stairs"})
      world.RegisterPrefab(piece, [](Engine::GameObject& go) { go.AddComponent<Rpg::RoomSection>(); });
    world.RegisterPrefab("Slime", [](Engine::GameObject&) {});
    data.name = "EvilCave_9";
    data.start = data.end = {"Stairs"};
    data.tileset.Bind(&tileset);
  }
  void TearDown() override {
    Common::Tools::SetRandomSource(nullptr);
    LevelFixture::TearDown();
  }

  // The first seed whose first maze attempt works.
  int32_t WorkingSeed() {
    Engine::Log::Capture quiet;
    Rpg::Dungeon maze;
    for (int32_t seed = 0; seed < 1000; ++seed)
      if (maze.Generate(data, seed)) return seed;
    ADD_FAILURE() << "no seed makes a maze";
    return 0;
  }

  Common::RandomGenerator random{7};
  Rpg::DungeonTileset tileset;
  Rpg::DungeonData data;
};

TEST_P(LevelActivation, BuildsWhatTheLevelHasAndPlacesThePartyWhateverElseFails) {
  const ActivationCase& c = GetParam();
  auto& leader = FieldHero("Dorvan", {5, 1, 5});
  auto& waiting = FieldHero("Miravel", {5, 1, 5});
  Rpg::DungeonGeneratorRuntime* floor = nullptr;
  if (c.floor) {
    floor = &level->gameObject().AddComponent<Rpg::DungeonGeneratorRuntime>();
    if (!c.floorFails) floor->dungeonData.Bind(&data);
    floor->seed = WorkingSeed();
  }
  Rpg::DungeonTroops* troops = nullptr;
  if (c.troops) {
    troops = &level->gameObject().AddComponent<Rpg::DungeonTroops>();
    troops->roomRank1 = 1;
    troops->enemyRanks = {{"Slime", 1}};
  }
  party->SetPartyEvent(true);

  Engine::Log::Capture log;
  level->ActivateLevel();
  if (floor) {
    EXPECT_EQ(floor->GetRooms().empty(), c.floorFails);
  }
  if (troops) {  // troops come out only over a floor that was built
    EXPECT_EQ(troops->enemies.size(), c.floor && !c.floorFails ? 1u : 0u);
  }
  if (c.floorFails) {
    // No floor, no spawn point: the party is not placed here but sent to the world map.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "the floor could not be built; the party goes to the world map"));
    EXPECT_TRUE(leader.gameObject().activeSelf());
    EXPECT_EQ(leader.transform().position(), Vector3(5, 1, 5));
    return;
  }
  // Placed at "Default" with a fresh trail, the waiting hero at the wait area, nobody in an event.
  EXPECT_EQ(leader.transform().position(), Vector3(0, 1, 0));
  EXPECT_EQ(leader.storedPos, std::vector<Vector3>{Vector3(0, 1, 0)});
  EXPECT_EQ(waiting.transform().position(), Vector3(-20, 1, -1));
  EXPECT_FALSE(leader.GetComponent<Rpg::UnitState>()->inEvent());
  EXPECT_EQ(rig.outdoorCam->follow.Get(), &leader.transform());
  EXPECT_EQ(rig.currentCameraType(), Common::TopDownCameraType::room);
  EXPECT_EQ(audio->musicAudioSource->clip, &fieldClip);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelActivation,
                         ::testing::Values(ActivationCase{"Plain", false, false, false},
                                           ActivationCase{"TroopsWithoutFloor", false, false, true},
                                           ActivationCase{"Floor", true, false, false},
                                           ActivationCase{"FloorAndTroops", true, false, true},
                                           ActivationCase{"FailedFloorGetsNoTroops", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

using LevelTest = LevelFixture;

TEST_F(LevelTest, WithoutASpawnPointTheHeroesArePutAwayAndCameraAndMusicAreSetAnyway) {
  auto& leader = FieldHero("Dorvan");
  for (Engine::GameObject* point : Engine::GameObject::FindGameObjectsWithTag(Common::Tags::spawnPoint))
    point->GetComponent<Common::SpawnPoint>()->spawnName = "Elsewhere";
  party->spawnName = "Gate";
  level->ActivateLevel();
  EXPECT_FALSE(leader.gameObject().activeSelf());
  EXPECT_EQ(rig.currentCameraType(), Common::TopDownCameraType::room);
  EXPECT_EQ(audio->musicAudioSource->clip, &fieldClip);
}

class LevelWalk : public LevelFixture {
 public:
  LevelWalk() : hero(FightingHero("Dorvan")), slime(FightingEnemy("Slime", {0, 1, 6}, &still)) {
    first->inUse = true;  // another battle holds the first arena
    level->ActivateLevel();
    Frames(1);
    Audio();
  }
  Rpg::PlayerFieldController& field() const { return *hero.GetComponent<Rpg::PlayerFieldController>(); }
  Rpg::EnemyFieldController& slimeField() const { return *slime.GetComponent<Rpg::EnemyFieldController>(); }
  bool Walking() const { return field().stateMachine.IsCurrentAction("PlayerFieldControllerControlledState"); }
  // Presses confirm every other frame until the battle is over.
  bool ConfirmUntilOver(int maxFrames) {
    for (int i = 0; i < maxFrames && second->inUse; ++i) {
      if (i % 2 == 0) script.Press(A::UISUBMIT);
      Frames(1);
    }
    return !second->inUse;
  }

  Rpg::RoamTactic still = StandStill();
  FakeBattler& hero;
  FakeBattler& slime;
};

TEST_F(LevelWalk, FromTheDefaultSpawnIntoAnEnemyThroughTheBattleAndBackToRoaming) {
  Rpg::RoamTactic wanders;  // the default random patrol, passive so it never comes over
  wanders.aggroTactic = Rpg::AggroTactic::passive;
  auto& wanderer = FieldEnemy("Wanderer", {30, 1, 30}, &wanders);
  hero.readyAfter = 1;
  // The hero's one blow fells the slime, which the death state puts away.
  hero.onTurn = [&](FakeBattler&) {
    slime.Kill();
    slime.gameObject().SetActive(false);
  };
  ASSERT_EQ(hero.transform().position(), Vector3(0, 1, 0));
  ASSERT_TRUE(Walking());

  Hold(KeyCode::W);
  ASSERT_TRUE(RunUntil([&] { return slime.GetComponent<Rpg::UnitState>()->inEvent(); }, 256));
  EXPECT_TRUE(hero.GetComponent<Rpg::UnitState>()->inEvent());
  // The battle sound comes with the freeze; the battle music only with the arena, 0.1 s later.
  EXPECT_EQ(Audio(), std::vector<std::string>{"oneshot Effects BattleSound"});
  ASSERT_TRUE(RunUntil([&] { return second->inUse; }, 8));
  EXPECT_TRUE(Mentions(Audio(), "BattleIntro"));
  ASSERT_EQ(hero.inits.size(), 1u);
  EXPECT_EQ(hero.inits[0].arena.Get(), second);
  EXPECT_EQ(slime.inits.at(0).arena.Get(), second);
  Release(KeyCode::W);

  // While the battle runs every roaming enemy of the level stands, timers included.
  const Vector3 wandererAt = wanderer.transform().position();
  const std::string wandererState = wanderer.stateMachine.GetKey();
  ASSERT_TRUE(RunUntil([&] { return second->stateMachine.GetKey() == "BattleVictoryState"; }, 5 * 64));
  EXPECT_EQ(wanderer.transform().position(), wandererAt);
  EXPECT_EQ(wanderer.stateMachine.GetKey(), wandererState);
  EXPECT_FALSE(Walking());

  ASSERT_TRUE(ConfirmUntilOver(10 * 64));
  EXPECT_EQ(party->partyStats.battlesWon, 1);
  // Back in the field: the leader walks on where it stood and the wanderer roams again.
  Frames(2);
  EXPECT_TRUE(Walking());
  EXPECT_FALSE(field().controlledState->isStartingBattle);
  const float z = hero.transform().position().z;
  Hold(KeyCode::W);
  Frames(64);
  EXPECT_GT(hero.transform().position().z, z + 3.0f);
  EXPECT_TRUE(RunUntil([&] { return wanderer.transform().position() != wandererAt; }, 10 * 64));
  EXPECT_EQ(second->inUse, false);
}

TEST_F(LevelWalk, AFledGangComesBackStunnedAndOnlyAfterItsStunDoesATouchStartAnotherBattle) {
  hero.readyAfter = 1;
  hero.onTurn = [](FakeBattler& me) { me.battleArena->Flee(); };
  Hold(KeyCode::W);
  ASSERT_TRUE(RunUntil([&] { return second->inUse; }, 256));
  Release(KeyCode::W);
  ASSERT_TRUE(RunUntil([&] { return !second->inUse; }, 10 * 64));
  EXPECT_TRUE(slimeField().IsFieldStunned());
  EXPECT_TRUE(slime.gameObject().activeSelf());

  // Stepping back and into it again while it is stunned starts nothing.
  Frames(1);
  Hold(KeyCode::S);
  Frames(32);
  Release(KeyCode::S);
  Hold(KeyCode::W);
  Frames(40);
  EXPECT_FALSE(second->inUse);
  EXPECT_EQ(hero.inits.size(), 1u);
  Release(KeyCode::W);

  ASSERT_TRUE(RunUntil([&] { return !slimeField().IsFieldStunned(); }, 4 * 64));
  Hold(KeyCode::S);
  Frames(32);
  Release(KeyCode::S);
  Hold(KeyCode::W);
  ASSERT_TRUE(RunUntil([&] { return second->inUse; }, 128));
  EXPECT_EQ(hero.inits.size(), 2u);
}

// An exit volume at `at`, 2 units wide.
template <class T>
T& Exit(Vector3 at) {
  auto& volume = Engine::GameObject::Create("Exit");
  volume.transform().SetPosition(at);
  auto& box = volume.AddComponent<Engine::BoxCollider>();
  box.isTrigger = true;
  box.size = {2, 2, 2};
  return volume.AddComponent<T>();
}

TEST_F(LevelTest, ExitsAnswerToTheLeaderOnlyAndChangeTheSceneTheirWay) {
  auto& leader = FieldHero("Dorvan");
  auto& follower = FieldHero("Miravel", {0, 1, 0}, true);
  level->ActivateLevel();
  follower.gameObject().SetTag(Common::Tags::player);  // a former leader keeps its tag
  party->sceneName = "Town";
  party->spawnName = "Default";
  party->currentDungeon = "Town";
  auto walkIn = [&](Rpg::PlayerFieldController& hero, Vector3 at) {
    hero.characterController()->Teleport(at);
    Frames(1);
  };

  auto& cave = Exit<Rpg::SceneChangerTrigger>({20, 1, 0});
  cave.sceneName = "Cave";
  cave.spawnName = "Gate";
  walkIn(follower, {20, 1, 0});
  EXPECT_EQ(party->sceneName, "Town");
  walkIn(leader, {20, 1, 0});
  EXPECT_EQ(party->sceneName, "Cave");
  EXPECT_EQ(party->spawnName, "Gate");
  EXPECT_EQ(party->currentDungeon, "Cave");

  // A generic exit set up by its room keeps the spawn name and the current dungeon.
  auto& generic = Exit<Rpg::SceneChangerTrigger>({40, 1, 0});
  auto& room = generic.gameObject().AddComponent<Rpg::SceneChangeRoom>();
  room.sceneChanger = generic;
  room.nextSceneName = "Dungeon_1";
  room.nextSpawnName = "Ignored";
  room.generic = true;
  Frames(1);
  EXPECT_EQ(generic.sceneName, "Dungeon_1");
  walkIn(leader, {40, 1, 0});
  EXPECT_EQ(party->sceneName, "Dungeon_1");
  EXPECT_EQ(party->spawnName, "Gate");
  EXPECT_EQ(party->currentDungeon, "Cave");

  Exit<Rpg::SceneMapChangerTrigger>({60, 1, 0});
  walkIn(follower, {60, 1, 0});
  EXPECT_EQ(party->sceneName, "Dungeon_1");
  walkIn(leader, {60, 1, 0});
  EXPECT_EQ(party->sceneName, "Map");
  EXPECT_EQ(party->spawnName, "Gate");
}

TEST_F(LevelTest, TheCabinetSceneTakesTheMainCameraAwayAndQuitGivesItBack) {
  auto& mainCam = camera->gameObject();
  auto& cabinet = Engine::GameObject::Create("Cabinet");
  auto& sceneCam = Engine::GameObject::Create("CabinetCam");
  auto& arcade = cabinet.AddComponent<Rpg::SceneArcade>();
  arcade.sceneCam = sceneCam;
  Frames(1);
  EXPECT_FALSE(mainCam.activeSelf());
  EXPECT_EQ(rig.currentCameraType(), Common::TopDownCameraType::custom);
  arcade.Quit();
  EXPECT_TRUE(mainCam.activeSelf());
  EXPECT_FALSE(sceneCam.activeSelf());
  EXPECT_EQ(party->sceneName, "Arcade");
  EXPECT_EQ(party->spawnName, "Qor");
}

}  // namespace
}  // namespace Orv::Testing

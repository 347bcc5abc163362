#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "framework/core/GameVariables.h"
#include "framework/game/GameToolbox.h"
#include "tests/support/framework/ScriptedRandom.h"
#include "tests/support/rpg/PartyFixture.h"
#include "tests/world/dungeon/FloorTestSupport.h"
#include "world/MapUnlocks.h"
#include "world/dungeon/DungeonGeneratorRuntime.h"
#include "world/level/SceneRoot.h"

using namespace Orv::Rpg;
using Orv::Engine::GameObject;
using Orv::Engine::Log;
using Orv::Engine::Runner::kFrame;
using Orv::Rpg::Testing::FloorText;
using Orv::Testing::ScriptedRandom;

namespace {

class FloorVisits : public Orv::Testing::PartyFixture {
 protected:
  DungeonTileset tileset;
  DungeonData data;
  Orv::Common::GameVariables* variables = nullptr;
  MapUnlocks* unlocks = nullptr;

  void SetUp() override {
    PartyFixture::SetUp();
    variables = &controllers->AddComponent<Orv::Common::GameVariables>();
    controllers->AddComponent<Orv::Common::GameToolbox>();
    unlocks = &party->gameObject().AddComponent<MapUnlocks>();
    tileset.name = "Pieces";
    for (auto* list : {&tileset.room1, &tileset.room2a, &tileset.room2b, &tileset.room3, &tileset.room4,
                       &tileset.roomOpen2, &tileset.roomOpen3a, &tileset.roomOpen3b, &tileset.roomOpen3c,
                       &tileset.roomOpen4a, &tileset.roomOpen4b, &tileset.roomOpen4c})
      *list = {"A", "B", "C"};
    tileset.blank = "Blank";
    for (const char* piece : {"A", "B", "C", "Blank", "Stairs"})
      world.RegisterPrefab(piece, [](GameObject& go) { go.AddComponent<RoomSection>(); });
    data.name = "EvilCave_9";
    data.start = data.end = {"Stairs"};
    data.tileset.Bind(&tileset);
  }

  // A floor root as a level scene makes it: the component set up, then its first frame.
  DungeonGeneratorRuntime& Visit(int32_t seed = DungeonGeneratorRuntime::kNoSeed, bool fresh = false,
                                 const std::string& name = "") {
    auto& root = GameObject::Create("RootLevel");
    root.SetActive(false);
    auto& runtime = root.AddComponent<DungeonGeneratorRuntime>();
    runtime.dungeonData.Bind(&data);
    runtime.dungeonName = name;
    runtime.seed = seed;
    runtime.generateSeedOnStart = fresh;
    root.SetActive(true);
    world.Step(kFrame);
    return runtime;
  }

  std::string Build(DungeonGeneratorRuntime& runtime) {
    EXPECT_TRUE(runtime.Generate());
    return FloorText(*runtime.dungeonGenerator, data);
  }

  // The first seed from 0 up that fails (or works) on the first attempt.
  int32_t FirstSeed(bool works) {
    Log::Capture quiet;
    Dungeon d;
    for (int32_t seed = 0; seed < 1000; ++seed)
      if (d.Generate(data, seed) == works) return seed;
    ADD_FAILURE() << "no seed " << (works ? "works" : "fails");
    return 0;
  }
};

}  // namespace

// Settings without valid seeds: the first visit draws a seed in 0..999999 and stores it under
// the floor's name; every later visit, and another floor of the same name, rebuilds from it.
TEST_F(FloorVisits, AFloorKeepsItsDrawnSeedForEveryVisit) {
  const int32_t good = FirstSeed(true);
  std::string first;
  {
    ScriptedRandom random{good + 0.75};
    auto& runtime = Visit();
    EXPECT_EQ(runtime.dungeonName, "EvilCave_9") << "named after its settings when left empty";
    first = Build(runtime);
    EXPECT_EQ(runtime.seed, good);
    EXPECT_EQ(random.Remaining(), 0u);
  }
  EXPECT_EQ(variables->GetTempNum("EvilCave_9"), good);
  ScriptedRandom none{};  // a later visit draws nothing
  EXPECT_EQ(Build(Visit()), first);
  EXPECT_EQ(Build(Visit(DungeonGeneratorRuntime::kNoSeed, false, "EvilCave_9")), first);
}

// A fresh seed on every visit also forgets the rooms visited on this floor before.
TEST_F(FloorVisits, ValidSeedsAreDrawnFromAndAFreshSeedComesOnEveryVisitWhenAsked) {
  data.validSeeds = {FirstSeed(true)};
  ScriptedRandom random{0, 0};  // one pick of the one valid seed per visit
  const std::string first = Build(Visit(DungeonGeneratorRuntime::kNoSeed, true));
  EXPECT_EQ(variables->GetTempNum("EvilCave_9"), data.validSeeds[0]);
  const std::string scene = world.ActiveScene()->name();
  unlocks->UnlockDungeonRoom(scene, 1, 2);
  unlocks->UnlockDungeonRoom("EvilCave_8", 1, 2);
  EXPECT_EQ(Build(Visit(DungeonGeneratorRuntime::kNoSeed, true)), first);
  EXPECT_EQ(random.Remaining(), 0u) << "each visit drew its own seed";
  EXPECT_FALSE(unlocks->GetDunUnlock(scene, 1, 2));
  EXPECT_TRUE(unlocks->GetDunUnlock("EvilCave_8", 1, 2)) << "other floors keep theirs";
}

// With no floor there is no spawn point: the level sends the party to the world map rather than
// placing it (which would switch every hero off), and places no troops.
TEST_F(FloorVisits, AFloorThatCannotBeBuiltSendsThePartyToTheWorldMap) {
  data.start.clear();
  auto& runtime = Visit(5);
  auto& level = runtime.gameObject().AddComponent<SceneRoot>();
  auto& hero = AddHero("Ayla");
  party->sceneName = "EvilCave_9";
  Log::Capture log;
  level.ActivateLevel();
  EXPECT_TRUE(log.Contains(Orv::Engine::LogLevel::Error, "the floor could not be built; the party goes to the world map"));
  EXPECT_EQ(party->sceneName, "Map");
  EXPECT_TRUE(hero.activeSelf()) << "the party was not placed on a floor that is not there";
}

// The store always holds the seed the maze was last asked to use: a seed that failed is
// replaced by a random one (never another valid seed), so the next visit starts from it.
TEST_F(FloorVisits, AFailedSeedIsReplacedInTheStoreByTheNewRandomOne) {
  data.startPos = data.endPos = CellPosition::west;  // a short walk back to its own side fails now and then
  data.numRooms = 2;
  const int32_t bad = FirstSeed(false);
  const int32_t good = FirstSeed(true);
  data.validSeeds = {bad};
  Log::Capture log;
  ScriptedRandom random{0, good + 0.5};
  auto& runtime = Visit();
  const std::string first = Build(runtime);
  EXPECT_EQ(runtime.dungeonGenerator->dungeon().seed(), good);
  EXPECT_EQ(variables->GetTempNum("EvilCave_9"), good);
  EXPECT_EQ(Build(Visit()), first);
}

// A seed set by the scene is used as it is, 0 included, and is never written to the store.
TEST_F(FloorVisits, ASceneSeedIsUsedAsItIsAndNeverStored) {
  ScriptedRandom none{};
  Dungeon fromZero;
  const bool zeroWorks = fromZero.Generate(data, 0);
  ASSERT_TRUE(zeroWorks);
  auto& runtime = Visit(0);
  Build(runtime);
  EXPECT_EQ(runtime.dungeonGenerator->dungeon().seed(), 0);
  EXPECT_FALSE(variables->IsTempNumContains("EvilCave_9"));
}

TEST_F(FloorVisits, WithoutSettingsNoFloorIsBuilt) {
  auto& root = GameObject::Create("RootLevel");
  auto& runtime = root.AddComponent<DungeonGeneratorRuntime>();
  Log::Capture log;
  EXPECT_FALSE(runtime.Generate());
  EXPECT_TRUE(runtime.GetRooms().empty());
  EXPECT_EQ(runtime.GetStartRoom(), nullptr);
  EXPECT_TRUE(log.Contains(Orv::Engine::LogLevel::Error, "no floor settings"));
}

TEST_F(FloorVisits, TheNameDisplayShowsThePlaceOfItsScene) {
  for (const auto& [scene, shown] : {std::pair<std::string, std::string>{"EvilCave_3", "Evil Cave Floor 3"},
                                     {"Nowhere", ""}}) {
    world.RegisterScene(scene, [](Orv::Engine::Scene&) {
      auto& go = GameObject::Create("Name");
      auto& label = go.AddComponent<Orv::Engine::Label>();
      go.SetActive(false);
      go.AddComponent<DungeonNameDisplay>().dungeonText = &label;
    });
    Orv::Engine::Scene* loaded = world.LoadSceneNow(scene, Orv::Engine::LoadSceneMode::Additive);
    ASSERT_NE(loaded, nullptr);
    GameObject* go = nullptr;
    for (auto* display : world.FindObjectsOfType<Orv::Engine::Label>(true))
      if (&display->gameObject().scene() == loaded) go = &display->gameObject();
    ASSERT_NE(go, nullptr);
    go->SetActive(true);
    EXPECT_EQ(go->GetComponent<Orv::Engine::Label>()->text, shown) << scene;
  }
}

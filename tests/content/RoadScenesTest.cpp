// The scenes of the main road built from the shipped data: the cave floors with their troops,
// exits and bosses, the world map's markers and menu, the town and the intro's picture story.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/screens/MapMenuUI.h"
#include "content/Content.h"
#include "content/ContentTypes.h"
#include "content/scenes/BattleInterface.h"
#include "content/scenes/Battlers.h"
#include "content/scenes/BasketballScene.h"
#include "content/scenes/CaveFloors.h"
#include "content/scenes/Interface.h"
#include "content/scenes/TownScene.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/World.h"
#include "engine/display/SpriteRenderer.h"
#include "framework/behaviours/SpawnPoint.h"
#include "framework/core/GameVariables.h"
#include "framework/core/RandomSource.h"
#include "framework/core/Tags.h"
#include "framework/core/Tools.h"
#include "framework/game/GameToolbox.h"
#include "framework/services/AudioManager.h"
#include "engine/audio/Audio.h"
#include "rpg/Bestiary.h"
#include "rpg/PlayerParty.h"
#include "rpg/RpgController.h"
#include "engine/camera/Camera.h"
#include "rpg/data/RpgDatabase.h"
#include "rpg/data/RpgOptions.h"
#include "rpg/units/UnitStats.h"
#include "tests/content/PadPlayer.h"
#include "world/field/PlayerFieldController.h"
#include "rpg/data/RpgValues.h"
#include "rpg/items/Inventory.h"
#include "rpg/items/ShopTable.h"
#include "rpg/units/UnitInfo.h"
#include "world/MapUnlocks.h"
#include "world/dungeon/DungeonGeneratorRuntime.h"
#include "world/dungeon/DungeonTroops.h"
#include "world/events/TreasureEventInteraction.h"
#include "minigames/fishing/FishEventInteraction.h"
#include "minigames/fishing/FishMinigame.h"
#include "minigames/basketball/BasketballController.h"
#include "world/events/VnCutsceneEventInteraction.h"
#include "world/quests/QuestTriggers.h"
#include "world/level/SceneChangerTrigger.h"
#include "world/level/SceneRoot.h"
#include "world/map/ChapterProgress.h"
#include "world/map/MapChar.h"
#include "world/map/MapNode.h"
#include "world/quests/Quest.h"
#include "world/quests/QuestTracker.h"
#include "tests/content/ShippedContent.h"

using namespace Orv;
using Engine::GameObject;

namespace {

// A game second is 64 frames here, so Frame(64) lets one second pass. 1/64 is exact in binary
// floating point, so 64 steps add up to exactly 1.0 and the timed checks below don't drift.
constexpr float kFrame = 1.0f / 64.0f;

// The running game without its interface: the controllers, the world state and an empty party,
// kept while level scenes are loaded beside them.
class RoadScenes : public testing::Test {
 protected:
  Engine::World world;
  // A fixed seed makes the built floors and battles draw the same numbers on every run. Tools is
  // handed this member's address, so the generator has to live as long as it is installed there.
  Common::RandomGenerator random{11};
  // Both pointers are filled in by BuildGame while the scene loads and stay null before that. The
  // objects belong to the world, so nothing here deletes them.
  Common::GameVariables* flags = nullptr;
  Rpg::PlayerParty* party = nullptr;

  // The order matters: the random source and the shipped content must be in place before the scene
  // is loaded, because BuildGame reads the asset database as soon as it runs. A failed ASSERT here
  // also keeps the test body from running.
  void SetUp() override {
    Common::Tools::SetRandomSource(&random);
    Testing::UseShippedContent(world);
    Content::ConfigureInput(world);
    // Registering BuildGame as a scene's builder puts the controllers and the party into a scene
    // of their own. Levels loaded additively beside it can then be unloaded without taking flags
    // or party along.
    world.RegisterScene("RoadTestGame", [this](Engine::Scene&) { BuildGame(); });
    ASSERT_NE(world.LoadSceneNow("RoadTestGame", Engine::LoadSceneMode::Single), nullptr);
    Frame();
  }
  void BuildGame() {
    const auto& db = Engine::AssetDatabase::Main();
    auto& controllers = GameObject::Create("Controllers");
    flags = &controllers.AddComponent<Common::GameVariables>();
    controllers.AddComponent<Common::GameToolbox>();
    auto& audio = controllers.AddComponent<Common::AudioManager>();
    audio.musicAudioSource = &GameObject::Create("Music", &controllers.transform()).AddComponent<Engine::AudioSource>();
    audio.effectsAudioSource = &GameObject::Create("Effects", &controllers.transform()).AddComponent<Engine::AudioSource>();
    // front() takes the first asset of its kind, here and in the two lines below, so the content
    // must hold at least one set of values, one of options and one database.
    controllers.AddComponent<Rpg::RpgValues>().Set(db.All<Rpg::RpgValuesAsset>().front()->values);
    controllers.AddComponent<Rpg::RpgOptions>().Set(db.All<Rpg::RpgOptionsAsset>().front()->options);
    controllers.AddComponent<Rpg::RpgDatabase>().db = db.All<Rpg::RpgDatabaseHolder>().front();
    auto& partyObject = GameObject::Create("Party");
    partyObject.AddComponent<Rpg::Inventory>();
    party = &partyObject.AddComponent<Rpg::PlayerParty>();
    partyObject.AddComponent<Rpg::MapUnlocks>();
    partyObject.AddComponent<Rpg::QuestTracker>();
    partyObject.AddComponent<Rpg::Bestiary>();
    // The controller gets the party by pointer, so the party object has to be made before this
    // line.
    controllers.AddComponent<Rpg::RpgController>().playerParty = party;
    // The switch is read while the scene loads. A derived fixture that wants heroes must set it
    // before it calls RoadScenes::SetUp; setting it afterwards changes nothing.
    if (withParty) BuildPlayers();
  }
  // The heroes the data starts with, walking in the field, the battle's screens and a camera.
  void BuildPlayers() {
    // Problems are gathered over all the heroes and checked once after the loop, so a bad template
    // doesn't hide the ones after it.
    std::vector<std::string> problems;
    for (const auto* hero : Engine::AssetDatabase::Main().All<Content::HeroPrefab>()) {
      if (!hero->startsActive) continue;
      GameObject& made = Content::BuildHero(*hero, *party, {0.0f, 0.0f, 0.0f}, problems);
      // CaveRun expects the pad to give the battle commands and counts them, so the heroes may not
      // be left to act on their own.
      made.GetComponent<Rpg::UnitStats>()->isAuto = false;
      made.AddComponent<Rpg::PlayerFieldController>().m_stayInWaitArea = hero->stayInWaitArea;
    }
    EXPECT_TRUE(problems.empty());
    auto& camera = GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    // The heroes are built at the origin, so the camera looks there from 30 up and 20 back: about
    // 36 units away and some 56 degrees downwards.
    camera.transform().SetPosition({0.0f, 30.0f, -20.0f});
    camera.transform().LookAt({0.0f, 0.0f, 0.0f});
    camera.AddComponent<Engine::Camera>();
    Content::CreateEventSystem();
    // The battle's screens come with the heroes only. Tests that leave withParty false run without
    // them.
    Content::BuildBattleInterface(Content::CreateCanvas());
  }
  bool withParty = false;
  // The generator is a member and dies with the fixture, so the shared pointer to it is cleared
  // first. Otherwise the next test could draw from a destroyed object.
  void TearDown() override { Common::Tools::SetRandomSource(nullptr); }

  void Frame(int n = 1) { Engine::Runner::RunFrames(world, n, kFrame); }

  // Loads a level beside the running game and activates it as the game does after a load.
  Rpg::SceneRoot& Enter(const std::string& scene) {
    // Additive keeps the game scene loaded, so flags and party stay valid across levels. The
    // checks are EXPECT because ASSERT returns without a value, which a function returning a
    // reference can't do.
    EXPECT_NE(world.LoadSceneNow(scene, Engine::LoadSceneMode::Additive), nullptr) << scene;
    // The level is found by its tag, not by its scene name. A test that enters a second level must
    // unload the first and let frames pass, or this may find the old root.
    GameObject* root = world.FindWithTag(Common::Tags::rootLevel);
    EXPECT_NE(root, nullptr) << scene;
    auto* level = root->GetComponent<Rpg::SceneRoot>();
    // Loading the scene directly doesn't go through the game's own scene change, so the activation
    // is done by hand. The two frames after it count towards timed events: a test that then waits
    // 64 frames stands at frame 66.
    level->ActivateLevel();
    Frame(2);
    return *level;
  }
  // The search covers the whole world, not just the level entered last. Tests that expect exactly
  // one object of a type therefore rely on earlier levels being gone.
  template <class T>
  std::vector<T*> All() {
    std::vector<T*> out;
    for (T* t : world.FindObjectsOfType<T>()) out.push_back(t);
    return out;
  }
};

// A sample of floors stands for the road. The n in the trace tells which one failed, as the checks
// are the same for all of them.
TEST_F(RoadScenes, EveryCaveFloorIsBuiltWithTroopsAndAnExitToTheNextFloor) {
  for (int n : {1, 2, 12, 24}) {
    SCOPED_TRACE(n);
    const std::string scene = Content::CaveFloorScene(n);
    // The floor's data is stored under the scene's name with a suffix, so floor 4 would be looked
    // up as EvilCave_4Content.
    const auto* content = Engine::AssetDatabase::Main().Get<Content::FloorContent>(scene + "Content");
    ASSERT_NE(content, nullptr);
    // The capture starts before Enter so that errors logged while the floor is being built count
    // too. It is made anew in each round, which keeps one floor's messages out of the next one's
    // check.
    Engine::Log::Capture log;
    Rpg::SceneRoot& level = Enter(scene);
    EXPECT_EQ(level.floorLevel, content->floorLevel);
    EXPECT_EQ(level.fieldMusic.Get(), content->fieldMusic.Get());
    auto* runtime = level.GetComponent<Rpg::DungeonGeneratorRuntime>();
    ASSERT_NE(runtime, nullptr);
    EXPECT_FALSE(runtime->GetRooms().empty()) << "the floor was built";
    auto* troops = level.GetComponent<Rpg::DungeonTroops>();
    const auto enemies = troops->FloorEnemies();
    // The budget is a lower bound: the floor may hold more enemies than that, but not fewer.
    EXPECT_GE(static_cast<int>(enemies.size()), content->BudgetRooms());
    for (GameObject* enemy : enemies) {
      ASSERT_NE(enemy, nullptr);
      EXPECT_FALSE(enemy->GetComponent<Rpg::EnemyUnitInfo>()->GetEnemySprite().empty()) << enemy->name();
    }
    GameObject* end = runtime->GetEndRoom();
    ASSERT_NE(end, nullptr);
    auto* exit = end->GetComponent<Content::FloorEnd>();
    ASSERT_NE(exit, nullptr);
    const auto* changer = exit->exit->GetComponent<Rpg::SceneChangerTrigger>();
    EXPECT_EQ(changer->sceneName, n == 25 ? "Map" : Content::CaveFloorScene(n + 1));
    EXPECT_EQ(changer->spawnName, "Default");
    // An exit that is open right after entering also shows that no boss holds it shut on the
    // sampled floors.
    EXPECT_TRUE(exit->exit->activeInHierarchy());
    for (const auto& line : log.Lines())
      EXPECT_NE(line.level, Engine::LogLevel::Error) << line.text;
    // The unload is asynchronous, so a few frames are run to let it finish before the next round
    // looks for the level root by tag.
    world.UnloadSceneAsync(scene);
    Frame(3);
  }
}

// The boss floors hold their exit shut while the boss stands, and leave it open once its
// defeat is recorded.
TEST_F(RoadScenes, ABossGuardsTheExitUntilItIsDefeated) {
  Rpg::SceneRoot& level = Enter("EvilCave_5");
  auto* end = level.GetComponent<Rpg::DungeonGeneratorRuntime>()->GetEndRoom()->GetComponent<Content::FloorEnd>();
  ASSERT_EQ(end->bosses.size(), 1u);
  GameObject* boss = end->bosses[0].Get();
  ASSERT_NE(boss, nullptr);
  const auto* info = boss->GetComponent<Rpg::EnemyUnitInfo>();
  EXPECT_TRUE(info->isBoss);
  // The id is copied, not referenced, because the boss goes away with the level and the id is
  // needed after the unload.
  const std::string defeatFlag = info->enemyId;
  EXPECT_FALSE(end->exit->activeInHierarchy());
  // Switching the boss off stands in for its defeat without a battle, and records no flag. The
  // exit follows in a frame's update, not at the call, hence the frame before the check.
  boss->SetActive(false);
  Frame();
  EXPECT_TRUE(end->exit->activeInHierarchy());
  world.UnloadSceneAsync("EvilCave_5");
  Frame(3);

  // The defeat is recorded under the enemy's id, and before the level is entered again, so that
  // the new floor is built with the boss already beaten.
  flags->AddFlag(defeatFlag);
  Rpg::SceneRoot& again = Enter("EvilCave_5");
  // Everything is looked up again, since the pointers from the first visit belong to the unloaded
  // level.
  auto* end2 = again.GetComponent<Rpg::DungeonGeneratorRuntime>()->GetEndRoom()->GetComponent<Content::FloorEnd>();
  EXPECT_TRUE(end2->exit->activeInHierarchy()) << "a defeated boss stays away";
}

// The special room holds the floor's chest and the places its quests send the party to.
TEST_F(RoadScenes, TheSpecialRoomHoldsTheFloorsChestAndQuestPlaces) {
  const auto* content = Engine::AssetDatabase::Main().Get<Content::FloorContent>("EvilCave_4Content");
  Enter("EvilCave_4");
  auto chests = All<Rpg::TreasureEventInteraction>();
  ASSERT_EQ(chests.size(), 1u);
  EXPECT_EQ(chests[0]->treasureData.Get(), content->chests[0].Get());
  EXPECT_NE(chests[0]->transform().parent()->GetComponent<Content::FloorShrine>(), nullptr);
  std::vector<std::string> places;
  for (auto* trigger : All<Rpg::DestinationQuestTrigger>()) places.push_back(trigger->destinationTrigger);
  // Vectors are compared in order, so the triggers must be found in the order in which the data
  // lists the destinations, not merely be the same set.
  EXPECT_EQ(places, content->questDestinations);
}

// A cave floor hands out, two seconds in, each errand whose quest before it has been paid.
TEST_F(RoadScenes, ACaveFloorHandsOutTheErrandsWhoseQuestBeforeWasPaid) {
  auto* tracker = party->GetComponent<Rpg::QuestTracker>();
  auto quest = [](const char* id) { return Rpg::RpgDatabase::GetQuest<Rpg::Quest>(id); };
  // The two chains are set up differently: the first cat quest is taken and turned in, the first
  // koohii quest is only taken. This tells "paid" apart from "taken" further down.
  tracker->AddQuest(quest("qs_cat_1"));
  tracker->AddQuest(quest("qs_koohii_1"));
  tracker->TurnIn(quest("qs_cat_1"));
  Enter("EvilCave_4");
  // Enter has already run 2 frames, so this brings the floor to frame 66, about 1.03 seconds,
  // which is still too early.
  Frame(64);
  EXPECT_TRUE(tracker->IsNotTaken(quest("qs_cat_2"))) << "not before two seconds";
  // Now at frame 130, about 2.03 seconds, just past the mark.
  Frame(64);
  EXPECT_FALSE(tracker->IsNotTaken(quest("qs_cat_2")));
  // Handing out the second cat quest must not pull in the third at once: each link waits until the
  // one before it is paid.
  EXPECT_TRUE(tracker->IsNotTaken(quest("qs_cat_3"))) << "the quest before it is not paid";
  EXPECT_TRUE(tracker->IsNotTaken(quest("qs_koohii_2"))) << "the quest before it is taken, not paid";
}

// The setup gives three kinds of destination: Town unlocked and already announced, EvilCave
// unlocked and still new, River_1 locked. The checks below compare how their markers behave.
TEST_F(RoadScenes, TheMapHasAMarkerPerDestinationShownOnceUnlockedAndGrantsTheChapters) {
  flags->AddFlag("CH1");
  auto* unlocks = party->GetComponent<Rpg::MapUnlocks>();
  unlocks->UnlockMap("Town");
  unlocks->UnlockMap("EvilCave");
  unlocks->ClearNewMap("Town");
  Enter("Map");
  std::map<std::string, Rpg::MapNodeSimple*> nodes;
  // Markers are keyed by scene, so two for the same destination would fall together and the count
  // of 10 would fail.
  for (auto* node : All<Rpg::MapNodeSimple>()) nodes[node->sceneName] = node;
  ASSERT_EQ(nodes.size(), 10u);
  // This also guards the nodes[...] lookups below, which would insert a null pointer for a missing
  // scene instead of failing.
  for (const char* scene : {"Town", "EvilCave", "River_1", "EvilTower", "Cave", "Fishing", "Ruins", "Grass", "Tunnel", "Lava"})
    ASSERT_TRUE(nodes.contains(scene)) << scene;
  auto* menu = All<Vellora::MapMenuUI>().at(0);
  EXPECT_EQ(menu->mapNodeSimples.size(), 10u);
  EXPECT_TRUE(nodes["Town"]->nodeObject->activeInHierarchy());
  EXPECT_FALSE(nodes["Town"]->enterEffect->activeInHierarchy()) << "announced before";
  EXPECT_FALSE(nodes["River_1"]->nodeObject->activeInHierarchy()) << "locked";
  // The reveal takes time, so two seconds pass before the new marker's effect is checked.
  Frame(64 * 2);
  EXPECT_TRUE(nodes["EvilCave"]->enterEffect->activeInHierarchy()) << "the new destination is revealed";
  // Fishing was never unlocked by hand above; it has to come from the CH1 flag when the map is
  // entered.
  EXPECT_TRUE(unlocks->CanExplore("Fishing")) << "the first chapter opens fishing";
}

// Every enemy and hero template of the data builds into a battler that wakes and runs its frames
// without a problem or an error.
TEST_F(RoadScenes, EveryEnemyAndHeroTemplateBuilds) {
  const auto& db = Engine::AssetDatabase::Main();
  Engine::Log::Capture log;
  std::vector<std::string> problems;
  // Each battler is put 10 units further along, at 10, 20, 30 and so on. The heroes continue the
  // enemies' line, so no two are built on the same spot.
  float x = 0.0f;
  for (const auto* enemy : db.All<Content::EnemyPrefab>()) {
    GameObject& made = Content::BuildEnemy(*enemy, {x += 10.0f, 0.0f, 0.0f}, problems);
    EXPECT_NE(made.GetComponent<Rpg::UnitStats>()->enemyTemplate, nullptr) << enemy->name;
  }
  for (const auto* hero : db.All<Content::HeroPrefab>()) {
    GameObject& made = Content::BuildHero(*hero, *party, {x += 10.0f, 0.0f, 0.0f}, problems);
    EXPECT_NE(made.GetComponent<Rpg::UnitStats>()->heroTemplate, nullptr) << hero->name;
  }
  // Without these bounds an empty database would let both loops pass without building anything.
  EXPECT_GT(db.All<Content::EnemyPrefab>().size(), 20u);
  EXPECT_FALSE(db.All<Content::HeroPrefab>().empty());
  Frame(3);
  // Build problems and logged errors go into one text, so a single failure lists all the broken
  // templates.
  std::string errors;
  for (const auto& problem : problems) errors += problem + "\n";
  for (const auto& line : log.Lines())
    if (line.level == Engine::LogLevel::Error) errors += line.text + "\n";
  EXPECT_TRUE(errors.empty()) << errors;
}

TEST_F(RoadScenes, TheTownHasItsSpawnsShopsAndFirstTalk) {
  Enter("Town");
  std::set<std::string> spawns;
  // A set of names is compared, so a missing or an unexpected spawn fails, while a repeated name
  // would not show.
  for (auto* point : All<Common::SpawnPoint>()) spawns.insert(point->spawnName);
  EXPECT_EQ(spawns, (std::set<std::string>{"Default", "DefaultSpawn", "Portal", "Arcade"}));
  std::set<std::string> shops;
  for (auto* shop : All<Rpg::ShopTable>()) {
    const auto* stock = shop->GetComponent<Rpg::Inventory>();
    // One filled list is enough: a shop may sell just consumables or just equipment, but not
    // nothing.
    EXPECT_FALSE(stock->consumables.empty() && stock->equipments.empty()) << shop->gameObject().name() << " has a stock";
    shops.insert(shop->gameObject().name());
  }
  EXPECT_EQ(shops, (std::set<std::string>{"shop1", "shop2", "shop3", "shop4", "shop5", "shop6"}));
  auto talks = All<Content::TownTalks>();
  ASSERT_EQ(talks.size(), 1u);
  EXPECT_EQ(talks[0]->talks.size(), Engine::AssetDatabase::Main().All<Content::TownTalk>().size());
  Frame(64);
  EXPECT_FALSE(flags->HasFlag("TALK_ARRIVAL")) << "with no dialogue box to tell it, the talk waits";
}

TEST(TownTalk, TheFirstTalkItsFlagsAllowPlays) {
  Content::TownTalk arrival, cat, found;
  arrival.name = "arrival";
  arrival.blockedBy = {"HEARD_ARRIVAL"};
  cat.name = "cat";
  cat.requiredFlags = {"CH1"};
  cat.blockedBy = {"HEARD_CAT"};
  found.name = "found";
  found.requiredFlags = {"HEARD_CAT", "CH3"};
  const std::vector<const Content::TownTalk*> talks = {&arrival, &cat, &found};
  // In the third row arrival is blocked by HEARD_ARRIVAL and cat has its CH1, so cat is due. In
  // the fourth cat is blocked as well and found still lacks CH3, so nothing is. The last row adds
  // CH3, and found has both its flags.
  const struct {
    std::set<std::string> flags;
    const Content::TownTalk* expected;
  } cases[] = {
      {{}, &arrival},
      {{"HEARD_ARRIVAL"}, nullptr},
      {{"HEARD_ARRIVAL", "CH1"}, &cat},
      {{"HEARD_ARRIVAL", "CH1", "HEARD_CAT"}, nullptr},
      {{"HEARD_ARRIVAL", "CH1", "HEARD_CAT", "CH3"}, &found},
  };
  for (const auto& c : cases) {
    // The flags are asked through a function, so plain sets can stand in for the game's variables
    // and no world is needed.
    const auto* got = Content::NextTownTalk(talks, [&](const std::string& key) { return c.flags.contains(key); });
    // The rows hold 0, 1, 2, 3 and 4 flags, so the count in the message is enough to tell which
    // one failed.
    EXPECT_EQ(got, c.expected) << c.flags.size() << " flags";
  }
}

// The floors above the cave and off the main road: each is built without an error, troops on it,
// and its exit leads on along its road.
TEST_F(RoadScenes, TheTowerTheCastleAndTheSideAreasLeadOnAlongTheirRoads) {
  // The pairs include the places where one road passes into another: the cave into the tower, the
  // tower into the castle, and side areas back to the map.
  const struct {
    const char* scene;
    const char* exit;
  } floors[] = {
      {"EvilCave_25", "EvilTower_1"}, {"EvilTower_1", "EvilTower_2"}, {"EvilTower_6", "Castle"}, {"Castle", "End"},
      {"Cave", "Cave_2"},             {"Cave_2", "Map"},              {"Grass", "Grass_1"},      {"Ruins_1", "Ruins_2"},
      {"Tunnel_2", "Map"},            {"Lava_1", "Lava_2"},
  };
  for (const auto& f : floors) {
    SCOPED_TRACE(f.scene);
    Engine::Log::Capture log;
    Rpg::SceneRoot& level = Enter(f.scene);
    auto* runtime = level.GetComponent<Rpg::DungeonGeneratorRuntime>();
    ASSERT_FALSE(runtime->GetRooms().empty()) << "the floor was built";
    EXPECT_FALSE(level.GetComponent<Rpg::DungeonTroops>()->FloorEnemies().empty());
    auto* end = runtime->GetEndRoom()->GetComponent<Content::FloorEnd>();
    // Just the exit's destination is checked, not whether it is open, since a boss may be holding
    // it shut, as in the castle.
    EXPECT_EQ(end->exit->GetComponent<Rpg::SceneChangerTrigger>()->sceneName, f.exit);
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, Engine::LogLevel::Error) << line.text;
    world.UnloadSceneAsync(f.scene);
    Frame(3);
  }
}

// The last boss's floor leads to the ending, and to the secret one once every creature of the
// bestiary has been met, also when the bestiary is completed only by the battle that opens the
// exit.
TEST_F(RoadScenes, TheCastleLeadsToTheSecretEndingOnlyWithTheBestiaryComplete) {
  auto* bestiary = party->bestiary();
  ASSERT_NE(bestiary, nullptr);
  // One kill of each creature on the database's list completes the bestiary. The ASSERT inside
  // leaves just this lambda, not the test.
  auto completeBestiary = [&] {
    for (GameObject* enemy : Rpg::RpgDatabase::Instance()->bestiaryEnemies())
      bestiary->KillMonster(enemy->GetComponent<Rpg::EnemyUnitInfo>()->enemyId, 1);
    ASSERT_TRUE(bestiary->IsCompleted());
  };
  auto exitOf = [&](Rpg::SceneRoot& level) {
    auto* end = level.GetComponent<Rpg::DungeonGeneratorRuntime>()->GetEndRoom()->GetComponent<Content::FloorEnd>();
    return end;
  };

  Content::FloorEnd* end = exitOf(Enter("Castle"));
  ASSERT_EQ(end->bosses.size(), 1u);
  EXPECT_FALSE(end->exit->activeInHierarchy()) << "the last boss stands before the exit";
  // The bestiary is completed after the level was built but before the boss goes. The destination
  // must therefore be settled when the exit opens; a choice made at load time would still say End.
  completeBestiary();
  end->bosses[0]->SetActive(false);
  Frame();
  EXPECT_TRUE(end->exit->activeInHierarchy());
  EXPECT_EQ(end->exit->GetComponent<Rpg::SceneChangerTrigger>()->sceneName, "SecretEnd");
  world.UnloadSceneAsync("Castle");
  Frame(3);

  // Clearing the kills makes the bestiary incomplete again, while the flag keeps the boss beaten.
  // The exit is then open from the start and must lead to the plain ending.
  bestiary->monsters.clear();
  flags->AddFlag("Rita_1");
  end = exitOf(Enter("Castle"));
  EXPECT_TRUE(end->exit->activeInHierarchy()) << "a beaten last boss stays away";
  EXPECT_EQ(end->exit->GetComponent<Rpg::SceneChangerTrigger>()->sceneName, "End");
}

// The endings tell their stories and then go back to the title; the riverbanks hold their rod
// and their spot; the arcade its throw line, the shooter's cabinet and the way back to the town.
TEST_F(RoadScenes, TheEndingsRiverbanksAndArcadeAreBuiltWithTheirParts) {
  for (const char* scene : {"End", "SecretEnd"}) {
    SCOPED_TRACE(scene);
    Enter(scene);
    auto stories = All<Rpg::VnCutsceneEventInteraction>();
    ASSERT_EQ(stories.size(), 1u);
    // An empty destination marks the endings; the intro's story names Town in the same field.
    EXPECT_TRUE(stories[0]->afterSceneDungeon.empty());
    ASSERT_NE(stories[0]->dialog.Get(), nullptr);
    EXPECT_EQ(stories[0]->frames.size(), stories[0]->dialog->dialogLines.size());
    world.UnloadSceneAsync(scene);
    Frame(3);
  }
  for (const char* scene : {"River_1", "Fishing"}) {
    SCOPED_TRACE(scene);
    Engine::Log::Capture log;
    Enter(scene);
    // The waters' data is stored under the scene's own name, without the suffix that the cave
    // floors use.
    const auto* waters = Engine::AssetDatabase::Main().Get<Content::FishingWaters>(scene);
    auto games = All<Fishing::FishMinigame>();
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0]->fishWeights.size(), waters->catches.size());
    EXPECT_EQ(games[0]->rodRequirement.Get(), waters->rod.Get());
    EXPECT_EQ(All<Fishing::FishEventInteraction>().size(), 1u);
    auto chests = All<Rpg::TreasureEventInteraction>();
    ASSERT_EQ(chests.size(), 1u);
    EXPECT_EQ(chests[0]->treasureData.Get(), waters->chest.Get());
    EXPECT_EQ(All<Rpg::SceneMapChangerTrigger>().size(), 1u);
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, Engine::LogLevel::Error) << line.text;
    world.UnloadSceneAsync(scene);
    Frame(3);
  }
  Enter("Arcade");
  // Maps each door's destination to the spawn it asks for there. The way to the town asks for
  // Arcade, which is one of the spawns the town has to have.
  std::map<std::string, std::string> doors;
  for (auto* changer : All<Rpg::SceneChangerTrigger>()) doors[changer->sceneName] = changer->spawnName;
  EXPECT_EQ(doors, (std::map<std::string, std::string>{{"QorGame", ""}, {"Town", "Arcade"}}));
  std::set<std::string> spawns;
  for (auto* point : All<Common::SpawnPoint>()) spawns.insert(point->spawnName);
  EXPECT_TRUE(spawns.contains("Qor"));
  EXPECT_EQ(All<Basketball::BasketballController>().size(), 3u);
  auto throws = All<Content::ThrowControls>();
  ASSERT_EQ(throws.size(), 1u);
  EXPECT_FALSE(throws[0]->active) << "the throw waits for the party at its line";
}

// A rematch in a hall's special room stands behind its sign until the bestiary has it beaten;
// then the boss stands there and the sign is gone, also after the boss fell once that visit.
TEST_F(RoadScenes, AnOptionalBossWaitsBehindItsSignUntilItHasBeenBeaten) {
  // Gives null both for no rematch and for more than one, so the ASSERT after each call also
  // checks that there is exactly one.
  auto rematch = [&]() -> Rpg::OptionalBoss* {
    auto found = All<Rpg::OptionalBoss>();
    return found.size() == 1 ? found[0] : nullptr;
  };
  Enter("Ruins_2");
  Rpg::OptionalBoss* first = rematch();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->boss.Get(), nullptr);
  EXPECT_EQ(first->boss->enemyId, "Rock_3");
  EXPECT_FALSE(first->boss->gameObject().activeSelf());
  EXPECT_TRUE(first->sign->activeSelf());
  world.UnloadSceneAsync("Ruins_2");
  Frame(3);

  // The kill in the bestiary is what brings the boss out. The temporary flag set next must not
  // keep it away, although a recorded defeat does so for the floor bosses.
  party->bestiary()->KillMonster("Rock_3", 1);
  flags->AddTempFlag("Rock_3");  // its last victory this visit
  Enter("Ruins_2");
  Rpg::OptionalBoss* again = rematch();
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->boss->gameObject().activeInHierarchy()) << "the rematch stands";
  EXPECT_FALSE(again->sign->activeSelf());
}

TEST_F(RoadScenes, TheIntroTellsItsStoryFrameByFrameAndLeadsToTheTown) {
  Enter("Intro");
  auto stories = All<Rpg::VnCutsceneEventInteraction>();
  ASSERT_EQ(stories.size(), 1u);
  const auto* story = stories[0];
  EXPECT_EQ(story->afterSceneDungeon, "Town");
  ASSERT_NE(story->dialog.Get(), nullptr);
  EXPECT_EQ(story->frames.size(), story->dialog->dialogLines.size()) << "a picture for every line";
  EXPECT_EQ(story->backgrounds.size(), 1u);
}

// The first floor played with a pad: the party walks from the start room along the maze,
// meets the troops on the way and beats them through the command menu, and steps onto the exit,
// which sends it to the second floor.
class CaveRun : public RoadScenes {
 protected:
  Engine::ScriptedInput* input = nullptr;
  void SetUp() override {
    // Set before the base SetUp, which builds the scene and reads the switch as it does.
    withParty = true;
    RoadScenes::SetUp();
    auto& system = world.System<Engine::InputSystem>();
    // The backend is handed to the input system, and the fixture keeps just a pointer through
    // which the test and the pad script their input.
    input = &system.AddBackend<Engine::ScriptedInput>(system);
    // The actions a pad gives (axes and buttons) arrive as the scripted device's own.
    input->UseDevice(Engine::ControllerType::Keyboard);
  }
};

TEST_F(CaveRun, TheFirstFloorIsWalkedFoughtThroughAndLeftByItsExit) {
  Rpg::SceneRoot& level = Enter("EvilCave_1");
  GameObject* leader = party->GetLeader();
  ASSERT_NE(leader, nullptr);
  auto* floor = level.GetComponent<Rpg::DungeonGeneratorRuntime>();
  const auto route = Testing::PadPlayer::Route(*floor);
  ASSERT_GE(route.size(), 2u);
  // The first point of the route lies in the start room, so a leader more than 2 units away was
  // not placed at the start.
  EXPECT_LT(Engine::Math::Distance(leader->transform().position(), route.front()), 2.0f) << "placed at the start";
  Testing::PadPlayer pad(world, *input);
  // Each point of the route gets up to 3840 frames, a minute of game time. A leg that isn't
  // finished by then ends the test.
  for (const auto& at : route) ASSERT_TRUE(pad.WalkTo(at, 64 * 60)) << "stuck on the way at " << pad.commands << " commands";
  auto* end = floor->GetEndRoom()->GetComponent<Content::FloorEnd>();
  // The result of this walk is not checked, because stepping on the exit is proved by the scene
  // and spawn names that the party holds afterwards.
  pad.WalkTo(end->exit->transform().position(), 64 * 30, 0.5f);
  EXPECT_FALSE(pad.defeated);
  EXPECT_EQ(party->sceneName, "EvilCave_2") << "the exit asked for the next floor";
  EXPECT_EQ(party->spawnName, "Default");
  EXPECT_GE(pad.victories, 1) << "a gang met on the way and beaten";
  EXPECT_GE(pad.commands, 2);
  // The pad keeps its own count of victories; experience on the leader shows that the game itself
  // rewarded the win.
  EXPECT_GT(leader->GetComponent<Rpg::UnitStats>()->data.exp, 0.0f);
}

}  // namespace

/*
 * Runs the game's controller through scene changes, restarts, pauses and menus in a world stepped
 * by hand. The Game helper registers scene builders, loads the main scene and takes one step; a
 * test then makes a request, advances the world by frames or seconds, and reads the outcome
 * through helpers that look up the live objects again. A scene change waits a second of game time,
 * loads and then places the party, so the checks depend on how many frames have run since the
 * request. Builders can be told to fail between loads, which is how some of the fallback paths are
 * reached.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <stdexcept>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/ui/Graphic.h"
#include "framework/behaviours/SpawnPoint.h"
#include "framework/core/GameVariables.h"
#include "framework/game/GameToolbox.h"
#include "framework/scenes/SceneController.h"
#include "framework/scenes/ScreenFader.h"
#include "framework/scenes/ScreenSpaceUI.h"
#include "rpg/RpgController.h"
#include "rpg/data/RpgValues.h"
#include "rpg/units/UnitInfo.h"
#include "rpg/units/UnitPlayerParty.h"
#include "rpg/units/UnitState.h"
#include "tests/support/engine/animation/FaderController.h"
#include "tests/support/rpg/FakeFieldController.h"
#include "tests/support/rpg/FakeSceneRoot.h"

using namespace Orv::Engine;
using namespace Orv::Rpg;
using Orv::Common::GameToolbox;
using Orv::Common::SceneController;
using Orv::Common::ScreenFader;
using Orv::Common::SpawnPoint;
using Orv::Testing::FaderController;
using Orv::Testing::FakeFieldController;
using Orv::Testing::FakeSceneRoot;

namespace {

using Names = std::vector<std::string>;

// The whole game headless: a main scene with the loader, the interface root and its fader (both
// kept across loads), the toolbox, the tuning values, the running game's controller and a party
// of two heroes; level scenes with a "RootLevel" root double and spawn points; a title scene
// without a root; scenes that fail to load.
class Game {
 public:
  World world;
  // Held here and not in the scene, because the animator is given its address and a restart builds
  // a second main scene on the same controller.
  AnimatorController fade = FaderController();
  // Builds per scene name, which tells a scene loaded again from one that was not loaded. A
  // builder that throws does so before counting.
  std::map<std::string, int> builds;
  // Read when a scene is built, not when it is registered, so a test can let a scene load once and
  // fail the next time.
  bool fragileBroken = false;
  bool mainBroken = false;

  Game() {
    // The builders capture this and run again on every load, so a Game must stay where it was
    // made.
    world.RegisterScene("MainScene", [this](Scene&) {
      if (mainBroken) throw std::runtime_error("the party data is missing");
      BuildMain();
    });
    Level("Town", {{"Default", {0.0f, 0.0f, 0.0f}}, {"Gate", {5.0f, 0.0f, 5.0f}}});
    Level("Dungeon_1", {{"Default", {100.0f, 0.0f, 0.0f}}, {"Gate", {100.0f, 0.0f, 20.0f}}});
    Level("Cave", {{"Gate", {-50.0f, 0.0f, 0.0f}}});
    Level("Fragile", {{"Default", {7.0f, 0.0f, 7.0f}}});  // builds until fragileBroken is set
    world.RegisterScene("Title", [this](Scene&) {
      ++builds["Title"];
      GameObject::Create("TitleScreen");
    });
    world.RegisterScene("Broken", [](Scene&) { throw std::runtime_error("bad level data"); });
    world.LoadSceneNow("MainScene", LoadSceneMode::Single);
    world.Step(Runner::kFrame);
  }

  void BuildMain() {
    ++builds["MainScene"];
    GameObject::Create("Loader").AddComponent<SceneController>();
    auto& ui = GameObject::Create("ScreenSpaceUI");
    ui.AddComponent<Orv::Common::ScreenSpaceUI>().loadingSpinner = &GameObject::Create("Spinner", &ui.transform());
    auto& fader = GameObject::Create("Fader", &ui.transform());
    fader.AddComponent<Animator>().SetController(&fade);
    fader.AddComponent<ScreenFader>().image = &GameObject::Create("Image", &fader.transform()).AddComponent<Image>();

    auto& controllers = GameObject::Create("Controllers");
    controllers.AddComponent<Orv::Common::GameVariables>();
    controllers.AddComponent<GameToolbox>();
    controllers.AddComponent<RpgValues>();
    auto& partyObject = GameObject::Create("Party");
    partyObject.AddComponent<Inventory>();
    auto& party = partyObject.AddComponent<PlayerParty>();
    for (const char* name : {"Ayla", "Bram"}) {
      auto& hero = GameObject::Create(name);
      hero.AddComponent<HeroUnitInfo>().heroID = name;
      hero.AddComponent<UnitState>();
      hero.AddComponent<UnitPlayerParty>();
      hero.AddComponent<FakeFieldController>();
      party.heroList.emplace_back(&hero);
      party.initialParty.emplace_back(&hero);
    }
    party.sceneName = "Town";
    // No level has a spawn point of this name, so the first StartGame tests the fallback, and
    // finding it again after a restart shows the party was rebuilt.
    party.spawnName = "Nowhere";
    party.currentDungeon = "Town";
    controllers.AddComponent<RpgController>().playerParty = &party;
  }

  void Level(const std::string& name, std::vector<std::pair<const char*, Vector3>> points) {
    // Name and points are captured by value, as the builder runs long after this call has
    // returned.
    world.RegisterScene(name, [this, name, points](Scene&) {
      if (name == "Fragile" && fragileBroken) throw std::runtime_error("the floor gave way");
      ++builds[name];
      auto& root = GameObject::Create("Root");
      root.SetTag("RootLevel");
      auto& level = root.AddComponent<FakeSceneRoot>();
      level.waitAreaAt = &GameObject::Create("WaitArea", &root.transform()).transform();
      for (const auto& [spawn, at] : points) {
        auto& point = GameObject::Create(std::string("Spawn") + spawn);
        point.AddComponent<SpawnPoint>().spawnName = spawn;
        point.transform().SetPosition(at);
      }
    });
  }

  // Looked up on each call, because a restart replaces the controller and the party; a reference
  // kept across one would dangle.
  RpgController& rc() const { return *RpgController::Instance(); }
  PlayerParty& party() const { return *RpgController::PlayerParty(); }
  // Indexes the roster, so 0 stays Ayla even when Bram leads.
  GameObject& hero(size_t i) const { return *party().heroList.at(i); }
  FakeSceneRoot* root() const {
    GameObject* go = GameObject::FindWithTag("RootLevel");
    return go ? go->GetComponent<FakeSceneRoot>() : nullptr;
  }
  std::string fader() const {
    return ScreenFader::Instance()->animator->GetCurrentAnimatorStateInfo(0).name;
  }
  Names loaded() const {
    Names out;
    for (Scene* scene : world.LoadedScenes()) out.push_back(scene->name());
    return out;
  }
  // True when every hero is in an event, so a false result means at least one is free, not that
  // all are.
  bool HeroesInEvent() const {
    for (const auto& h : party().heroList)
      if (!h->GetComponent<UnitState>()->inEvent()) return false;
    return true;
  }
  // Runs the one-second wait and the load, and a few frames for the fade-in.
  void Settle() {
    Runner::RunSeconds(world, RpgController::SCENE_TRANSITION_WAIT);
    Runner::RunFrames(world, 6);
  }
  void Enter(const std::string& scene, const std::string& spawn) {
    rc().ChangeScene(scene, spawn);
    Settle();
  }
};

TEST(RunningGame, StartGameFadesWaitsOneSecondThenLoadsTheLevelAndPlacesTheParty) {
  Game g;
  EXPECT_EQ(g.fader(), "Normal");
  g.rc().StartGame();
  Runner::RunFrames(g.world, 63);  // 63/64 s: still fading, nothing switched
  EXPECT_EQ(g.fader(), "Dark");
  EXPECT_TRUE(g.HeroesInEvent());
  EXPECT_TRUE(g.hero(0).activeSelf());
  EXPECT_FALSE(SceneController::Instance()->IsLoading("Town"));
  g.world.Step(Runner::kFrame);  // one second of game time: "DoChangeScene"
  EXPECT_FALSE(g.hero(0).activeSelf());
  EXPECT_FALSE(g.hero(1).activeSelf());
  EXPECT_TRUE(SceneController::Instance()->IsLoading("Town"));

  EXPECT_TRUE(Runner::RunUntil(g.world, [&] { return g.root() && g.root()->activations == 1; }, 5));
  Runner::RunFrames(g.world, 2);
  EXPECT_EQ(g.loaded(), (Names{"MainScene", "Town"}));
  EXPECT_EQ(g.world.ActiveScene()->name(), "Town");
  EXPECT_EQ(g.party().spawnName, "Default") << "an unknown spawn name falls back to Default and is recorded";
  EXPECT_EQ(g.hero(0).transform().position(), Vector3(0.0f));
  EXPECT_EQ(g.hero(1).transform().position(), Vector3(0.0f, 0.0f, -1.0f));
  EXPECT_TRUE(g.hero(0).activeSelf());
  EXPECT_FALSE(g.HeroesInEvent());
  EXPECT_EQ(g.hero(0).tag(), "Player");
  EXPECT_EQ(g.fader(), "Normal");
}

TEST(RunningGame, TheSwitchAndTheRestartWaitOnGameTime) {
  Game g;
  GameToolbox::Pause();  // the console is open: game time stands still
  g.rc().StartGame();
  // Three times the needed wait passes on the real clock and nothing may switch.
  Runner::RunSeconds(g.world, 3.0f);
  EXPECT_TRUE(g.hero(0).activeSelf());
  EXPECT_FALSE(SceneController::Instance()->IsLoading("Town"));
  GameToolbox::Resume();
  // The full 64 frames are needed from here, so none of the paused time was credited.
  Runner::RunFrames(g.world, 63);
  EXPECT_TRUE(g.hero(0).activeSelf());
  g.world.Step(Runner::kFrame);
  EXPECT_TRUE(SceneController::Instance()->IsLoading("Town"));
  g.Settle();

  // A handle turns false once its component is destroyed, which shows here whether the main scene
  // has been torn down.
  Handle<RpgController> old = &g.rc();
  GameToolbox::Pause();
  g.rc().RestartGame();
  Runner::RunSeconds(g.world, 3.0f);
  EXPECT_TRUE(old) << "no reload while the game is paused";
  GameToolbox::Resume();
  EXPECT_TRUE(Runner::RunUntil(g.world, [&] { return g.builds["Title"] == 1; }, 200));
  EXPECT_FALSE(old);
}

TEST(RunningGame, TheModesFollowWhoeverLeads) {
  Game g;
  // A follower's battle must not change the mode, as it is the leader's state that counts.
  g.hero(1).GetComponent<UnitState>()->SetInBattle(true);
  g.world.Step(Runner::kFrame);
  EXPECT_FALSE(g.rc().inBattle);
  g.party().RemoveParty("Ayla");  // Bram leads
  g.world.Step(Runner::kFrame);
  EXPECT_TRUE(g.rc().inBattle);
  g.party().activeParty = {&g.hero(0), &g.hero(1)};  // a save load sets the list without an event
  g.world.Step(Runner::kFrame);
  // Right after one frame, so the leader must be looked up each frame and not cached from the
  // change event.
  EXPECT_FALSE(g.rc().inBattle);
  EXPECT_TRUE(g.rc().inField);
}

TEST(RunningGame, ChangesMoveThePartyAndAGenericChangeKeepsSpawnAndDungeon) {
  Game g;
  g.Enter("Town", "Default");
  g.Enter("Dungeon_1", "Gate");
  EXPECT_EQ(g.loaded(), (Names{"MainScene", "Dungeon_1"}));
  EXPECT_EQ(g.hero(0).transform().position(), Vector3(100.0f, 0.0f, 20.0f));
  EXPECT_EQ(g.party().currentDungeon, "Dungeon_1");
  EXPECT_EQ(g.fader(), "Normal");

  // The flag asks for no fade-out. Half a second in, a fading screen would read Dark, as in the
  // restart test, yet the heroes are already held in an event.
  g.rc().ChangeGenericScene("Town", false);
  Runner::RunFrames(g.world, 32);
  EXPECT_EQ(g.fader(), "Normal") << "no fade-out";
  EXPECT_TRUE(g.HeroesInEvent());
  g.Settle();
  EXPECT_EQ(g.loaded(), (Names{"MainScene", "Town"}));
  EXPECT_EQ(g.party().spawnName, "Gate");
  // Gate was last used in the dungeon, and Town has its own Gate at this place.
  EXPECT_EQ(g.hero(0).transform().position(), Vector3(5.0f, 0.0f, 5.0f)) << "placed at the spawn point last used";
  EXPECT_EQ(g.party().currentDungeon, "Dungeon_1");
  EXPECT_FALSE(g.HeroesInEvent());
}

TEST(RunningGame, ASecondRequestWhileOneIsPendingTakesTheLatestTargetAndLoadsOnce) {
  Game g;
  g.Enter("Town", "Default");

  // Asked while fading out: the latest target wins, one second after the latest request.
  g.rc().ChangeScene("Dungeon_1", "Default");
  Runner::RunSeconds(g.world, 0.5f);
  g.rc().ChangeScene("Cave", "Gate");
  // 1.25 s after the first request but 0.75 s after the second: a timer still running for the
  // first would have switched by now.
  Runner::RunSeconds(g.world, 0.75f);
  EXPECT_TRUE(g.hero(0).activeSelf()) << "the switch waits for the latest fade";
  EXPECT_EQ(g.builds["Cave"], 0);
  g.Settle();
  EXPECT_EQ(g.loaded(), (Names{"MainScene", "Cave"}));
  EXPECT_EQ(g.builds["Dungeon_1"], 0);
  EXPECT_EQ(g.builds["Cave"], 1) << "one load";
  EXPECT_EQ(g.hero(0).transform().position(), Vector3(-50.0f, 0.0f, 0.0f));
  EXPECT_EQ(g.party().currentDungeon, "Cave");

  // Asked while the level loads: that load finishes, then the latest target replaces it.
  g.rc().ChangeScene("Dungeon_1", "Gate");
  // The heroes are hidden as the load begins, so this stops right in the middle of it.
  ASSERT_TRUE(Runner::RunUntil(g.world, [&] { return !g.hero(0).activeSelf(); }, 80));
  g.rc().ChangeScene("Town", "Gate");
  // A generic request leaves the spawn name alone, so the party still lands on Town's Gate.
  g.rc().ChangeGenericScene("Town", true);
  // Ten frames are far less than a second: a target queued during a load follows on without
  // another wait.
  Runner::RunFrames(g.world, 10);
  EXPECT_EQ(g.builds["Dungeon_1"], 1);
  EXPECT_EQ(g.loaded(), (Names{"MainScene", "Town"}));
  EXPECT_EQ(g.world.FindAllWithTag("RootLevel").size(), 1u);
  EXPECT_EQ(g.root()->activations, 1);
  EXPECT_EQ(g.hero(0).transform().position(), Vector3(5.0f, 0.0f, 5.0f));
  EXPECT_FALSE(g.HeroesInEvent());
  EXPECT_EQ(g.fader(), "Normal");
}

TEST(RunningGame, AFailedLoadReturnsToTheSceneThatWasLeftElseToTheTitle) {
  {
    Game g;
    g.Enter("Town", "Gate");
    // Two ways to fail: Broken is registered and throws, Nowhere is not registered at all.
    for (const char* target : {"Broken", "Nowhere"}) {
      Log::Capture log;
      g.Enter(target, "Default");
      EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("'") + target + "' could not be loaded")) << target;
      EXPECT_EQ(g.loaded(), (Names{"MainScene", "Town"})) << target;
      EXPECT_EQ(g.party().sceneName, "Town");
      EXPECT_EQ(g.party().spawnName, "Gate");
      EXPECT_EQ(g.party().currentDungeon, "Town");
      EXPECT_EQ(g.hero(0).transform().position(), Vector3(5.0f, 0.0f, 5.0f));
      EXPECT_FALSE(g.HeroesInEvent());
      EXPECT_EQ(g.fader(), "Normal");
    }
  }
  {
    // The scene that was left fails as well: the title.
    Game g;
    // Fragile loads normally first, so it becomes the scene to return to, and is broken
    // afterwards. The chain is then Broken, Fragile, Title, each tried after the one before fails.
    g.Enter("Fragile", "Default");
    g.fragileBroken = true;
    Log::Capture log;
    g.Enter("Broken", "Default");
    Runner::RunFrames(g.world, 6);
    EXPECT_EQ(g.loaded(), (Names{"MainScene", "Title"}));
    EXPECT_EQ(g.party().sceneName, "Title");
    EXPECT_EQ(g.fader(), "Normal");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "returning to 'Title'"));
  }
  {
    // Nothing loads at all: the game shows the main scene instead of waiting behind the fade.
    Game g;
    g.world.FindObjectOfType<RpgValues>()->titleScene = "Broken";
    // StartGame is the first request, so no level has been left to go back to, and the title was
    // just pointed at a scene that throws.
    g.party().sceneName = "Nowhere";
    Log::Capture log;
    g.rc().StartGame();
    g.Settle();
    Runner::RunFrames(g.world, 6);
    EXPECT_EQ(g.loaded(), (Names{"MainScene"}));
    EXPECT_EQ(g.fader(), "Normal");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no scene to return to"));
  }
  {
    // A restart whose main scene cannot be rebuilt is reported and the screen is not left dark.
    Game g;
    g.Enter("Town", "Default");
    // Set after the first build, so the restart and not the setup runs into the failure.
    g.mainBroken = true;
    Log::Capture log;
    g.rc().RestartGame();
    g.Settle();
    Runner::RunFrames(g.world, 6);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not reload the main scene"));
    EXPECT_EQ(g.fader(), "Normal");
  }
}

TEST(RunningGame, RestartReloadsTheMainSceneAndTheNewControllerEntersTheTitle) {
  Game g;
  g.Enter("Town", "Default");
  Handle<RpgController> old = &g.rc();
  Handle<PlayerParty> oldParty = &g.party();
  // Marks the old party with a win; the 0 checked later shows the counters belong to a new one.
  ++oldParty->partyStats.battlesWon;

  g.rc().ChangeScene("Dungeon_1", "Default");  // given up for the restart
  g.rc().RestartGame();
  EXPECT_TRUE(g.rc().inGlobalEvent);
  EXPECT_TRUE(g.HeroesInEvent()) << "every unit counts as in an event";
  {
    Log::Capture log;
    // Refused with a warning while the restart is pending, so Cave is not built later on.
    g.rc().ChangeScene("Cave", "Gate");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "restarting"));
  }
  Runner::RunFrames(g.world, 32);
  EXPECT_EQ(g.fader(), "Dark");
  EXPECT_TRUE(old) << "the reload waits one second";

  // The title is entered by the newly built controller, so its build is the sign that the whole
  // restart has run.
  ASSERT_TRUE(Runner::RunUntil(g.world, [&] { return g.builds["Title"] == 1; }, 200));
  Runner::RunFrames(g.world, 6);
  EXPECT_FALSE(old);
  EXPECT_FALSE(oldParty);
  EXPECT_EQ(g.builds["MainScene"], 2);
  EXPECT_EQ(g.world.FindObjectsOfType<RpgController>().size(), 1u);
  EXPECT_EQ(g.party().sceneName, "Title");
  EXPECT_EQ(g.party().spawnName, "Nowhere") << "whatever the reloaded party holds";
  EXPECT_EQ(g.party().partyStats.battlesWon, 0);
  EXPECT_FALSE(g.rc().inGlobalEvent);
  EXPECT_EQ(g.loaded(), (Names{"MainScene", "Title"}));
  EXPECT_EQ(g.builds["Dungeon_1"], 0);
  EXPECT_EQ(g.builds["Cave"], 0);
  // The title has no level root: it fades in with the heroes still put away.
  EXPECT_EQ(g.fader(), "Normal");
  EXPECT_FALSE(g.hero(0).activeSelf());
  EXPECT_TRUE(g.HeroesInEvent());
}

TEST(RunningGame, ModeFlagsFollowTheLeaderTheMenusAndTheGlobalEvent) {
  struct Case {
    bool leaderEvent, leaderBattle, global, mainMenu, partyMenu, battleMenu;
    bool inEvent, inField, inBattle, inAnyMenu, paused;
  };
  // Read across, an event beats a battle and a battle beats the field. In the rows that open a
  // menu the three modes are all false, and the main and party menus pause the game as well.
  const Case cases[] = {
      {false, false, false, false, false, false, false, true, false, false, false},
      {false, true, false, false, false, false, false, false, true, false, false},
      {true, false, false, false, false, false, true, false, false, false, false},
      {true, true, false, false, false, false, true, false, false, false, false},
      {false, true, true, false, false, false, true, false, false, false, false},  // a global event, even in battle
      {false, true, false, false, false, true, false, false, false, true, false},  // a battle menu does not pause
      {false, false, false, true, false, false, false, false, false, true, true},
      {false, true, false, false, true, false, false, false, false, true, true},
  };
  Game g;
  UnitState& leader = *g.hero(0).GetComponent<UnitState>();
  for (const Case& c : cases) {
    // All the inputs are written for each row, as one game serves every row and a flag left over
    // would leak into the next.
    leader.SetInEvent(c.leaderEvent);
    leader.SetInBattle(c.leaderBattle);
    RpgController& rc = g.rc();
    rc.inGlobalEvent = c.global;
    rc.inMainMenu = c.mainMenu;
    rc.inPartyMenu = c.partyMenu;
    rc.inBattleMenu = c.battleMenu;
    g.world.Step(Runner::kFrame);
    const int row = static_cast<int>(&c - cases);
    EXPECT_EQ(rc.inEvent, c.inEvent) << row;
    EXPECT_EQ(rc.inField, c.inField) << row;
    EXPECT_EQ(rc.inBattle, c.inBattle) << row;
    EXPECT_EQ(rc.inAnyMenu, c.inAnyMenu) << row;
    EXPECT_EQ(GameToolbox::IsPaused(), c.paused) << row;
    EXPECT_EQ(g.world.timeScale(), c.paused ? 0.0f : 1.0f) << row;
  }
}

TEST(RunningGame, TheMainAndPartyMenusHoldOnePauseCountBetweenThem) {
  Game g;
  RpgController& rc = g.rc();
  GameToolbox& toolbox = *GameToolbox::Instance();
  rc.inMainMenu = true;
  g.world.Step(Runner::kFrame);
  EXPECT_EQ(toolbox.pauseCtr, 1);
  {
    Log::Capture log;
    rc.inMainMenu = false;  // main menu to party menu within one frame
    // Both flags change before the step, so the controller sees a menu open in both frames and
    // neither releases nor takes a count.
    rc.inPartyMenu = true;
    g.world.Step(Runner::kFrame);
    EXPECT_EQ(toolbox.pauseCtr, 1);
    EXPECT_FALSE(log.Contains("Game Resumed"));
  }
  rc.inPartyMenu = false;  // with a frame between them: resumed for that frame
  g.world.Step(Runner::kFrame);
  EXPECT_EQ(toolbox.pauseCtr, 0);
  EXPECT_EQ(g.world.timeScale(), 1.0f);
  rc.inMainMenu = true;
  g.world.Step(Runner::kFrame);
  EXPECT_EQ(toolbox.pauseCtr, 1);

  // The count goes 1 to 2 here and back to 1 when the menu closes, so time stays stopped; a plain
  // on-off pause would have resumed.
  GameToolbox::Pause();  // the console's own count stays when the menu closes
  rc.inMainMenu = false;
  g.world.Step(Runner::kFrame);
  EXPECT_EQ(toolbox.pauseCtr, 1);
  EXPECT_EQ(g.world.timeScale(), 0.0f);

  // A controller that stops running gives its count back.
  rc.inMainMenu = true;
  g.world.Step(Runner::kFrame);
  EXPECT_EQ(toolbox.pauseCtr, 2);
  rc.SetEnabled(false);
  // Released at once on disabling, without waiting for a frame; the 1 left is the console's.
  EXPECT_EQ(toolbox.pauseCtr, 1);
}

TEST(RunningGame, PlayTimeCountsRealSecondsAndRunsOnWhilePaused) {
  Game g;
  EXPECT_EQ(g.party().partyStats.timePlayed, 1) << "one second as soon as the controller starts";
  Runner::RunSeconds(g.world, 1.0f);
  EXPECT_EQ(g.party().partyStats.timePlayed, 2);
  g.rc().inMainMenu = true;
  // The play clock ignores the time scale of 0: 2 + 2 = 4 seconds.
  Runner::RunSeconds(g.world, 2.0f);
  EXPECT_TRUE(GameToolbox::IsPaused());
  EXPECT_EQ(g.party().partyStats.timePlayed, 4);
  EXPECT_EQ(g.party().partyStats.GetTimePlayed(), "00:00:04");
  g.party().partyStats.timePlayed = std::numeric_limits<int64_t>::max();
  // One more tick would overflow a signed 64-bit count, so it stays where it is.
  Runner::RunSeconds(g.world, 1.0f);
  EXPECT_EQ(g.party().partyStats.timePlayed, std::numeric_limits<int64_t>::max()) << "the clock stops at its largest";
}

TEST(RunningGame, SceneNamesGiveThePlaceNamesShown) {
  World world;
  // EvilCave and EvilTower take a floor from the part after the first underscore, and a further
  // part is dropped, so EvilCave_3_b gives floor 3. The other names are matched whole and by
  // letter case: Cave_2 has a name, while Cave_1 and town give an empty one.
  const std::pair<const char*, const char*> cases[] = {
      {"Town", "Town"},
      {"Map", "Map"},
      {"EvilCave", "Evil Cave"},
      {"EvilCave_12", "Evil Cave Floor 12"},
      {"EvilCave_3_b", "Evil Cave Floor 3"},
      {"EvilTower_2", "Evil Tower Floor 2"},
      {"EvilTower", "Evil Tower"},
      {"Castle", "Evil Tower Basement"},
      {"Cave", "Hidden Shrine"},
      {"Cave_2", "Hidden Shrine"},
      {"Cave_1", ""},
      {"Grass_1", "Small Forest"},
      {"Lava_2", "Labyrinth of Flames"},
      {"Ruins", "Water Ruins"},
      {"Tunnel_1", "Wind Fortress"},
      {"town", ""},
      {"Title", ""},
  };
  for (const auto& [scene, shown] : cases) EXPECT_EQ(RpgController::SceneNameToDungeonName(scene), shown) << scene;
}

}  // namespace

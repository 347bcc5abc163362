/*
 * Plays the whole game headless through start-up, new game, saving, loading and restarting, and
 * checks what each scene change keeps, restores or refuses. A test first brings up the title with
 * StartUp and plays on to the town with NewGameToTown, then asks the controllers for a change and
 * runs frames until the expected scene shows. State passes from a save to a load through the slot
 * files in the fixture's data folder. Party and inventory are fetched afresh at each use, because
 * a pointer kept across a load could name a replaced object.
 */
#include <gtest/gtest.h>

#include "app/startup/BuildControllers.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "framework/behaviours/SpawnPoint.h"
#include "framework/game/GameToolbox.h"
#include "rpg/items/Inventory.h"
#include "tests/content/ShellFixture.h"

using namespace Orv;
using Engine::Log;
using Engine::GameObject;
using Testing::ShellFixture;

namespace {
using Names = std::vector<std::string>;

// An unknown name gives a point at x = 1e9, so that a comparison with the leader's position fails
// instead of matching a leader who stands at the origin.
Engine::Vector3 SpawnAt(const std::string& name) {
  for (auto* point : Engine::World::Current().FindObjectsOfType<Common::SpawnPoint>())
    if (point->spawnName == name) return point->transform().position();
  return {1e9f, 0.0f, 0.0f};
}
}  // namespace

// Title, a new game through the intro to the town, a save, a load, and back in the town at the
// saved spawn. The title screen's New Game is asked of the controller directly, as the screen does.
TEST_F(ShellFixture, TheRoadFromTheTitleThroughANewGameToALoadedTown) {
  StartUp();
  EXPECT_TRUE(std::filesystem::exists(data.path() / "settings.txt")) << "start-up writes the first settings";
  EXPECT_FALSE(std::filesystem::exists(data.path() / "Save")) << "no autosave for the title";
  EXPECT_EQ(Party().heroList.size(), 5u);

  // Starts as true so that the check below also fails if the intro's callback never runs.
  bool autosavedAtIntro = true;
  std::string spawnAtIntro, dungeonAtIntro;
  // The first callback reads the party before another frame runs; the second looks at the folder
  // while the intro finishes loading, before the town can write its autosave.
  ASSERT_TRUE(NewGameToTown(
      [&] {
        spawnAtIntro = Party().spawnName;
        dungeonAtIntro = Party().currentDungeon;
      },
      [&] { autosavedAtIntro = std::filesystem::exists(data.path() / "Save"); }));
  EXPECT_FALSE(autosavedAtIntro) << "no autosave for the intro";
  EXPECT_EQ(spawnAtIntro, "DefaultSpawn");
  EXPECT_EQ(dungeonAtIntro, "Intro");
  EXPECT_EQ(Unlocks().maps, (Names{"Town", "EvilCave"}));
  EXPECT_EQ(Unlocks().duns, Names{"EvilCave_1"});
  EXPECT_EQ(Saves().ListSlots(), Names{"autosave1"}) << "the town's autosave";
  EXPECT_EQ(Saves().ReadFile("autosave1").sceneName, "Town");

  Later();
  Running().ChangeScene("Town", "Portal");
  // The town is already loaded and clear here, so the wait relies on the frame RunUntilShown runs
  // first; without it the old town would satisfy it at once.
  ASSERT_TRUE(RunUntilShown("Town", 600));
  Party().partyInventory->gold = 77.0f;
  Later();
  Saves().Save("saveslot1");

  // Gold and spawn now both differ from the slot (5 against 77, DefaultSpawn against Portal), so
  // the checks after the load can pass only if both were restored.
  Party().partyInventory->gold = 5.0f;
  Later();
  Running().ChangeScene("Town", "DefaultSpawn");
  ASSERT_TRUE(RunUntilShown("Town", 600));
  // From the main menu, which pauses the game; the load screen lets go of its flag as it loads.
  Running().inMainMenu = true;
  Frames(2);
  Running().inMainMenu = false;
  Later();
  ASSERT_TRUE(Game().LoadGame("saveslot1"));
  ASSERT_TRUE(RunUntilShown("Town", 600));
  EXPECT_EQ(Party().partyInventory->gold, 77.0f);
  EXPECT_EQ(Party().spawnName, "Portal");
  EXPECT_EQ(Party().GetLeader()->transform().position(), SpawnAt("Portal"));
  EXPECT_FALSE(Running().inMainMenu || Running().inAnyMenu) << "the reloaded game has no menu open";
  EXPECT_EQ(Common::GameToolbox::Instance()->pauseCtr, 0);
  // The autosave after the load holds the loaded state.
  auto saved = Saves().ReadFile("saveslot1");
  // The arrivals in the town take turns: autosave1, autosave2 at the portal, autosave1 again, then
  // autosave2 after the load. The minute between them decides which is the earlier.
  ASSERT_EQ(Saves().GetLatestSaveFile(true), "autosave2") << "the earlier of the two autosaves was replaced";
  auto autosaved = Saves().ReadFile("autosave2");
  // The autosave was written later than the slot, so its time is evened out before the rest is
  // compared.
  autosaved.saveSummary.saveTime = saved.saveSummary.saveTime;
  EXPECT_TRUE(autosaved == saved);
}

TEST_F(ShellFixture, ASlotThatCannotBeLoadedIsRefusedAndTheGameGoesOn) {
  StartUp();
  ASSERT_TRUE(NewGameToTown());
  Party().partyInventory->gold = 9.0f;
  Saves().Save("saveslot1");
  auto save = Saves().ReadFile("saveslot1");
  save.sceneName = "Nowhere";
  Saves().WriteFile("saveslot2", save);
  // Unlike Nowhere, this scene exists and StartUp loads it, yet a slot may not name it.
  save.sceneName = "MainScene";
  Saves().WriteFile("saveslot3", save);
  // A directory under the slot's file name: the path exists but holds no save to read.
  std::filesystem::create_directories(data.path() / "Save" / "saveslot4.sav");
  for (const char* slot : {"saveslot2", "saveslot3", "saveslot4", "saveslot5", "myslot"}) {
    Log::Capture log;
    EXPECT_FALSE(Game().LoadGame(slot)) << slot;
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, std::string("save slot '") + slot + "' cannot be loaded")) << slot;
    // 90 frames of 1/64 s are about 1.4 s, time for a load begun in spite of the refusal to darken
    // the screen or change the gold.
    Frames(90);
    EXPECT_TRUE(Shows()) << slot << ": nothing went dark";
    EXPECT_EQ(Party().partyInventory->gold, 9.0f) << slot;
  }
}

TEST_F(ShellFixture, ALoadThatFailsBehindTheDarkScreenReturnsToTheTitle) {
  // Registered, so the name passes LoadGame's check; the throw comes only when the scene is built.
  world.RegisterScene("Crumbled", [](Engine::Scene&) { throw std::runtime_error("the level's data is broken"); });
  StartUp();
  ASSERT_TRUE(NewGameToTown());
  auto save = [] {
    Vellora::SaveFile f;
    f.Save();
    return f;
  }();
  save.sceneName = "Crumbled";
  Saves().WriteFile("saveslot1", save);
  Log::Capture log;
  ASSERT_TRUE(Game().LoadGame("saveslot1"));
  ASSERT_TRUE(RunUntilShown("Title", 900));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "back to the title"));
  EXPECT_EQ(Party().sceneName, "Title");
  EXPECT_TRUE(Unlocks().maps.empty()) << "the game at the title is a fresh one";
}

TEST_F(ShellFixture, TheKeptControllersStayOneThroughEveryReload) {
  StartUp();
  auto* game = &Game();
  auto* loader = Loader();
  ASSERT_TRUE(NewGameToTown());
  Saves().Save("saveslot1");
  ASSERT_TRUE(Game().LoadGame("saveslot1"));
  ASSERT_TRUE(RunUntilShown("Town", 900));
  EXPECT_EQ(&Game(), game);
  EXPECT_EQ(Loader(), loader);
  // Back at the title, a slot loads as it does from the game (the title's Continue).
  Running().RestartGame();
  ASSERT_TRUE(RunUntilShown("Title", 900));
  ASSERT_TRUE(Game().LoadGame("saveslot1"));
  ASSERT_TRUE(RunUntilShown("Town", 900));
  EXPECT_EQ(&Game(), game);
  // Instance gives one object even if a reload left a second beside it, so the objects in the
  // world are counted too.
  for (std::size_t count : {world.FindObjectsOfType<Vellora::VelloraController>().size(),
                            world.FindObjectsOfType<Common::SceneController>().size(),
                            world.FindObjectsOfType<Api::ApiController>().size(),
                            world.FindObjectsOfType<Api::AndroidController>().size(),
                            world.FindObjectsOfType<Common::ScreenFader>().size()})
    EXPECT_EQ(count, 1u);
  EXPECT_EQ(Vellora::VelloraController::buildNumber(), "Vellora " + Engine::Application::Version() + " ");
  EXPECT_EQ(GameObject::Find("Version")->GetComponent<Engine::Label>()->text, Vellora::VelloraController::buildNumber())
      << "the corner label shows it";
  // The spaces around the version stay even when a part is empty, hence the leading one expected
  // here.
  Vellora::VelloraController::SetBuildNumber("", "x");
  EXPECT_EQ(Vellora::VelloraController::buildNumber(), " " + Engine::Application::Version() + " x");
}

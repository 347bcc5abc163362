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

Engine::Vector3 SpawnAt(const std::string& name) {
  for (auto* point : Engine::World::Current().FindObjectsOfType<Common::SpawnPoint>())
    if (point->spawnName == name) return point->transform().position();
  return {1e9f, 0.0f, 0.0f};
}
}  // namespace

// Title, a new game to the intro, on to the town, a save, a load, and back in the town at the
// saved spawn. The title screen is not built yet, so its New Game and the intro's way on to the
// town are asked of the controllers directly, as their screens will.
TEST_F(ShellFixture, TheRoadFromTheTitleThroughANewGameToALoadedTown) {
  StartUp();
  EXPECT_TRUE(std::filesystem::exists(data.path() / "settings.txt")) << "start-up writes the first settings";
  EXPECT_FALSE(std::filesystem::exists(data.path() / "Save")) << "no autosave for the title";
  EXPECT_EQ(Party().heroList.size(), 5u);

  Game().NewGame();
  ASSERT_TRUE(RunUntilShown("Intro", 600));
  EXPECT_EQ(Unlocks().maps, (Names{"Town", "EvilCave"}));
  EXPECT_EQ(Unlocks().duns, Names{"EvilCave_1"});
  EXPECT_EQ(Party().spawnName, "DefaultSpawn");
  EXPECT_EQ(Party().currentDungeon, "Intro");
  EXPECT_FALSE(std::filesystem::exists(data.path() / "Save")) << "no autosave for the intro";
  ASSERT_NE(Party().GetLeader(), nullptr);
  EXPECT_EQ(Party().GetLeader()->transform().position(), SpawnAt("DefaultSpawn"));

  Later();
  Running().ChangeScene("Town", "Portal");
  ASSERT_TRUE(RunUntilShown("Town", 600));
  EXPECT_TRUE(SlotExists("autosave1"));
  Party().partyInventory->gold = 77.0f;
  Later();
  Saves().Save("saveslot1");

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
  ASSERT_EQ(Saves().GetLatestSaveFile(true), "autosave1") << "the earlier of the two autosaves was replaced";
  auto autosaved = Saves().ReadFile("autosave1");
  autosaved.saveSummary.saveTime = saved.saveSummary.saveTime;
  EXPECT_TRUE(autosaved == saved);
}

TEST_F(ShellFixture, ASlotThatCannotBeLoadedIsRefusedAndTheGameGoesOn) {
  StartUp();
  Game().NewGame();
  ASSERT_TRUE(RunUntilShown("Intro", 600));
  Party().partyInventory->gold = 9.0f;
  Saves().Save("saveslot1");
  auto save = Saves().ReadFile("saveslot1");
  save.sceneName = "Nowhere";
  Saves().WriteFile("saveslot2", save);
  save.sceneName = "MainScene";
  Saves().WriteFile("saveslot3", save);
  std::filesystem::create_directories(data.path() / "Save" / "saveslot4.sav");
  for (const char* slot : {"saveslot2", "saveslot3", "saveslot4", "saveslot5", "myslot"}) {
    Log::Capture log;
    EXPECT_FALSE(Game().LoadGame(slot)) << slot;
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, std::string("save slot '") + slot + "' cannot be loaded")) << slot;
    Frames(90);
    EXPECT_TRUE(Shows()) << slot << ": nothing went dark";
    EXPECT_EQ(Party().partyInventory->gold, 9.0f) << slot;
  }
}

TEST_F(ShellFixture, ALoadThatFailsBehindTheDarkScreenReturnsToTheTitle) {
  world.RegisterScene("Crumbled", [](Engine::Scene&) { throw std::runtime_error("the level's data is broken"); });
  StartUp();
  Game().NewGame();
  ASSERT_TRUE(RunUntilShown("Intro", 600));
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
  Game().NewGame();
  ASSERT_TRUE(RunUntilShown("Intro", 600));
  Saves().Save("saveslot1");
  ASSERT_TRUE(Game().LoadGame("saveslot1"));
  ASSERT_TRUE(RunUntilShown("Intro", 900));
  EXPECT_EQ(&Game(), game);
  EXPECT_EQ(Loader(), loader);
  // Back at the title, a slot loads as it does from the game (the title's Continue).
  Running().RestartGame();
  ASSERT_TRUE(RunUntilShown("Title", 900));
  ASSERT_TRUE(Game().LoadGame("saveslot1"));
  ASSERT_TRUE(RunUntilShown("Intro", 900));
  EXPECT_EQ(&Game(), game);
  for (std::size_t count : {world.FindObjectsOfType<Vellora::VelloraController>().size(),
                            world.FindObjectsOfType<Common::SceneController>().size(),
                            world.FindObjectsOfType<Api::ApiController>().size(),
                            world.FindObjectsOfType<Api::AndroidController>().size(),
                            world.FindObjectsOfType<Common::ScreenFader>().size()})
    EXPECT_EQ(count, 1u);
  EXPECT_EQ(Vellora::VelloraController::buildNumber(), "Vellora " + Engine::Application::Version() + " ");
  EXPECT_EQ(GameObject::Find("Version")->GetComponent<Engine::Label>()->text, Vellora::VelloraController::buildNumber())
      << "the corner label shows it";
  Vellora::VelloraController::SetBuildNumber("", "x");
  EXPECT_EQ(Vellora::VelloraController::buildNumber(), " " + Engine::Application::Version() + " x");
}

/*
 * Checks how level scenes are added to, reloaded with and removed from a running main scene.
 * AddScene starts a load and turns the spinner on; the load completes at the end of a frame, and
 * the event follows on the next one, so tests step the world a known number of frames before
 * looking. The spinner goes off when no load is outstanding, including after a failure. Reloading
 * the main scene builds a second controller, which removes itself, so subscriptions and loaded
 * scenes stay with the first.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "framework/scenes/SceneController.h"
#include "framework/scenes/ScreenSpaceUI.h"

using namespace Orv::Engine;
using Orv::Common::SceneController;
using Orv::Common::ScreenSpaceUI;

namespace {
// A main scene with the loader and the interface root with its spinner, plus level scenes.
struct Game {
  World world;
  std::vector<std::string> finished;
  Connection finishing;
  Handle<GameObject> spinner;

  Game() {
    world.RegisterScene("MainScene", [this](Scene&) {
      GameObject::Create("Loader").AddComponent<SceneController>();
      auto& ui = GameObject::Create("ScreenSpaceUI");
      auto& spin = GameObject::Create("Spinner", &ui.transform());
      ui.AddComponent<ScreenSpaceUI>().loadingSpinner = &spin;
      // Reloading the main scene runs this builder again. The handle stays on the first spinner
      // for as long as that object lives.
      if (!spinner) spinner = &spin;
    });
    // Each level leaves one object named after it, such as "FieldRoot", so a test can count how
    // often it was built.
    for (const char* name : {"Town", "Dungeon", "TestSceneA", "Field"})
      world.RegisterScene(name, [name](Scene&) { GameObject::Create(std::string(name) + "Root"); });
    world.RegisterScene("Broken", [](Scene&) { throw std::runtime_error("bad level data"); });
    world.LoadSceneNow("MainScene", LoadSceneMode::Single);
    world.Step(Runner::kFrame);
    // Subscribed after the first load and step, so the list starts empty and holds just the loads
    // a test asks for.
    finishing = sc().OnFinishedLoading.Add([this](const std::string& n) { finished.push_back(n); });
  }
  SceneController& sc() { return *SceneController::Instance(); }
  bool spinning() const { return spinner->activeSelf(); }
};
}  // namespace

TEST(SceneController, SpinnerStaysOnUntilTheLastOfTwoLoadsAndEventsFollowEachLoad) {
  Game g;
  EXPECT_FALSE(g.spinning());
  g.sc().AddScene("Town");
  EXPECT_TRUE(g.spinning());
  g.world.Step(Runner::kFrame);  // Town's load completes at the end of this frame
  EXPECT_TRUE(g.finished.empty()) << "announced on the frame after completion";
  // Town has loaded but is not yet announced, so the two loads overlap and Town's event must not
  // turn the spinner off.
  g.sc().AddScene("Dungeon");
  g.world.Step(Runner::kFrame);
  EXPECT_EQ(g.finished, (std::vector<std::string>{"Town"}));
  EXPECT_TRUE(g.spinning());
  EXPECT_TRUE(g.sc().IsLoaded("Town"));
  EXPECT_FALSE(g.sc().IsLoaded("Dungeon"));
  g.world.Step(Runner::kFrame);
  EXPECT_EQ(g.finished, (std::vector<std::string>{"Town", "Dungeon"}));
  EXPECT_FALSE(g.spinning());

  g.sc().AddScene("Field");
  g.sc().AddScene("Field");  // on its way in: not loaded twice
  Runner::RunFrames(g.world, 3);
  int roots = 0;
  for (const auto& go : g.world.Objects()) roots += go->name() == "FieldRoot";
  EXPECT_EQ(roots, 1);
  EXPECT_EQ(std::count(g.finished.begin(), g.finished.end(), "Field"), 1);
  // The four scenes are the main scene, Town, Dungeon and Field.
  EXPECT_EQ(g.world.LoadedScenes().size(), 4u);
  // Field's entry is removed so that the size check below counts Town and Dungeon again.
  g.finished.pop_back();

  g.sc().AddScene("Town");  // already loaded: no load, no event, spinner untouched
  EXPECT_FALSE(g.spinning());
  Runner::RunFrames(g.world, 3);
  EXPECT_EQ(g.finished.size(), 2u);
  EXPECT_EQ(g.world.LoadedScenes().size(), 4u);
}

TEST(SceneController, HandlersUnsubscribeThenChainTheNextLoad) {
  Game g;
  g.sc().AddScene("Town");
  Runner::RunFrames(g.world, 2);
  // A load: unload the levels, reload the main scene, then add the saved level.
  std::vector<std::string> order;
  Connection first, second;
  first = g.sc().OnFinishedLoading.Add([&](const std::string& n) {
    // The handler disconnects before starting the next load; otherwise Field's completion would
    // call it again and add another "main:" entry.
    first.Disconnect();
    order.push_back("main:" + n);
    // The second handler is added before Field is requested, so its event cannot be missed.
    second = SceneController::Instance()->OnFinishedLoading.Add([&](const std::string& m) {
      second.Disconnect();
      order.push_back("level:" + m);
    });
    SceneController::Instance()->AddScene("Field");
  });
  g.sc().UnloadAll();
  g.sc().ReloadMainScene();
  EXPECT_TRUE(Runner::RunUntil(g.world, [&] { return order.size() == 2; }, 10));
  // Extra frames give a repeated or late event time to show up in the order.
  Runner::RunFrames(g.world, 3);
  EXPECT_EQ(order, (std::vector<std::string>{"main:MainScene", "level:Field"}));
  EXPECT_FALSE(g.sc().IsLoaded("Town"));
  EXPECT_TRUE(g.sc().IsLoaded("Field"));
  EXPECT_FALSE(g.world.GetSceneByName("Town"));
  EXPECT_EQ(g.world.FindObjectsOfType<SceneController>().size(), 1u) << "the reloaded scene's copy removed itself";
  EXPECT_FALSE(g.spinning());
}

TEST(SceneController, UnknownOrBrokenScenesAreReportedNotLeftSpinning) {
  // The first name was never registered, and the second has a builder that throws; both must end
  // in the same reported state.
  for (const char* name : {"Nowhere", "Broken"}) {
    Game g;
    Log::Capture log;
    std::vector<std::string> failed;
    Connection failing =
        g.sc().OnFailedLoading.Add([&](const std::string& n, const std::string&) { failed.push_back(n); });
    g.sc().AddScene(name);
    Runner::RunFrames(g.world, 3);
    EXPECT_EQ(failed, (std::vector<std::string>{name}));
    EXPECT_TRUE(g.finished.empty());
    EXPECT_FALSE(g.spinning());
    EXPECT_FALSE(g.sc().IsLoading(name));
    EXPECT_FALSE(g.sc().IsLoaded(name));
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("'") + name + "' could not be loaded"));
  }
}

TEST(SceneController, RegisterScenesSkipsTheMainAndTestScenes) {
  Game g;
  // The main scene is loaded but does not count, so the result is empty.
  EXPECT_EQ(g.sc().RegisterScenes(), "");
  g.sc().UnloadAll();  // nothing loaded: nothing happens
  // Loading through the world bypasses the controller, which learns of these scenes when
  // RegisterScenes is called.
  g.world.LoadSceneNow("TestSceneA", LoadSceneMode::Additive);
  EXPECT_EQ(g.sc().RegisterScenes(), "");
  g.world.LoadSceneNow("Town", LoadSceneMode::Additive);
  g.world.LoadSceneNow("Dungeon", LoadSceneMode::Additive);
  // With Town and Dungeon both loaded, the later one is returned, though both are registered.
  EXPECT_EQ(g.sc().RegisterScenes(), "Dungeon");
  EXPECT_TRUE(g.sc().IsLoaded("Town"));
  EXPECT_FALSE(g.sc().IsLoaded("TestSceneA"));
  g.sc().UnloadAll();
  // Unloading takes effect during the frame. TestSceneA was never registered, so UnloadAll leaves
  // it in place.
  g.world.Step(Runner::kFrame);
  EXPECT_FALSE(g.world.GetSceneByName("Town"));
  EXPECT_TRUE(g.world.GetSceneByName("TestSceneA"));
}

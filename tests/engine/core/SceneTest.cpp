/*
 * Exercises loading and unloading scenes through a World, both at once and over frames. Scenes are
 * registered as builder functions that create objects when a load runs them; the tests then step
 * the world and look at the operation, the active scene and the surviving objects. Recorder
 * components write their lifecycle calls to a journal, which shows that an unload really destroyed
 * something.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "tests/support/engine/core/EngineFixtures.h"

using namespace Orv::Engine;
using Orv::Testing::Recorder;

namespace {
// The builders keep the journal pointer and run later, during loads. The tests declare the journal
// before the World, so it is still there when the World's destruction ends the recorders.
void RegisterScenes(World& world, std::vector<std::string>* journal) {
  world.RegisterScene("Main", [journal](Scene&) { GameObject::Create("controller").AddComponent<Recorder>(journal); });
  world.RegisterScene("Town", [journal](Scene&) {
    auto& root = GameObject::Create("root");
    root.SetTag("RootLevel");
    root.AddComponent<Recorder>(journal);
  });
  // Creates an object before throwing, so that a test can check that a half-built scene is taken
  // down again.
  world.RegisterScene("Broken", [](Scene&) {
    GameObject::Create("half");
    throw std::runtime_error("bad data");
  });
}
}  // namespace

TEST(Scenes, AdditiveLoadCompletesAfterAFrameAndSignals) {
  std::vector<std::string> j;
  World world;
  RegisterScenes(world, &j);
  world.LoadSceneNow("Main", LoadSceneMode::Single);
  auto op = world.LoadSceneAsync("Town", LoadSceneMode::Additive);
  int completed = 0;
  Connection listening = op->completed.Add([&](AsyncOperation& o) {
    ++completed;
    EXPECT_TRUE(o.isDone);
  });
  // The load must not finish inside the call, or a handler added afterwards would miss the signal.
  EXPECT_FALSE(op->isDone);
  world.Step(Runner::kFrame);
  EXPECT_TRUE(op->isDone);
  EXPECT_FALSE(op->failed());
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(world.ActiveScene()->name(), "Main") << "additive loads do not change the active scene";
  ASSERT_NE(GameObject::FindWithTag("RootLevel"), nullptr);
  EXPECT_EQ(GameObject::FindWithTag("RootLevel")->scene().name(), "Town");

  Scene* town = world.GetSceneByName("Town");
  EXPECT_TRUE(world.SetActiveScene(town));
  // New objects go to the active scene, which is now Town.
  auto& made = GameObject::Create("made");
  EXPECT_EQ(&made.scene(), town);
  auto& moved = GameObject::Create("moved");
  // Created in Town, but a child belongs to its parent's scene, so parenting it under a root of
  // Main moves it there.
  moved.transform().SetParent(&world.GetSceneByName("Main")->rootObjects().front()->transform());
  EXPECT_EQ(moved.scene().name(), "Main");

  // Town is the active scene at this point, so unloading it also has to hand that role back to
  // Main.
  auto unload = world.UnloadSceneAsync("Town");
  Runner::RunFrames(world, 2);
  EXPECT_TRUE(unload->isDone);
  EXPECT_EQ(world.GetSceneByName("Town"), nullptr);
  EXPECT_EQ(GameObject::FindWithTag("RootLevel"), nullptr);
  EXPECT_EQ(world.ActiveScene()->name(), "Main");
  EXPECT_NE(std::find(j.begin(), j.end(), "root.OnDestroy"), j.end());
}

TEST(Scenes, SingleLoadKeepsOnlyPersistentObjects) {
  std::vector<std::string> j;
  World world;
  RegisterScenes(world, &j);
  world.LoadSceneNow("Main", LoadSceneMode::Single);
  auto& keeper = GameObject::Create("keeper");
  world.DontDestroyOnLoad(keeper);
  // Handles turn false once their object is destroyed, so they can be tested after the load where
  // a plain reference would dangle.
  Handle<GameObject> hKeeper(keeper);
  Handle<GameObject> hController(GameObject::Find("controller"));
  auto op = world.LoadSceneAsync("Town", LoadSceneMode::Single);
  // The limit of 10 frames keeps a load that never completes from hanging the test.
  Runner::RunUntil(world, [&] { return op->isDone; }, 10);
  EXPECT_TRUE(hKeeper);
  EXPECT_FALSE(hController);
  EXPECT_EQ(world.ActiveScene()->name(), "Town");
  EXPECT_EQ(world.LoadedScenes().size(), 1u);
}

TEST(Scenes, UnknownOrFailingScenesAreReportedNotHung) {
  World world;
  RegisterScenes(world, nullptr);
  Log::Capture log;
  auto missing = world.LoadSceneAsync("Nowhere", LoadSceneMode::Additive);
  // An unregistered name fails within the call, without a frame being stepped; a builder that
  // throws fails later, while the world runs.
  EXPECT_TRUE(missing->isDone);
  EXPECT_TRUE(missing->failed());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Nowhere"));

  auto broken = world.LoadSceneAsync("Broken", LoadSceneMode::Additive);
  ASSERT_TRUE(Runner::RunUntil(world, [&] { return broken->isDone; }, 10));
  EXPECT_NE(broken->error.find("bad data"), std::string::npos);
  EXPECT_EQ(world.GetSceneByName("Broken"), nullptr);
  EXPECT_EQ(GameObject::Find("half"), nullptr);
}

TEST(Scenes, LoadFromACompletionHandlerChains) {
  std::vector<std::string> j;
  World world;
  RegisterScenes(world, &j);
  // Stays null until the first load completes and its handler starts the second, so the condition
  // below tests the pointer before reading isDone.
  std::shared_ptr<AsyncOperation> second;
  auto first = world.LoadSceneAsync("Main", LoadSceneMode::Additive);
  Connection chain =
      first->completed.Add([&](AsyncOperation&) { second = world.LoadSceneAsync("Town", LoadSceneMode::Additive); });
  ASSERT_TRUE(Runner::RunUntil(world, [&] { return second && second->isDone; }, 10));
  EXPECT_NE(world.GetSceneByName("Main"), nullptr);
  EXPECT_NE(world.GetSceneByName("Town"), nullptr);
}

TEST(Scenes, ARootMadeWhileItsSceneUnloadsGoesWithIt) {
  // Leaving debris from OnDestroy: the new root lands in the scene being unloaded, which is freed
  // right after, so it must not outlive it.
  struct Crate : Component {
    void OnDestroy() override {
      // The debris carries a Crate too, with its flag cleared after it is added; otherwise
      // destroying it would leave more debris, without end.
      if (leavesDebris) GameObject::Create("debris").AddComponent<Crate>().leavesDebris = false;
    }
    bool leavesDebris = true;
  };
  World world;
  world.RegisterScene("Yard", [](Scene&) { GameObject::Create("crate").AddComponent<Crate>(); });
  world.RegisterScene("Hall", [](Scene&) { GameObject::Create("bench"); });
  world.LoadSceneNow("Yard", LoadSceneMode::Single);
  // A single load replaces Yard, so the crate's OnDestroy runs in the middle of the unload.
  world.LoadSceneNow("Hall", LoadSceneMode::Single);
  for (const auto& go : world.Objects()) EXPECT_NE(go->name(), "debris");
  // Covers the crate and its debris at once, since both carry a Crate.
  EXPECT_EQ(world.FindObjectOfType<Crate>(true), nullptr);
  EXPECT_NE(GameObject::Find("bench"), nullptr);
}

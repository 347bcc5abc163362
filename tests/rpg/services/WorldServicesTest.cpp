/*
 * Checks that RpgServices passes notifications and tutorial requests to whoever is registered with
 * the current world, drops them when nobody is, and finds the scene root by tag. One world serves
 * the whole test, so the steps build on each other: calls before it exists, with no provider,
 * within the providers' scope, and after it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "rpg/services/RpgServices.h"
#include "tests/support/rpg/FakeNotificationBox.h"
#include "tests/support/rpg/FakeSceneRoot.h"
#include "tests/support/rpg/FakeTutorialQueue.h"

using namespace Orv::Engine;
using Orv::Rpg::RpgServices;
using Orv::Testing::FakeNotificationBox;
using Orv::Testing::FakeSceneRoot;
using Orv::Testing::FakeTutorialQueue;

TEST(WorldServices, CallsAreSafeWithoutTheWorldAndReachWhoeverProvidesThem) {
  RpgServices::ShowNotification("no world yet");
  RpgServices::RunTutorial("TUTORIAL_BATTLE");
  EXPECT_EQ(RpgServices::SceneRoot(), nullptr);

  World world;
  RpgServices::ShowNotification("nobody shows it");
  RpgServices::RunTutorial("TUTORIAL_BATTLE");  // a scene without tutorials skips it
  EXPECT_EQ(RpgServices::SceneRoot(), nullptr);

  FakeNotificationBox box;
  FakeTutorialQueue tutorials;
  {
    // The returned handles keep the fakes registered. Leaving this block releases them, which is
    // why the later notification never reaches box.shown.
    auto showing = RpgServices::Current()->Provide(box);
    auto teaching = RpgServices::Current()->Provide(tutorials);
    RpgServices::ShowNotification("Received Potion");
    RpgServices::RunTutorial("TUTORIAL_BATTLE");
  }
  RpgServices::ShowNotification("after the box went");
  EXPECT_EQ(box.shown, (std::vector<std::string>{"Received Potion"}));
  EXPECT_EQ(tutorials.queued, (std::vector<std::string>{"TUTORIAL_BATTLE"}));

  auto& root = GameObject::Create("Root");
  auto& level = root.AddComponent<FakeSceneRoot>();
  EXPECT_EQ(RpgServices::SceneRoot(), nullptr) << "found by the tag";
  root.SetTag("RootLevel");
  EXPECT_EQ(RpgServices::SceneRoot(), &level);
  EXPECT_EQ(RpgServices::LevelRoot(), &level) << "the scene root is also the floor-level root";
}

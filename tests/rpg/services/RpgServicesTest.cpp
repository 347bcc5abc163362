/*
 * Checks that the static calls of RpgServices find their provider at the moment of the call.
 * Without a world, or without a provider in it, notifications and tutorials are dropped and the
 * root lookups give null. Providers come and go with their objects, so no earlier one may be
 * remembered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

TEST(RpgServices, CallsAreSafeWithoutTheWorldAndReachWhoeverProvidesThem) {
  RpgServices::ShowNotification("no world yet");
  RpgServices::RunTutorial("TUTORIAL_BATTLE");
  EXPECT_EQ(RpgServices::SceneRoot(), nullptr);

  World world;
  RpgServices::ShowNotification("nobody shows it");
  RpgServices::RunTutorial("TUTORIAL_BATTLE");  // a scene without tutorials skips it
  EXPECT_EQ(RpgServices::SceneRoot(), nullptr);

  std::vector<std::string> shown, queued;
  {
    FakeNotificationBox box;
    FakeTutorialQueue tutorials;
    RpgServices::ShowNotification("Received Potion");
    RpgServices::RunTutorial("TUTORIAL_BATTLE");
    // Copied out because both fakes end with this block, and the calls after it must not reach
    // them.
    shown = box.shown;
    queued = tutorials.queued;
  }
  RpgServices::ShowNotification("after the box went");  // reaches nothing that is gone
  RpgServices::RunTutorial("TUTORIAL_BATTLE");
  EXPECT_EQ(shown, (std::vector<std::string>{"Received Potion"}));
  EXPECT_EQ(queued, (std::vector<std::string>{"TUTORIAL_BATTLE"}));

  auto& level = GameObject::Create("Root").AddComponent<FakeSceneRoot>();
  EXPECT_EQ(RpgServices::SceneRoot(), &level);
  EXPECT_EQ(RpgServices::LevelRoot(), &level) << "the scene root is also the floor-level root";
  // Disabling is enough to hide the root from both lookups; the component itself still exists.
  level.SetEnabled(false);
  EXPECT_EQ(RpgServices::SceneRoot(), nullptr) << "only while enabled";
  EXPECT_EQ(RpgServices::LevelRoot(), nullptr);
}

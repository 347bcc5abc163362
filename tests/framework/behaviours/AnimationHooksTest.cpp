/*
 * Tests small animation behaviours by calling their state callbacks directly, with hand-made state
 * infos, or by sending the message they listen for. The animator supplies the parameters and the
 * object to act on, while the world is stepped where time or object removal matters. Random draws
 * are scripted or seeded, so the results repeat.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/animation/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/core/Runner.h"
#include "framework/behaviours/Blink.h"
#include "framework/behaviours/DestroyAfterAnimation.h"
#include "framework/behaviours/DisableAfterAnimation.h"
#include "framework/behaviours/RandomAnimation.h"
#include "framework/core/Tools.h"
#include "tests/support/framework/ScriptedRandom.h"

using namespace Orv::Engine;
using namespace Orv::Common;

namespace {
// Declares the Blink trigger and the RandomIndex integer for the behaviours under test. Blinking
// returns to Idle without a condition.
AnimatorController FaceController() {
  AnimatorController c;
  c.name = "Face";
  c.parameters = {{"Blink", AnimatorParameterType::Trigger}, {"RandomIndex", AnimatorParameterType::Int}};
  c.states = {{"Idle", 1.0f, true, 1.0f, {}, {}}, {"Blinking", 0.0f, false, 1.0f, {}, {}}};
  c.transitions = {{"Idle", "Blinking", {{"Blink", ConditionMode::If, 0.0f}}, false, 1.0f},
                   {"Blinking", "Idle", {}, true, 1.0f}};
  return c;
}
}  // namespace

// The single scripted draw sets the first wait to 3 s; later waits are maxWait, not new draws.
// Blinks at 3 s and 9 s put maxWait at 6 s, so the next would come at 15 s, after the 640 frames
// (10 s) run here.
TEST(AnimationHooks, BlinkWaitsItsDrawThenEveryMaxWait) {
  World world;
  AnimatorController controller = FaceController();
  auto& anim = GameObject::Create("Face").AddComponent<Animator>();
  anim.SetController(&controller);
  Orv::Testing::ScriptedRandom random({3.0});
  Blink blink;
  AnimatorStateInfo idle{"Idle", 0.0f, 1.0f, true};
  blink.OnStateEnter(anim, idle, 0);
  EXPECT_EQ(blink.wait, 3.0f);
  int blinks = 0;
  for (int frame = 0; frame < 64 * 10; ++frame) {
    world.Step(Runner::kFrame);
    blink.OnStateUpdate(anim, idle, 0);
    // The wait is reset to maxWait on the frame of a blink and runs down again from the next
    // update, so each blink is counted once.
    if (blink.wait == blink.maxWait) ++blinks;
  }
  EXPECT_EQ(blinks, 2) << "at 3 s and at 9 s";
}

// Comparing the whole set checks two things: no index reaches the count of 3, and each of 0, 1 and
// 2 turns up within 200 draws.
TEST(AnimationHooks, RandomIndexStaysBelowTheCount) {
  World world;
  AnimatorController controller = FaceController();
  auto& anim = GameObject::Create("Face").AddComponent<Animator>();
  anim.SetController(&controller);
  Tools::SeedRandom(7);
  RandomAnimation hook;
  hook.NumAnimation = 3;
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    hook.OnStateEnter(anim, {"Idle", 0.0f, 1.0f, true}, 0);
    seen.insert(anim.GetInteger("RandomIndex"));
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

TEST(AnimationHooks, LeavingTheLastStateRemovesOrHidesTheObject) {
  World world;
  AnimatorController controller = FaceController();
  // Held by handle, not by reference, because it is asked about after the object is destroyed; the
  // handle then tests false.
  Handle<GameObject> gone = GameObject::Create("Gone");
  auto& hidden = GameObject::Create("Hidden");
  auto& a = gone->AddComponent<Animator>();
  auto& b = hidden.AddComponent<Animator>();
  DestroyAfterAnimation destroy;
  DeactivateAfterAnimation deactivate;
  destroy.OnStateExit(a, {"End", 1.0f, 1.0f, false}, 0);
  deactivate.OnStateExit(b, {"End", 1.0f, 1.0f, false}, 0);
  world.Step(Runner::kFrame);
  EXPECT_FALSE(gone);
  EXPECT_FALSE(hidden.activeSelf());
}

// The message is delivered by name and acts at once, with no frame in between. The image component
// is disabled while its object stays active.
TEST(AnimationHooks, AnimationFinishedHidesTheImageOnly) {
  World world;
  auto& go = GameObject::Create("Flash");
  auto& image = go.AddComponent<Image>();
  go.AddComponent<DisableAfterAnimation>();
  go.SendMessage("AnimationFinished");
  EXPECT_FALSE(image.enabled());
  EXPECT_TRUE(go.activeSelf());
}

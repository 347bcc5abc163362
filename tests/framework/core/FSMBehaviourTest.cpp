/*
 * Runs a two-state animator graph and checks the order in which a hook attached to both states
 * receives Enter, Step and Exit. The animator creates the hooks from a registered name, so they
 * report through a global pointer that the test sets and clears.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runner.h"
#include "framework/core/FSMBehaviour.h"

using namespace Orv::Common;
using namespace Orv::Engine;

namespace {
std::vector<std::string>* g_steps = nullptr;

class Probe : public FSMBehaviour {
 protected:
  void Enter() override { Note("Enter"); }
  // Notes only the first step of each instance, so the expected list does not depend on the frame
  // count. "Step" appearing again after the transition shows that each state has its own instance.
  void Step() override {
    if (steps++ == 0) Note("Step");
  }
  // An ordinary transition clears _active before Exit, while deactivating the object leaves it
  // set; the suffix makes the two distinguishable.
  void Exit() override { Note(std::string("Exit") + (_active ? " (active)" : "")); }

 private:
  void Note(const std::string& what) {
    if (g_steps) g_steps->push_back(what + (animator() ? "" : " without animator"));
  }
  int steps = 0;
};

AnimatorController Graph() {
  AnimatorController c;
  c.name = "Hooked";
  c.parameters = {{"Go", AnimatorParameterType::Trigger}};
  c.states = {{"Idle", 0.5f, true, 1.0f, {}, {"Probe"}}, {"Next", 0.5f, true, 1.0f, {}, {"Probe"}}};
  c.transitions = {{"Idle", "Next", {{"Go", ConditionMode::If, 0.0f}}, false, 1.0f}};
  return c;
}
}  // namespace

TEST(FSMBehaviour, TurnsStateCallbacksIntoEnterStepExit) {
  std::vector<std::string> steps;
  g_steps = &steps;
  AnimatorStateHook::Register<Probe>("Probe");
  {
    World world;
    AnimatorController controller = Graph();
    auto& go = GameObject::Create("Hero");
    auto& anim = go.AddComponent<Animator>();
    anim.SetController(&controller);
    Runner::RunFrames(world, 3);
    anim.SetTrigger("Go");
    Runner::RunFrames(world, 2);
    EXPECT_EQ(steps, (std::vector<std::string>{"Enter", "Step", "Exit", "Enter", "Step"}));

    steps.clear();
    go.SetActive(false);  // interrupted while Next is active: Exit runs, the flag stays set
    EXPECT_EQ(steps, (std::vector<std::string>{"Exit (active)"}));
    // Cleared before the world is torn down, so that late callbacks write nothing and no pointer
    // to the local vector remains.
    g_steps = nullptr;
  }
}

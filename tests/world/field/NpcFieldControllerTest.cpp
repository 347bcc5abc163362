/*
 * Steps one townsperson through its field states frame by frame: it idles for a spell, walks to a
 * point drawn around it and idles again. Each test builds the body through the helper below, then
 * runs frames while reading the state key, the walk's destination or the remaining wait. A frame
 * lasts 1/64 s, so the spells used here come out as whole frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/framework/ScriptedRandom.h"
#include "tests/world/field/FieldMoveFixture.h"
#include "world/field/NpcFieldController.h"

namespace Orv::Testing {
namespace {

using Engine::Vector3;
using Rpg::NpcFieldController;

constexpr const char* kIdle = "NpcFieldControllerIdleState";
constexpr const char* kPatrol = "NpcFieldControllerPatrolState";

class NpcFieldTest : public FieldMoveFixture {
 public:
  // A townsperson at `at` idling exactly `idle` seconds a spell; it wakes with its fields set.
  NpcFieldController& Npc(Vector3 at, float idle) {
    auto& npc = Engine::GameObject::Create("Villager");
    npc.SetActive(false);
    npc.transform().SetPosition(at);
    npc.AddComponent<Rpg::UnitState>();
    npc.AddComponent<Rpg::UnitMoveStats>();
    Body(npc);
    auto& field = npc.AddComponent<NpcFieldController>();
    // With both bounds equal the spell has the same length whatever number is drawn, yet the draw
    // still takes a place in a random script.
    field.minIdle = field.maxIdle = idle;
    npc.SetActive(true);
    return field;
  }
  static std::string State(const NpcFieldController& npc) { return npc.stateMachine.GetKey(); }
};

TEST_F(NpcFieldTest, EqualIdleBoundsGiveSpellsOfExactlyThatLengthThenAWalkToTheDrawnPoint) {
  // Spell; walk: height, turn, distance (the whole radius of 5, due east); spell.
  ScriptedRandom random{0.5, 0.0, 0.0, 1.0, 0.5};
  auto& npc = Npc({0, 1, 0}, 0.5f);
  int idleFrames = 0;
  while (State(npc) == kIdle && idleFrames < 100) {
    Frames(1);
    ++idleFrames;
  }
  // 0.5 s at 1/64 s a frame is 32 frames; the cap of 100 ends the loop if the state never changes.
  EXPECT_EQ(idleFrames, 32);
  EXPECT_EQ(npc.patrolState->destination, Vector3(5, 1, 0));
  ASSERT_TRUE(RunUntil([&] { return State(npc) == kIdle; }, 200));
  EXPECT_NEAR(npc.transform().position().x, 5.0f, 0.05f);
  EXPECT_EQ(random.Remaining(), 0u);
}

TEST_F(NpcFieldTest, AWalkIntoAWallEndsAtTheFirstSidewaysContact) {
  auto& wall = Engine::GameObject::Create("Wall");
  wall.SetLayer(Engine::LayerMask::kLevel);
  wall.transform().SetPosition({2, 1, 0});
  wall.AddComponent<Engine::BoxCollider>().size = {1, 4, 10};
  ScriptedRandom random{0.25, 0.0, 0.0, 1.0, 0.25};
  auto& npc = Npc({0, 1, 0}, 0.25f);
  ASSERT_TRUE(RunUntil([&] { return State(npc) == kPatrol; }, 64));
  ASSERT_TRUE(RunUntil([&] { return State(npc) == kIdle; }, 64));
  EXPECT_NEAR(npc.transform().position().x, 1.0f, 0.01f);  // against the wall's face at 1.5
}

TEST_F(NpcFieldTest, AGlobalEventHoldsEveryoneWithTheirRemainingIdleTime) {
  auto& npc = Npc({0, 1, 0}, 1.0f);
  Frames(16);
  const float left = npc.idleState->waitTime;
  controller->inGlobalEvent = true;
  // 200 frames are over 3 s, longer than the whole 1 s spell, so a timer that still ran would have
  // ended it.
  Frames(200);
  EXPECT_FALSE(npc.m_MoveEnabled);
  EXPECT_EQ(npc.idleState->waitTime, left);
  controller->inGlobalEvent = false;
  Frames(1);
  EXPECT_TRUE(npc.m_MoveEnabled);
  EXPECT_LT(npc.idleState->waitTime, left);
}

}  // namespace
}  // namespace Orv::Testing

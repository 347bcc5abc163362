/*
 * Tests an interaction that runs a state graph as a scene: Play checks the conditions, hands the
 * participants to the graph as variables, freezes them and turns them to face each other, then
 * switches the graph on. The run counts as over only after the graph has been switched off, which
 * EndCutsceneAction does, and after a short delay that gives the field back. The tests call Play
 * directly and then step frames or send events to the graph by hand, watching `running`,
 * `finishing` and the state of the units.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineAssets.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/script/SequencePlayer.h"
#include "engine/script/StateGraph.h"
#include "framework/FrameworkTypes.h"
#include "framework/core/Tags.h"
#include "framework/services/CameraController.h"
#include "rpg/units/UnitState.h"
#include "tests/support/rpg/FakeSceneRoot.h"
#include "tests/world/events/FieldFixture.h"
#include "world/cutscene/CutsceneTypes.h"
#include "world/events/Conditions.h"
#include "world/events/ScriptedActions.h"
#include "world/events/StateGraphEventInteraction.h"

namespace Orv::Testing {
namespace {

using Rpg::StateGraphEventInteraction;
using Rpg::StateGraphEventInteractionType;

// The unit must have a UnitState, since the component is used without a check. Tests therefore add
// one to each object they pass in.
bool InEvent(const Engine::GameObject& unit) { return unit.GetComponent<Rpg::UnitState>()->inEvent(); }

// A field with a level root for battles, the cutscene and world graph actions and a dialogue.
class StateGraphInteractionTest : public FieldFixture {
 public:
  StateGraphInteractionTest() {
    Engine::RegisterEngineAssetTypes();
    Common::RegisterFrameworkTypes();
    Cutscene::RegisterCutsceneTypes();
    auto& rootObject = Engine::GameObject::Create("Root");
    rootObject.SetTag("RootLevel");
    root = &rootObject.AddComponent<FakeSceneRoot>();
    // The dialogue has a single line, so one dismissal ends it and lets the graph move on.
    assets.LoadText(R"({"type": "Dialog", "name": "Gate", "dialogLines": [
        {"actor": {"defaultValue": "Warden"}, "message": {"defaultValue": "None shall pass."}}]})",
                    "Gate.json");
  }

  // The NPC "Warden" at `at`, whose graph (a StateGraph document) is run by its interaction.
  StateGraphEventInteraction& Npc(const std::string& graphJson, Engine::Vector3 at = {2.0f, 0.0f, 0.0f}) {
    assets.LoadText(graphJson, "Scene.json");
    assets.ResolveReferences();
    EXPECT_TRUE(assets.Errors().empty()) << assets.Errors().back();
    auto& npc = Engine::GameObject::Create("Warden");
    npc.transform().SetPosition(at);
    npc.AddComponent<Rpg::UnitState>();
    npc.AddComponent<Engine::StateGraph>().SetGraph(assets.Get<Engine::StateGraphAsset>("Scene"));
    auto& interaction = npc.AddComponent<StateGraphEventInteraction>();
    // Keeps the scene from starting by itself; the tests decide when Play is called.
    interaction.eventType = Rpg::EventInteractionType::ButtonPress;
    return interaction;
  }
  // Waits (at most ten seconds) until the interaction is no longer running.
  int FramesUntilFree(StateGraphEventInteraction& i) {
    for (int n = 1; n <= 640; ++n) {
      Frames();
      if (!i.running) return n;
    }
    return -1;
  }

  FakeSceneRoot* root = nullptr;
};

// "Wait" has no actions, so the graph stays there until a test sends "GO". "End" then switches the
// graph off, which lets the run finish.
constexpr const char* kWaitGraph = R"({"type": "StateGraph", "name": "Scene",
  "variables": [{"name": "eventStarter", "type": "object"}, {"name": "eventActor", "type": "object"},
                {"name": "otherActors", "type": "objects"}],
  "states": [{"name": "Wait", "transitions": {"GO": "End"}},
             {"name": "End", "actions": [{"type": "EndCutsceneAction"}]}]})";

TEST_F(StateGraphInteractionTest, AScriptedSceneTalksMovesTheCameraPlaysASequenceFightsAndLeaves) {
  auto& rig = Engine::GameObject::Create("Rig");
  rig.SetTag(Common::Tags::mainVirtualCam);
  auto& cams = rig.AddComponent<Common::CameraController>();
  cams.outdoorCam = Engine::GameObject::Create("Outdoor").AddComponent<Engine::VirtualCamera>();
  auto& timeline = Engine::GameObject::Create("Timeline").AddComponent<Engine::SequencePlayer>();
  // Lasts two seconds, less than the three the test waits below, so the state outlives its
  // sequence.
  assets.LoadText(R"({"type": "Sequence", "name": "Ambush", "duration": 2, "tracks": []})", "Ambush.json");
  timeline.sequence = assets.Get<Engine::SequenceAsset>("Ambush");
  auto& bram = AddHero("Bram");
  auto& wolf = Engine::GameObject::Create("Wolf");
  wolf.AddComponent<Rpg::UnitState>();
  StateGraphEventInteraction& scene = Npc(R"({"type": "StateGraph", "name": "Scene",
    "variables": [{"name": "eventStarter", "type": "object"}, {"name": "eventActor", "type": "object"},
                  {"name": "otherActors", "type": "objects"}],
    "states": [
      {"name": "Talk", "actions": [{"type": "DialogCutsceneAction", "dialog": "Gate", "actor": {"var": "eventActor"}}],
       "transitions": {"FINISHED": "Look"}},
      {"name": "Look", "actions": [{"type": "ChangeCameraTargetAction", "target": {"var": "eventActor"}}],
       "transitions": {"FINISHED": "Ambush"}},
      {"name": "Ambush", "actions": [{"type": "PlaySequenceAction", "sequencePlayer": {"path": "Timeline"}}],
       "transitions": {"SEQUENCE_DONE": "Fight"}},
      {"name": "Fight", "actions": [{"type": "StartBattleAction", "battler": {"var": "eventStarter"},
                                    "enemies": {"var": "otherActors"}, "battleBoolKey": "GATE_WON"}],
       "transitions": {"FINISHED": "Leave"}},
      {"name": "Leave", "actions": [{"type": "ChangeScene"}, {"type": "EndCutsceneAction"}]}]})");
  // Placed on the Warden, the object that owns the graph, because the ChangeScene action names no
  // scene itself.
  scene.gameObject().AddComponent<Rpg::ChangeSceneName>().sceneName = "Cellar";
  scene.otherActors = {&wolf};
  Engine::GameObject& warden = scene.gameObject();
  Engine::StateGraph& g = *scene.stateGraph;
  EXPECT_FALSE(g.enabled()) << "switched off until a run starts it";
  Frames();

  Engine::Log::Capture log;
  // Freezing, variables and facing are all checked before the next frame, so Play has to do them
  // within the call.
  scene.Play(leader);
  EXPECT_TRUE(InEvent(*leader));
  EXPECT_TRUE(InEvent(bram)) << "the other active heroes are frozen too";
  EXPECT_TRUE(InEvent(wolf));
  EXPECT_TRUE(InEvent(warden));
  EXPECT_EQ(leader, g.GetObject("eventStarter"));
  EXPECT_EQ(&warden, g.GetObject("eventActor"));
  EXPECT_EQ((std::vector<Engine::GameObject*>{&wolf}), g.GetObjects("otherActors"));
  EXPECT_GT(leader->transform().forward().x, 0.99f) << "the starter faces the actor";
  EXPECT_LT(warden.transform().forward().x, -0.99f) << "and the actor the starter";

  Frames();
  EXPECT_EQ("Talk", g.ActiveStateName());
  EXPECT_TRUE(box->isEnabled);
  // Passes through two states: the end of the dialogue leads to "Look", whose camera action
  // finishes at once and leads on to "Ambush".
  DismissLine();
  EXPECT_EQ("Ambush", g.ActiveStateName());
  EXPECT_EQ(&warden.transform(), cams.outdoorCam->follow.Get());
  EXPECT_TRUE(timeline.isPlaying());
  Seconds(3.0f);
  EXPECT_EQ("Ambush", g.ActiveStateName()) << "the sequence's state waits for its event";
  EXPECT_TRUE(scene.running);

  // The event is handled within the call. The battle, the scene change and the end of the graph
  // are all checked without stepping a frame.
  g.SendEvent("SEQUENCE_DONE");
  ASSERT_EQ(1u, root->battles.size());
  EXPECT_EQ(&wolf, root->battles[0].enemies[0].Get());
  EXPECT_EQ("Cellar", party->sceneName);
  EXPECT_FALSE(g.enabled()) << "the scene switched its graph off";
  EXPECT_TRUE(scene.running);
  // Half a second plus a quarter is 0.75 seconds, or 48 frames at 64 a second; the upper bound
  // allows two more.
  int frames = FramesUntilFree(scene);
  EXPECT_GE(frames, 48) << "finished half a second after, released a quarter second later";
  EXPECT_LE(frames, 50);
  EXPECT_FALSE(InEvent(wolf));
  EXPECT_FALSE(InEvent(warden));
  EXPECT_FALSE(log.Contains(Engine::LogLevel::Error, "State graph")) << "every action found what it names";
}

TEST_F(StateGraphInteractionTest, WithAFadeTheRunLastsUntilItsGraphHasRunAndASecondRunStartsOver) {
  StateGraphEventInteraction& scene = Npc(kWaitGraph);
  scene.fade = true;
  Engine::StateGraph& g = *scene.stateGraph;
  Frames();
  scene.Play(leader);
  Seconds(0.5f);
  EXPECT_TRUE(scene.running);
  // A disabled graph alone must not count as a finished one, or the run would end during the fade
  // before its scene had begun.
  EXPECT_FALSE(scene.finishing) << "the graph is off during the fade because it has not started yet";
  Seconds(1.0f);
  ASSERT_EQ("Wait", g.ActiveStateName());
  EXPECT_FALSE(scene.finishing);

  // One frame after the graph ends, `finishing` is set while the run goes on; the three seconds
  // that follow leave room for the rest of it.
  g.SendEvent("GO");
  Frames();
  EXPECT_TRUE(scene.finishing);
  Seconds(3.0f);
  EXPECT_FALSE(scene.running);
  EXPECT_FALSE(GlobalEvent());

  // Repeats the run on the same component. Anything kept from the first, such as the graph's last
  // state or the fact that it ended, would show here.
  scene.Play(leader);
  Seconds(1.125f);
  EXPECT_EQ("Wait", g.ActiveStateName()) << "the graph starts over";
  EXPECT_FALSE(scene.finishing) << "each run watches its own graph";
}

TEST_F(StateGraphInteractionTest, ParticipantsAreFrozenOnlyWhenAskedAndTurnOnlyAboutTheVertical) {
  // Seen from the leader at (0, 1, 0) the Warden lies at (2, -2, 2). Levelled, that direction is
  // (0.7071, 0, 0.7071); with the height kept, x would be about 0.577 and y about -0.577.
  StateGraphEventInteraction& scene = Npc(kWaitGraph, {2.0f, -1.0f, 2.0f});
  scene.disableMovement = false;
  scene.isGlobalEvent = false;
  Frames();
  leader->transform().SetPosition({0.0f, 1.0f, 0.0f});
  scene.Play(leader);
  EXPECT_FALSE(InEvent(*leader)) << "not even the starter";
  EXPECT_FALSE(InEvent(scene.gameObject()));
  EXPECT_NEAR(0.0f, leader->transform().forward().y, 1e-6f);
  EXPECT_NEAR(0.0f, scene.gameObject().transform().forward().y, 1e-6f);
  EXPECT_NEAR(0.7071f, leader->transform().forward().x, 1e-3f);
}

TEST_F(StateGraphInteractionTest, ConditionsGateTheRunAndTheButtonTextFollowsTheType) {
  StateGraphEventInteraction& scene = Npc(kWaitGraph);
  auto& flag = scene.gameObject().AddComponent<Rpg::BoolCondition>();
  flag.key = "GATE_OPEN";
  flag.value = true;
  scene.conditions = {&flag};
  Frames();
  // The flag is not in the store yet, so this call must do nothing; the same call after AddFlag
  // starts the run.
  scene.Play(leader);
  EXPECT_FALSE(scene.running);
  Store().AddFlag("GATE_OPEN");
  scene.Play(leader);
  EXPECT_TRUE(scene.running);

  struct Case {
    StateGraphEventInteractionType type;
    const char* text;
  } cases[] = {{StateGraphEventInteractionType::None, ""},
               {StateGraphEventInteractionType::Talk, "Talk"},
               {StateGraphEventInteractionType::Use, "Use"},
               {StateGraphEventInteractionType::Inspect, "Inspect"},
               {StateGraphEventInteractionType::Read, "Read"}};
  for (const auto& c : cases) {
    scene.interactionType = c.type;
    EXPECT_EQ(c.text, scene.EventInteractionPrompt());
  }
}

TEST_F(StateGraphInteractionTest, ARunWithoutAGraphIsLoggedAndGivesTheFieldBack) {
  // The object gets neither a graph nor a UnitState. The run must still begin, log the error and
  // end by itself, or the hero would stay frozen.
  auto& npc = Engine::GameObject::Create("Statue");
  auto& scene = npc.AddComponent<StateGraphEventInteraction>();
  scene.eventType = Rpg::EventInteractionType::None;
  Frames();
  Engine::Log::Capture log;
  scene.Play(leader);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "'Statue' has no graph to run"));
  EXPECT_GT(FramesUntilFree(scene), 0);
  EXPECT_FALSE(GlobalEvent());
  EXPECT_FALSE(LeaderInEvent());
}

}  // namespace
}  // namespace Orv::Testing

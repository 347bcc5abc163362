/*
 * Drives graph actions through the same path that a scene file takes: a test writes states as
 * JSON, the fixture wraps them into a graph document, loads it as an asset and attaches it to the
 * Stage object. The test then fills in the object variables, steps the world frame by frame and
 * reads the name of the active state. Because a transition made by RunAction leads to a state
 * named after its event, that name tells which event the action sent, and "Act" means it has not
 * ended. Effects are read from the party, inventory, flag store, cameras and recorded battles, and
 * bad references from a log capture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineAssets.h"
#include "engine/animation/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/display/ParticleSystem.h"
#include "engine/physics/NavMeshAgent.h"
#include "engine/script/StateGraph.h"
#include "framework/FrameworkTypes.h"
#include "framework/menus/ModalPanelUI.h"
#include "framework/menus/MultiMenuController.h"
#include "framework/services/CameraController.h"
#include "rpg/units/UnitEquipment.h"
#include "rpg/units/UnitMoveStats.h"
#include "tests/support/rpg/FakeSceneRoot.h"
#include "tests/world/quests/QuestFixture.h"
#include "world/cutscene/CutsceneTypes.h"
#include "world/events/PortalEventInteraction.h"
#include "world/events/ScriptedActions.h"

using namespace Orv;
using namespace Orv::Engine;
using Orv::Rpg::QuestStatus;
using Orv::Testing::FakeSceneRoot;
using Orv::Testing::QuestWorld;

namespace {

// The frame counts below rest on 64 frames to the second: 65 frames are one entry frame plus a
// full second, and 641 are one entry frame plus ten seconds.
constexpr float kFrame = Runner::kFrame;

// A condition answered by hand.
class FixedCondition : public Rpg::Condition {
 public:
  // Stays false unless a test raises it; the "Gate" object relies on that default.
  bool holds = false;
  bool IsValid() override { return holds; }
};

// The quest world with a level root for battles, the world's and framework's graph actions
// registered, and a scene object ("Stage") whose graphs the tests run. Graph documents are
// wrapped: variables "eventStarter", "eventActor" (objects), "otherActors" (objects) and
// "out" (string); every state named in a test's transitions is declared as an empty state.
class ScriptedActions : public QuestWorld {
 public:
  // Records each battle that is started in `battles`, so a test can read the party and enemies it
  // was given. The entries add up over a test.
  FakeSceneRoot* root = nullptr;
  GameObject* stage = nullptr;
  // The graph that was run last. It is null until Run is called, and Run destroys it when the next
  // one is made, so a reference returned by an earlier Run must not be used after a later one.
  StateGraph* graph = nullptr;
  // Numbers the graph documents (Scene1, Scene2 and so on), so that each lookup by name finds the
  // document just loaded and not an earlier one.
  int graphs = 0;

  // The type registrations come before any Run, since loading a document has to recognise the type
  // names in it.
  ScriptedActions() {
    RegisterEngineAssetTypes();
    Common::RegisterFrameworkTypes();
    auto& rootObject = GameObject::Create("Root");
    rootObject.SetTag("RootLevel");
    root = &rootObject.AddComponent<FakeSceneRoot>();
    stage = &GameObject::Create("Stage");
  }

  // Runs the states (a JSON list) from the first; `ends` are further empty states to land in.
  StateGraph& Run(const std::string& states, const std::vector<std::string>& ends = {}) {
    // `states` must be a JSON list whose first entry is the state to start in. The further end
    // states are appended behind it, so they never become the start.
    Json list = Json::parse(states);
    for (const auto& end : ends) list.push_back(Json{{"name", end}});
    Json doc = {{"type", "StateGraph"},
                {"name", "Scene" + std::to_string(++graphs)},
                {"variables", Json::array({Json{{"name", "eventStarter"}, {"type", "object"}},
                                           Json{{"name", "eventActor"}, {"type", "object"}},
                                           Json{{"name", "otherActors"}, {"type", "objects"}},
                                           Json{{"name", "out"}, {"type", "string"}}})},
                {"states", list}};
    // Errors pile up in the asset store over a test, so the count before loading is compared with
    // the count after. The message with back() is evaluated only if the two differ.
    size_t before = assets.Errors().size();
    assets.LoadText(doc.dump(), "Scene.json");
    // References are resolved only after the text is loaded, and still before the error check, so
    // an unresolved reference counts as an error of this document.
    assets.ResolveReferences();
    EXPECT_EQ(before, assets.Errors().size()) << assets.Errors().back();
    // The old graph goes first, so Stage carries one running graph at a time. The new one starts
    // with unset variables, which is why tests call SetObject again after each run.
    if (graph) Destroy(graph);
    graph = &stage->AddComponent<StateGraph>();
    graph->SetGraph(assets.Get<StateGraphAsset>(doc["name"].get<std::string>()));
    return *graph;
  }
  // One state with one action (its JSON members without the type) and its transitions.
  StateGraph& RunAction(const std::string& type, const std::string& fields, const std::vector<std::string>& ends) {
    // An empty string is not valid JSON, so an action without fields is parsed from an empty
    // object, to which the type is then added.
    Json action = Json::parse(fields.empty() ? "{}" : fields);
    action["type"] = type;
    Json state = {{"name", "Act"}, {"actions", Json::array({action})}, {"transitions", Json::object()}};
    // Event and target state share a name: with ends {"Yes", "No"}, an action that sends "Yes"
    // leaves the graph in the state "Yes". An event that is not listed in `ends` has no transition
    // here.
    for (const auto& end : ends) state["transitions"][end] = end;
    return Run(Json::array({state}).dump(), ends);
  }
  // Needs an earlier Run, since `graph` is dereferenced without a check.
  std::string State() const { return graph->ActiveStateName(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }
};

}  // namespace

// A scene authored as data, as a state-graph interaction hands it its participants.
TEST_F(ScriptedActions, ASceneFromDataFreezesThePartyGivesAndChecksItemsFightsAndLeaves) {
  ScriptedActions& w = *this;
  auto& slime = GameObject::Create("Slime");
  auto& bat = GameObject::Create("Bat");
  // The ChangeScene action in the last state carries no name of its own; it takes "Town" from this
  // component on the graph's object. Without it the action only logs an error, as a case further
  // down shows.
  w.stage->AddComponent<Rpg::ChangeSceneName>().sceneName = "Town";
  StateGraph& graph = w.Run(R"([
    {"name": "Freeze", "actions": [{"type": "SetInEventAction", "inEvent": true},
                                   {"type": "InventoryAddAction", "item": "Potion", "quantity": 2, "quality": 1}],
     "transitions": {"FINISHED": "Check"}},
    {"name": "Check", "actions": [{"type": "InventoryContainsAction", "item": "Potion", "quantity": 2,
                                   "trueEvent": "Enough", "falseEvent": "Short"}],
     "transitions": {"Enough": "Fight", "Short": "Stuck"}},
    {"name": "Fight", "actions": [{"type": "StartBattleAction", "battler": {"var": "eventStarter"},
                                   "enemies": {"var": "otherActors"}, "battleBoolKey": "SLIME_KING"}],
     "transitions": {"FINISHED": "Leave"}},
    {"name": "Leave", "actions": [{"type": "ChangeScene"}], "transitions": {"FINISHED": "Done"}}])",
                            {"Stuck", "Done"});
  // The variables are set after Run and before the first frame. The actions read them when the
  // world steps, so this order is early enough.
  graph.SetObject("eventStarter", w.hero);
  graph.SetObjects("otherActors", {&slime, &bat});
  Log::Capture log;
  // One frame carries the graph through all its states, because each action here finishes at once:
  // two potions are added, the check for two sends "Enough", the battle starts, and the scene
  // change leads to "Done". Landing in "Stuck" would mean that the check did not see the potions
  // just added.
  w.Frames(1);

  EXPECT_EQ("Done", w.State());
  EXPECT_TRUE(w.hero->GetComponent<Rpg::UnitState>()->inEvent());
  ASSERT_EQ(1u, w.inventory->GetItems(&w.ItemAsset("Potion")).size());
  EXPECT_EQ(2, w.inventory->GetQuantity(&w.ItemAsset("Potion")));
  // The document gives quality as the number 1, which has to arrive as the enum value `rare`.
  EXPECT_EQ(Rpg::InventorySlotQuality::rare, w.inventory->GetItems(&w.ItemAsset("Potion"))[0]->quality);
  ASSERT_EQ(1u, w.root->battles.size()) << "the action does not wait for the battle";
  // The battler in the graph is a single hero, yet the battle is started with the party he belongs
  // to.
  EXPECT_EQ(w.party, w.root->battles[0].party.Get());
  ASSERT_EQ(2u, w.root->battles[0].enemies.size());
  EXPECT_EQ(&bat, w.root->battles[0].enemies[1].Get());
  EXPECT_EQ("Town", w.party->sceneName) << "the scene change is under way";
  EXPECT_EQ(0, log.Count(LogLevel::Error));

  // The win is reported by hand after the graph has already reached "Done", so the flag does not
  // depend on the state that started the battle.
  w.party->BattleVictory();
  EXPECT_TRUE(w.Store().HasFlag("SLIME_KING"));

  // A battle without a key sets no flag when won.
  w.RunAction("StartBattleAction", R"({"battler": {"var": "eventStarter"}, "enemies": {"var": "otherActors"}})", {"FINISHED"})
      .SetObject("eventStarter", w.hero);
  w.Frames(1);
  // This new graph was given no otherActors, and the battle is recorded all the same. It is the
  // second one because the first is still in the list.
  ASSERT_EQ(2u, w.root->battles.size());
  // SLIME_KING is already in the store from the first battle, so the number of flags is compared
  // before and after the win instead of expecting an empty store.
  size_t flags = w.Store().Flags.size();
  w.party->BattleVictory();
  EXPECT_EQ(flags, w.Store().Flags.size());
}

// Each row runs one check action against the same prepared world. Several rows set more events
// than the one they expect, so they also test the choice: a completed quest sends "Complete" even
// though a tasks event is set too. The rows with a missing item or condition log an error and
// still send the false event, so a scene with a bad reference takes its negative branch.
TEST_F(ScriptedActions, ChecksSendTheEventOfWhatTheyFindThenFinish) {
  struct Case {
    const char* type;
    const char* fields;
    const char* lands;  // the state the graph is in after its first frame
    const char* error;  // "" for none
  } cases[] = {
      {"CheckQuestConditionAction", R"({"quest": "Welcome", "isNotTakenEvent": "No"})", "No", ""},
      {"CheckQuestConditionAction", R"({"quest": "Welcome", "isInProgressEvent": "Going"})", "FINISHED",
       ""},  // not taken, and its event is unset: the state just finishes
      {"CheckQuestConditionAction", R"({"quest": "Slimes", "isNotTakenEvent": "No", "isInProgressEvent": "Going"})", "Going", ""},
      {"CheckQuestConditionAction", R"({"quest": "Potions", "isTasksCompleteEvent": "Tasks"})", "Tasks", ""},
      {"CheckQuestConditionAction", R"({"quest": "Errands", "isCompleteEvent": "Complete", "isTasksCompleteEvent": "Tasks"})", "Complete", ""},
      {"InventoryContainsAction", R"({"item": "Potion", "trueEvent": "Yes", "falseEvent": "No"})", "Yes", ""},
      {"InventoryContainsAction", R"({"item": "Potion", "quantity": 2, "trueEvent": "Yes", "falseEvent": "No"})", "No", ""},
      {"InventoryContainsAction", R"({"trueEvent": "Yes", "falseEvent": "No"})", "No", "it has no item"},
      {"CheckConditionAction", R"({"condition": {"path": "Lever"}, "trueEvent": "Yes", "falseEvent": "No"})", "Yes", ""},
      {"CheckConditionAction", R"({"condition": {"path": "Gate"}, "trueEvent": "Yes", "falseEvent": "No"})", "No", ""},
      {"CheckConditionAction", R"({"trueEvent": "Yes", "falseEvent": "No"})", "No", "'Stage' has no Orv::Rpg::Condition"},
  };
  ScriptedActions& w = *this;
  // The four quest states the rows need: "Welcome" is not added and so counts as not taken,
  // "Slimes" is added and left in progress, and the other two have their status set by hand.
  w.tracker->AddQuest(&w.QuestAsset("Slimes"));
  w.tracker->AddQuest(&w.QuestAsset("Potions"));
  w.tracker->GetQuest(&w.QuestAsset("Potions"))->status = QuestStatus::tasksCompleted;
  w.tracker->AddQuest(&w.QuestAsset("Errands"));
  w.tracker->GetQuest(&w.QuestAsset("Errands"))->status = QuestStatus::completed;
  // Exactly one potion separates two rows: without a quantity the check asks for one and sends
  // "Yes", with a quantity of 2 it sends "No".
  w.Give("Potion", 1);
  // Lever and Gate differ only in `holds`. The row that names no condition falls back to the
  // graph's own object, Stage, which has none, and that gives the error it expects.
  GameObject::Create("Lever").AddComponent<FixedCondition>().holds = true;
  GameObject::Create("Gate").AddComponent<FixedCondition>();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.fields);
    // A new capture for each row keeps an error logged by one row out of the count of the next.
    Log::Capture log;
    // All possible landing states are declared for each row, so a wrong event shows up as a wrong
    // state name and does not leave the graph in "Act".
    w.RunAction(c.type, c.fields, {"No", "Going", "Tasks", "Complete", "Yes", "FINISHED"});
    w.Frames(1);
    EXPECT_EQ(c.lands, w.State());
    // Tests the first character of the text: an empty string starts with its terminator, which is
    // zero, and so selects the branch that demands no errors at all.
    if (*c.error) EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
    else EXPECT_EQ(0, log.Count(LogLevel::Error));
  }
}

// The rows break a reference in different ways: a variable that was never set, a path with no
// object, an object without the needed component, or a field left out. Stage carries neither a
// scene name nor a condition in this test, so the actions that fall back to their own object find
// nothing there either.
TEST_F(ScriptedActions, ReferencesThatLeadNowhereAreLoggedAndTheSceneGoesOn) {
  struct Case {
    const char* type;
    const char* fields;
    const char* error;
  } cases[] = {
      {"StartBattleAction", R"({"battler": {"var": "eventActor"}})", "'Bystander' belongs to no party; no battle"},
      {"StartBattleAction", R"({"battler": {"var": "eventStarter"}})", "it has no battler; no battle"},
      {"ChangeScene", "", "'Stage' names no scene to change to"},
      {"SetPositionToTargetAction", R"({"unit": {"path": "Nobody"}, "target": {"var": "eventActor"}})", "no object at 'Nobody'"},
      {"ShowWeaponsAction", R"({"unit": {"var": "eventActor"}, "show": true})", "'Bystander' has no equipment"},
      {"MoveNavAgentToWaypointAction", R"({"unit": {"var": "eventActor"}, "finishEvent": "Arrived"})", "'Bystander' has no navigation agent"},
      {"RegisterBoolAction", R"({"value": true})", "'Stage' has no Orv::Rpg::BoolCondition"},
      {"ChangeCameraTargetAction", "", "it has no target"},
      {"InventoryAddAction", "", "it has no item"},
  };
  ScriptedActions& w = *this;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.fields);
    Log::Capture log;
    // Bystander is a bare object. Earlier ones stay in the world, but the graph gets the new one
    // through its variable and not by name, so the duplicates do not matter. eventStarter is left
    // unset on purpose for the row that expects no battler.
    w.RunAction(c.type, c.fields, {"FINISHED", "Arrived"}).SetObject("eventActor", &GameObject::Create("Bystander"));
    w.Frames(2);
    // The rows may end by "FINISHED" or, for the walk, by "Arrived", so the check is only that the
    // graph has left the action's state.
    EXPECT_NE("Act", w.State()) << "the action ended";
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
    // Checked for each row, so neither a failed action nor an unrelated one may start a battle or
    // change the scene.
    EXPECT_TRUE(w.root->battles.empty());
    EXPECT_TRUE(w.party->sceneName.empty());
  }
}

TEST_F(ScriptedActions, PartyCameraAndWorldStateActionsDoTheirOneThing) {
  ScriptedActions& w = *this;
  GameObject& mira = w.AddHero("Mira");
  auto& reserve = GameObject::Create("Tomas");
  // Tomas is known to the party and listed as inactive, but he is not in activeParty, which is the
  // list that ActivateParty has to go by.
  w.party->heroList.emplace_back(&reserve);
  w.party->inactiveParty.emplace_back(&reserve);

  w.RunAction("ActivateParty", R"({"activate": false})", {"FINISHED"});
  w.Frames(1);
  EXPECT_FALSE(w.hero->activeSelf());
  EXPECT_FALSE(mira.activeSelf());
  EXPECT_TRUE(reserve.activeSelf()) << "only the active heroes";

  // Without a changePartyType the action adds. Mira is in the party already, so the size must stay
  // at 2 and not become 3.
  w.RunAction("ChangePartyAction", R"({"hero": "Mira"})", {"FINISHED"});
  w.Frames(1);
  EXPECT_EQ(2u, w.party->activeParty.size()) << "adding a hero already active changes nothing";
  // The value 1 removes: the party goes from two active heroes to one.
  w.RunAction("ChangePartyAction", R"({"hero": "Mira", "changePartyType": 1})", {"FINISHED"});
  w.Frames(1);
  EXPECT_EQ(1u, w.party->activeParty.size());

  // The camera: a target to follow, and the orbit of the camera in use (none in group mode).
  auto& rig = GameObject::Create("Rig");
  // The tag belongs to the rig that holds the controller; the camera itself sits on a separate
  // object and is reached through outdoorCam.
  rig.SetTag("MainVirtualCam");
  auto& camera = rig.AddComponent<Common::CameraController>();
  camera.outdoorCam = GameObject::Create("Outdoor").AddComponent<VirtualCamera>();
  w.RunAction("ChangeCameraTargetAction", R"({"target": {"var": "eventActor"}})", {"FINISHED"}).SetObject("eventActor", &mira);
  w.Frames(1);
  EXPECT_EQ(&mira.transform(), camera.outdoorCam->follow.Get());
  w.RunAction("ChangeCameraXAxisAction", R"({"axis": 45})", {"FINISHED"});
  w.Frames(1);
  EXPECT_EQ(45.0f, camera.outdoorCam->xAxisValue);
  // Group mode leaves no field camera in use. The next run asks for 90 degrees, and the 45 set
  // before must still be there afterwards.
  camera.SetCameraType(Common::TopDownCameraType::group, false);
  {
    // The capture is limited to this block, so it holds only what the turn without a camera logs:
    // a warning, while the graph still finishes.
    Log::Capture log;
    w.RunAction("ChangeCameraXAxisAction", R"({"axis": 90})", {"FINISHED"});
    w.Frames(1);
    EXPECT_EQ("FINISHED", w.State());
    EXPECT_EQ(45.0f, camera.outdoorCam->xAxisValue);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no field camera to turn"));
  }

  // Flags and identifiers written through the placed conditions.
  w.stage->AddComponent<Rpg::BoolCondition>().key = "GATE_SEEN";
  w.stage->AddComponent<Rpg::GuidCondition>().guid = "gate-1";
  w.Run(R"([{"name": "Mark", "actions": [{"type": "RegisterBoolAction", "value": true},
                                        {"type": "RegisterGuidAction"}], "transitions": {"FINISHED": "Done"}}])",
        {"Done"});
  w.Frames(1);
  EXPECT_TRUE(w.Store().HasFlag("GATE_SEEN"));
  EXPECT_TRUE(w.Store().ContainsGuid("gate-1"));

  // A chest opened by its scene: the trigger, and its sparkle stops.
  auto& chest = GameObject::Create("Chest");
  // The particle system is on a child of the chest, not on the chest, so the action has to look
  // further than its own object to stop it.
  auto& sparkle = GameObject::Create("Sparkle", &chest.transform()).AddComponent<ParticleSystem>();
  sparkle.Play();
  AnimatorController opens;
  opens.name = "Chest";
  opens.parameters = {{"Open", AnimatorParameterType::Trigger}};
  opens.states = {{"Closed", 1.0f, true, 1.0f, {}, {}}, {"Opened", 1.0f, true, 1.0f, {}, {}}};
  // The Open trigger is the only way from Closed to Opened, so reaching Opened proves that the
  // action set it.
  opens.transitions = {{"Closed", "Opened", {{"Open", ConditionMode::If, 0.0f}}, false, 1.0f}};
  chest.AddComponent<Animator>().SetController(&opens);
  // This graph runs on the chest and not on Stage, because the action works on the object that
  // owns its graph. State() does not report on it, so the results are read from the chest's own
  // parts.
  auto& chestGraph = chest.AddComponent<StateGraph>();
  chestGraph.SetGraph(StateGraphBuilder("Open").State("Open").Action<Rpg::TreasureOpenedAction>().Build());
  w.Frames(2);
  EXPECT_EQ("Opened", chest.GetComponent<Animator>()->GetCurrentAnimatorStateInfo().name);
  EXPECT_FALSE(sparkle.isPlaying());
}

TEST_F(ScriptedActions, AWalkToAWaypointEndsByItsEventOnArrivalOrAfterTheFailSafe) {
  ScriptedActions& w = *this;
  auto& unit = GameObject::Create("Guard");
  auto& agent = unit.AddComponent<NavMeshAgent>();
  // Speed 1.5 and no turning are chosen to differ from what the walk sets. Only then can the
  // checks tell that the action changed both values and later put them back.
  agent.speed = 1.5f;
  agent.updateRotation = false;
  auto& stats = unit.AddComponent<Rpg::UnitMoveStats>();
  AnimatorController walking;
  walking.name = "Walk";
  walking.parameters = {{"Speed", AnimatorParameterType::Float}};
  walking.states = {{"Idle", 1.0f, true, 1.0f, {}, {}}};
  auto& animator = unit.AddComponent<Animator>();
  animator.SetController(&walking);
  auto& post = GameObject::Create("Post");
  post.transform().SetPosition({3.0f, 0.0f, 0.0f});
  // No "speed" is given, so this walk uses the unit's run speed. The runs further down pass 0,
  // which selects walkSpeed and does not mean standing still.
  const std::string walk = R"({"unit": {"var": "eventActor"}, "target": {"path": "Post"}, "finishEvent": "Arrived"})";

  w.RunAction("MoveNavAgentToWaypointAction", walk, {"Arrived"}).SetObject("eventActor", &unit);
  w.Frames(3);
  EXPECT_EQ("Act", w.State());
  EXPECT_EQ(stats.runSpeed, agent.speed) << "runs by default";
  EXPECT_TRUE(agent.updateRotation);
  EXPECT_GT(animator.GetFloat("Speed"), 0.0f);
  // Counts on from the three frames already run. The limit of 200 frames is about 3.1 seconds,
  // well short of the ten-second fail-safe, so only a real arrival can end the state in this loop.
  int frames = 3;
  while (w.State() == "Act" && frames < 200) {
    w.Frames(1);
    ++frames;
  }
  EXPECT_EQ("Arrived", w.State());
  // The tolerance is a stopping distance of 0.1 plus one frame of travel at speed 6, which is 6/64
  // or about 0.094. The unit may therefore stop anywhere from about 2.81 to 3.19.
  EXPECT_NEAR(3.0f, unit.transform().position().x, 0.1f + 6.0f * kFrame);
  EXPECT_EQ(1.5f, agent.speed) << "its own speed and turning come back when the state is left";
  EXPECT_FALSE(agent.updateRotation);

  // Already there: the event comes on the first frame, standing still.
  w.RunAction("MoveNavAgentToWaypointAction", walk, {"Arrived"}).SetObject("eventActor", &unit);
  w.Frames(2);
  EXPECT_EQ("Arrived", w.State());
  EXPECT_EQ(0.0f, animator.GetFloat("Speed"));

  // A waypoint it never reaches: the fail-safe sends the event after ten seconds.
  stats.walkSpeed = 0.0f;
  post.transform().SetPosition({-5.0f, 0.0f, 0.0f});
  w.RunAction("MoveNavAgentToWaypointAction",
              R"({"unit": {"var": "eventActor"}, "target": {"path": "Post"}, "finishEvent": "Arrived", "speed": 0})",
              {"Arrived"})
      .SetObject("eventActor", &unit);
  // The first frame enters the state and the next 639 bring the time to 639/64, just under ten
  // seconds. The one after that completes the ten seconds and sends the event.
  w.Frames(1);
  w.Frames(639);
  EXPECT_EQ("Act", w.State());
  w.Frames(1);
  EXPECT_EQ("Arrived", w.State());

  // Without a finish event the state moves on after one frame and the unit walks on.
  stats.walkSpeed = 3.0f;
  w.RunAction("MoveNavAgentToWaypointAction", R"({"unit": {"var": "eventActor"}, "target": {"path": "Post"}, "speed": 0})",
              {"FINISHED"})
      .SetObject("eventActor", &unit);
  w.Frames(2);
  EXPECT_EQ("FINISHED", w.State());
  // The post lies at x = -5, so walking on means that x falls. The position is taken after the
  // state was left, which shows that leaving it does not cancel the walk.
  float x = unit.transform().position().x;
  w.Frames(8);
  EXPECT_LT(unit.transform().position().x, x);
}

TEST_F(ScriptedActions, ATurnLastsItsDurationAndStaysLevel) {
  ScriptedActions& w = *this;
  auto& unit = GameObject::Create("Guard");
  auto& ahead = GameObject::Create("Ahead");
  // A new object faces along positive z, so this target needs no turn at all and the run measures
  // the duration alone.
  ahead.transform().SetPosition({0.0f, 0.0f, 5.0f});
  auto& above = GameObject::Create("Above");
  // Raised by 4 so that a tilt would show. Facing it directly would give a forward of about (0.78,
  // 0.62, 0), which fails both checks below; the level direction is (1, 0, 0).
  above.transform().SetPosition({5.0f, 4.0f, 0.0f});
  StateGraph& g = w.RunAction("TurnToDirectionAction", R"({"unit": {"path": "Guard"}, "target": {"var": "eventStarter"}})", {"FINISHED"});
  g.SetObject("eventStarter", &ahead);
  // The first frame enters the state, so 64 frames make only 63/64 of a second and the 65th
  // completes it.
  w.Frames(64);
  EXPECT_EQ("Act", w.State()) << "already facing the target, it still takes the whole second";
  w.Frames(1);
  EXPECT_EQ("FINISHED", w.State());

  w.RunAction("TurnToDirectionAction", R"({"unit": {"path": "Guard"}, "target": {"var": "eventStarter"}})", {"FINISHED"})
      .SetObject("eventStarter", &above);
  w.Frames(65);
  Vector3 f = unit.transform().forward();
  EXPECT_NEAR(0.0f, f.y, 1e-5f) << "turns about the vertical only";
  EXPECT_GT(f.x, 0.99f);

  // Without a target the time still runs out.
  Log::Capture log;
  w.RunAction("TurnToDirectionAction", R"({"unit": {"path": "Guard"}, "target": {"var": "eventStarter"}})", {"FINISHED"});
  w.Frames(65);
  EXPECT_EQ("FINISHED", w.State());
  EXPECT_EQ(1, log.Count(LogLevel::Warning)) << "warned once, not every frame";
}

TEST_F(ScriptedActions, TheTownQuestionFinishesOnEitherAnswerOrWhenItCannotBeAsked) {
  ScriptedActions& w = *this;
  // The menu controller is added before the first question, since the dialog is a menu that has to
  // be opened through it.
  w.controllers->AddComponent<Common::MultiMenuController>();
  auto& dialog = GameObject::Create("Modal").AddComponent<Common::ModalPanelUI>();

  w.RunAction("TownMenuAction", "", {"FINISHED"});
  w.Frames(1);
  ASSERT_TRUE(dialog.isRunning);
  EXPECT_EQ("Return to Town?", dialog.prompt);
  // The state is checked straight after the answer, with no frame in between: executing the
  // command both closes the dialog and finishes the action.
  dialog.commands[1]->Execute();  // No
  EXPECT_FALSE(dialog.isRunning);
  EXPECT_EQ("FINISHED", w.State());
  // Has to be checked before the second question, because the answer Yes fills in the scene name.
  EXPECT_TRUE(w.party->sceneName.empty());

  w.RunAction("TownMenuAction", "", {"FINISHED"});
  w.Frames(1);
  dialog.commands[0]->Execute();  // Yes
  EXPECT_EQ("FINISHED", w.State());
  EXPECT_EQ("Town", w.party->sceneName);
  EXPECT_EQ("Portal", w.party->spawnName);

  // A question that cannot be asked does not hold the scene.
  Common::ModalPanelUI::YesNo("Save first?", [] { Common::ModalPanelUI::Close(); });
  Log::Capture log;
  w.RunAction("TownMenuAction", "", {"FINISHED"});
  w.Frames(1);
  EXPECT_EQ("FINISHED", w.State());
  EXPECT_EQ("Save first?", dialog.prompt);
  Common::ModalPanelUI::Close();
}


// Graph files name the actions by these type names; a name that does not build is a scene
// whose state silently does nothing.
TEST_F(ScriptedActions, EveryActionTypeNameBuildsFromAGraphFile) {
  // The fixture's constructor does not make this call, and it has to come before the names are
  // looked up.
  Cutscene::RegisterCutsceneTypes();
  for (const char* name :
       {"ActivateParty", "ChangeCameraTargetAction", "ChangeCameraXAxisAction", "ChangeMusicAction", "ChangePartyAction",
        "ChangeScene", "CheckConditionAction", "CheckQuestConditionAction", "InventoryAddAction", "InventoryContainsAction",
        "InventoryRemoveAction", "MoveNavAgentToWaypointAction", "PortalMenuAction", "RegisterBoolAction",
        "RegisterGuidAction", "SetInEventAction", "SetPositionToTargetAction", "ShowWeaponsAction", "StartBattleAction",
        "TownMenuAction", "TreasureOpenedAction", "TurnToDirectionAction", "DialogCutsceneAction", "EndCutsceneAction",
        "NotificationTextUIAction", "NotificationTitleUIAction", "PlaySequenceAction", "SequenceBindAction",
        "TeleportNavAgentAction", "QuestNotificationAction"}) {
    SCOPED_TRACE(name);
    std::unique_ptr<StateAction> action = StateAction::Create(name);
    // Stops the whole test on a null result, because the next line dereferences the action.
    ASSERT_NE(nullptr, action);
    // Goes from the name to an object and back. A name registered for the wrong type would still
    // build, but it would come back as a different name.
    EXPECT_EQ(name, StateAction::NameOf(*action));
  }

  // Taking items back out of the party's bag, from a graph file.
  Give("Potion", 3);
  RunAction("InventoryRemoveAction", R"({"item": "Potion", "quantity": 2})", {"FINISHED"});
  Frames(1);
  EXPECT_EQ("FINISHED", State());
  EXPECT_EQ(1, inventory->GetQuantity(&ItemAsset("Potion")));
  RunAction("InventoryRemoveAction", R"({"item": "Potion"})", {"FINISHED"});
  Frames(1);
  EXPECT_EQ(0, inventory->GetQuantity(&ItemAsset("Potion"))) << "one by default";
}

TEST_F(ScriptedActions, ThePortalMenuActionOpensTheScreenAndFinishesWhenItClosesOrCannotOpen) {
  ScriptedActions& w = *this;
  auto& screenObject = GameObject::Create("PortalMenu");
  screenObject.transform().SetParent(&w.stage->transform());
  // Switched off beforehand, so that finding it active later proves the action opened it.
  screenObject.SetActive(false);
  auto& screen = screenObject.AddComponent<Rpg::PortalMenuUI>();

  // Without a menu stack nothing could close the screen: the scene goes on.
  Log::Capture log;
  w.RunAction("PortalMenuAction", R"({"portalMenuUI": {"path": "PortalMenu"}})", {"FINISHED"});
  w.Frames(1);
  EXPECT_EQ("FINISHED", w.State());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no menu stack"));

  // Added only now, so the run above had no menu stack and this one does. Nothing else changes
  // between the two.
  auto& menus = w.controllers->AddComponent<Common::MultiMenuController>();
  w.RunAction("PortalMenuAction", R"({"portalMenuUI": {"path": "PortalMenu"}})", {"FINISHED"});
  w.Frames(1);
  EXPECT_TRUE(screenObject.activeSelf());
  EXPECT_TRUE(menus.Contains(screen));
  EXPECT_EQ("Act", w.State());
  // Closes the screen from the menu stack, as leaving it would, and not through the action. The
  // action gets one more frame to notice that its screen has gone.
  menus.PreviousMenu();
  w.Frames(1);
  EXPECT_EQ("FINISHED", w.State());
}

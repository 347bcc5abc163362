/*
 * Runs state graphs frame by frame and judges them by what their actions leave behind. The action
 * types below either append "state.label.step" entries to a journal or write a result into the
 * graph variable "out". A test builds a graph with StateGraphBuilder or loads it from JSON, gives
 * it to a component through SetGraph, and then runs at least one frame if it wants the start state
 * entered. The fixture points a global at the journal before each test and registers the shared
 * action types, which JSON graphs look up by name.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/EngineAssets.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/script/SequencePlayer.h"
#include "engine/script/StateGraph.h"

using namespace Orv::Engine;

namespace {
// Points at the running test's journal; null between tests, when Note drops its entries.
std::vector<std::string>* g_journal = nullptr;

// The state name is read at the moment of the call, so an entry also shows where the graph stood.
// Init entries begin with a bare dot because no state is active yet, while exit entries still
// carry the name of the state being left.
void Note(const StateAction& a, const std::string& label, const char* step) {
  if (g_journal) g_journal->push_back(a.graph().ActiveStateName() + "." + label + "." + step);
}

// Notes its steps; finishes after `frames` updates (never when negative, at once when 0).
class NoteAction : public StateAction {
 public:
  std::string label = "a";
  int frames = -1;
  template <class V>
  void Fields(V& v) {
    v("label", label);
    v("frames", frames);
  }
  ORV_ACTION_FIELDS()
  void OnInit() override { Note(*this, label, "init"); }
  void OnEnter() override {
    Note(*this, label, "enter");
    // Counting down a copy leaves frames as configured, so entering the state again waits the full
    // count.
    m_left = frames;
    if (m_left == 0) Finish();
  }
  void OnUpdate() override {
    Note(*this, label, "update");
    // A negative count fails the first test and is not decremented, so the action stays
    // unfinished. A count of 2 goes to 1, then 0, and finishes on the second update.
    if (m_left > 0 && --m_left == 0) Finish();
  }
  void OnExit() override { Note(*this, label, "exit"); }

 private:
  int m_left = 0;
};

class SendAction : public StateAction {
 public:
  // Nothing in this action calls Finish, so a state holding it relies on the event to be left.
  std::string event;
  template <class V>
  void Fields(V& v) {
    v("event", event);
  }
  ORV_ACTION_FIELDS()
  void OnEnter() override { SendEvent(event); }
};

// Switches its own graph off, as a cutscene's last action does.
class EndAction : public StateAction {
 public:
  ORV_ACTION_FIELDS()
  void OnEnter() override {
    // The switch-off comes first, so the Finish after it must not send the graph on through
    // FINISHED.
    graph().SetEnabled(false);
    Finish();
  }
};

class ThrowAction : public StateAction {
 public:
  ORV_ACTION_FIELDS()
  void OnEnter() override { throw std::runtime_error("boom"); }
};

// Copies a float field (literal or variable) into a string variable, so tests can see it.
class ReadAction : public StateAction {
 public:
  // A literal until a test or the JSON puts a named variable in its place; 1.5 in the result would
  // mean the replacement was lost.
  FloatVar amount{1.5f};
  ObjectListVar actors;
  // Left out of Fields, so graph data can't redirect it. The graph has to declare a string
  // variable named "out".
  StringVar out = StringVar::Named("out");
  template <class V>
  void Fields(V& v) {
    v("amount", amount);
    v("actors", actors);
  }
  ORV_ACTION_FIELDS()
  void OnEnter() override {
    // std::to_string prints six decimals: 4.25 with one object in the list gives "4.250000/1".
    Set(out, std::to_string(Get(amount)) + "/" + std::to_string(Objects(actors).size()));
    Finish();
  }
};

// Writes the names of the object and the sequence player its fields pick into "out".
class PickAction : public StateAction {
 public:
  OwnerOrObject unit;
  ComponentRef<SequencePlayer> player;
  template <class V>
  void Fields(V& v) {
    v("unit", unit);
    v("player", player);
  }
  ORV_ACTION_FIELDS()
  void OnEnter() override {
    // Either lookup may come back null. Each null is written as "-" on its own side of the slash,
    // so the result shows which pick failed.
    GameObject* go = Resolve(unit);
    SequencePlayer* p = Resolve(player);
    graph().SetString("out", (go ? go->name() : "-") + "/" + (p ? p->gameObject().name() : "-"));
    Finish();
  }
};

// Keeps the last action entered, so a test can call it after its state was left.
StateAction* g_lastEntered = nullptr;
class KeepAction : public StateAction {
 public:
  ORV_ACTION_FIELDS()
  void OnEnter() override { g_lastEntered = this; }
};

struct StateGraphTest : ::testing::Test {
  // A member of the fixture, so it outlives the World local to each test body and can still take
  // steps noted while that World is torn down.
  std::vector<std::string> journal;
  void SetUp() override {
    g_journal = &journal;
    // KeepAction and ThrowAction are missing here because the tests that need them register them.
    StateAction::RegisterType<NoteAction>("NoteAction");
    StateAction::RegisterType<SendAction>("SendAction");
    StateAction::RegisterType<EndAction>("EndAction");
    StateAction::RegisterType<ReadAction>("ReadAction");
    StateAction::RegisterType<PickAction>("PickAction");
    RegisterEngineAssetTypes();
  }
  // The journal is destroyed with the fixture soon after this, so the global must not keep its
  // address.
  void TearDown() override { g_journal = nullptr; }

  // Returns a function for the builder that configures one NoteAction. It captures by value
  // because it outlives the arguments. Inside the tests this name hides the free Note, which the
  // actions themselves call.
  static std::function<void(NoteAction&)> Note(std::string label, int frames) {
    return [=](NoteAction& a) {
      a.label = label;
      a.frames = frames;
    };
  }
};
}  // namespace

TEST_F(StateGraphTest, RunsStatesInOrderAndFinishesOnActionsFinish) {
  World world;
  auto def = StateGraphBuilder("Walk")
                 .State("A").Action<NoteAction>(Note("x", 0)).Action<NoteAction>(Note("y", 2)).On("FINISHED", "B")
                 .State("B").Action<NoteAction>(Note("z", -1))
                 .Build();
  auto& graph = GameObject::Create("npc").AddComponent<StateGraph>();
  graph.SetGraph(def);
  EXPECT_EQ(graph.ActiveStateName(), "") << "starts in its first frame, not when enabled";

  Runner::RunFrames(world, 1);
  EXPECT_EQ(graph.ActiveStateName(), "A");
  // The actions of both states are initialised up front, z included, in declaration order. x
  // finishes on entry, but A stays active because y is still counting.
  EXPECT_EQ(journal, (std::vector<std::string>{".x.init", ".y.init", ".z.init", "A.x.enter", "A.y.enter"}));

  journal.clear();
  // y counts from 2 to 0 over these two frames. The second frame also carries both exits and the
  // entry into B.
  Runner::RunFrames(world, 2);
  EXPECT_EQ(graph.ActiveStateName(), "B") << "left once its last action finished";
  EXPECT_EQ(journal, (std::vector<std::string>{"A.y.update", "A.y.update", "A.x.exit", "A.y.exit", "B.z.enter"}))
      << "a finished action gets no more updates; the new state is not updated in its first frame";

  journal.clear();
  Runner::RunFrames(world, 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"B.z.update"}));
}

TEST_F(StateGraphTest, EventsFollowStateThenGlobalTransitions) {
  World world;
  auto def = StateGraphBuilder("Cutscene")
                 .State("Talk").Action<NoteAction>(Note("t", -1)).On("Skip", "Local")
                 .State("Local").Action<NoteAction>(Note("l", -1))
                 .State("Skip").Action<NoteAction>(Note("s", -1))
                 .Global("SKIP", "Skip").Global("Skip", "Skip")
                 .Build();
  auto& graph = GameObject::Create("cut").AddComponent<StateGraph>();
  graph.SetGraph(def);
  Runner::RunFrames(world, 1);

  graph.SendEvent("Nothing");
  EXPECT_EQ(graph.ActiveStateName(), "Talk") << "an event without a transition is ignored";
  // Talk and the global transitions both know "Skip", so landing in Local shows which is looked up
  // first. No frame runs in between: SendEvent has switched the state by the time it returns.
  graph.SendEvent("Skip");
  EXPECT_EQ(graph.ActiveStateName(), "Local") << "the state's own transition wins over a global one";
  graph.SendEvent("SKIP");
  EXPECT_EQ(graph.ActiveStateName(), "Skip") << "global transitions work from any state, at once";
}

TEST_F(StateGraphTest, AnEventSentOnEntrySkipsTheRestOfTheState) {
  World world;
  auto def = StateGraphBuilder("Check")
                 .State("Check")
                 .Action<NoteAction>(Note("before", -1))
                 .Action<SendAction>([](SendAction& a) { a.event = "yes"; })
                 .Action<NoteAction>(Note("after", -1))
                 .On("yes", "Yes")
                 .State("Yes")
                 .Build();
  auto& graph = GameObject::Create("g").AddComponent<StateGraph>();
  graph.SetGraph(def);
  Runner::RunFrames(world, 1);
  EXPECT_EQ(graph.ActiveStateName(), "Yes");
  EXPECT_EQ(journal, (std::vector<std::string>{".before.init", ".after.init", "Check.before.enter", "Check.before.exit"}));
}

TEST_F(StateGraphTest, DisabledAndReenabledStartsOver) {
  World world;
  auto def = StateGraphBuilder("Loop")
                 .State("A").Action<NoteAction>(Note("a", 0)).On("FINISHED", "B")
                 .State("B").Action<NoteAction>(Note("b", -1))
                 .Build();
  auto& graph = GameObject::Create("g").AddComponent<StateGraph>();
  graph.SetGraph(def);
  // One frame covers both states: a finishes on entry, and FINISHED leads on to B in the same
  // frame.
  Runner::RunFrames(world, 1);
  ASSERT_EQ(graph.ActiveStateName(), "B");

  journal.clear();
  // The exit step runs before the state name is cleared, which is why its entry still reads "B".
  graph.SetEnabled(false);
  EXPECT_EQ(graph.ActiveStateName(), "");
  EXPECT_EQ(journal, (std::vector<std::string>{"B.b.exit"})) << "disabling leaves the active state";

  journal.clear();
  graph.SetEnabled(true);
  Runner::RunFrames(world, 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"A.a.enter", "A.a.exit", "B.b.enter"}))
      << "back at the start state, with no second init";
  EXPECT_EQ(graph.ActiveStateName(), "B");
}

TEST_F(StateGraphTest, AGraphSwitchesItselfOffAndCanRunAgain) {
  World world;
  auto def = StateGraphBuilder("Scene")
                 .State("Play").Action<NoteAction>(Note("p", 1)).On("FINISHED", "End")
                 .State("End").Action<EndAction>().Action<NoteAction>(Note("never", -1)).On("FINISHED", "Play")
                 .Build();
  auto& graph = GameObject::Create("g").AddComponent<StateGraph>();
  graph.SetGraph(def);
  // Frame 1 enters Play with a count of 1. Frame 2 brings it to 0, enters End and switches the
  // graph off there. End's own FINISHED leads back to Play, so a graph that carried on could be
  // caught by its state name.
  Runner::RunFrames(world, 2);
  EXPECT_FALSE(graph.enabled());
  EXPECT_FALSE(graph.IsRunning());
  EXPECT_EQ(graph.ActiveStateName(), "");
  Runner::RunFrames(world, 3);
  EXPECT_EQ(graph.ActiveStateName(), "") << "stays off until enabled again";

  graph.SetEnabled(true);
  // Enabling alone doesn't enter a state; the next frame does, and it begins with Play rather than
  // with End, where the graph went off.
  Runner::RunFrames(world, 1);
  EXPECT_EQ(graph.ActiveStateName(), "Play");
}

TEST_F(StateGraphTest, ADisabledGraphDoesNotRunWhenSwitchedOffBeforeItsFirstFrame) {
  World world;
  auto& go = GameObject::Create("chest");
  auto& graph = go.AddComponent<StateGraph>();
  graph.SetGraph(StateGraphBuilder("G").State("A").Action<NoteAction>(Note("a", -1)).Build());
  graph.SetEnabled(false);  // as an interaction does when it is created
  Runner::RunFrames(world, 3);
  // An empty journal also rules out initialisation, which would have left ".a.init".
  EXPECT_TRUE(journal.empty()) << "not even the start state's actions ran";
}

TEST_F(StateGraphTest, LateCallsFromALeftStateAreIgnored) {
  World world;
  StateAction::RegisterType<KeepAction>("KeepAction");
  // Each late call has a transition that would expose it: Dialog goes to After on FINISHED, and
  // Skipped goes to After on "go". Ending up in After would mean that one of the calls got
  // through.
  auto def = StateGraphBuilder("G")
                 .State("Dialog").Action<KeepAction>().On("FINISHED", "After").On("Skip", "Skipped")
                 .State("Skipped").Action<NoteAction>(Note("s", -1)).On("go", "After")
                 .State("After")
                 .Build();
  auto& graph = GameObject::Create("g").AddComponent<StateGraph>();
  graph.SetGraph(def);
  Runner::RunFrames(world, 1);
  // The action object still exists after its state is left; only its calls stop counting. The
  // pointer is not owned and is used here while the graph is alive.
  StateAction* dialog = g_lastEntered;
  ASSERT_NE(dialog, nullptr);
  graph.SendEvent("Skip");
  ASSERT_EQ(graph.ActiveStateName(), "Skipped");
  dialog->Finish();  // the box closes after the skip
  dialog->SendEvent("go");
  EXPECT_EQ(graph.ActiveStateName(), "Skipped");
  EXPECT_FALSE(dialog->IsActive());
}

TEST_F(StateGraphTest, ALoopWithoutWaitsIsStoppedNotHung) {
  World world;
  Log::Capture log;
  // A state without actions counts as finished on entry, so A and B would hand over to each other
  // forever within a single frame.
  auto def = StateGraphBuilder("Spin").State("A").On("FINISHED", "B").State("B").On("FINISHED", "A").Build();
  auto& graph = GameObject::Create("g").AddComponent<StateGraph>();
  graph.SetGraph(def);
  Runner::RunFrames(world, 1);
  EXPECT_FALSE(graph.IsRunning());
  EXPECT_FALSE(graph.enabled());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'Spin' on 'g' changed state"));
  // The two states alternate, so the name in the message depends on whether the limit on changes
  // is odd or even. Moving that limit by one would put 'B' here.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "before entering state 'A'"));
}

TEST_F(StateGraphTest, AThrowingActionIsLoggedAndCountsAsFinished) {
  World world;
  Log::Capture log;
  StateAction::RegisterType<ThrowAction>("ThrowAction");
  // The action throws without reaching a Finish call, so B can only be entered if the exception
  // itself counts as finishing.
  auto def = StateGraphBuilder("G").State("A").Action<ThrowAction>().On("FINISHED", "B").State("B").Build();
  auto& graph = GameObject::Create("g").AddComponent<StateGraph>();
  graph.SetGraph(def);
  Runner::RunFrames(world, 1);
  EXPECT_EQ(graph.ActiveStateName(), "B");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "action 'ThrowAction' threw in OnEnter: boom"));
}

TEST_F(StateGraphTest, VariablesAreTypedAndActionsReadThem) {
  World world;
  Log::Capture log;
  auto def = StateGraphBuilder("Vars")
                 .Variable("inGameArea", false)
                 .Variable("otherActors", ObjectList{})
                 .Variable("eventActor", Handle<GameObject>())
                 .Variable("out", std::string())
                 .Variable("amount", 4.25f)
                 .State("Read")
                 .Action<ReadAction>([](ReadAction& a) {
                   // The graph's 4.25 has to win over the literal 1.5 that the action starts with.
                   a.amount = FloatVar::Named("amount");
                   a.actors = ObjectListVar::Named("otherActors");
                 })
                 .Build();
  auto& graph = GameObject::Create("g").AddComponent<StateGraph>();
  graph.SetGraph(def);
  auto& a = GameObject::Create("a");
  auto& b = GameObject::Create("b");
  // Variables can be written as soon as SetGraph has run. Doing it before the first frame matters
  // here, because the start state reads them on entry.
  EXPECT_TRUE(graph.SetBool("inGameArea", true));
  EXPECT_TRUE(graph.GetBool("inGameArea"));
  EXPECT_TRUE(graph.SetObject("eventActor", &a));
  EXPECT_EQ(graph.GetObject("eventActor"), &a);
  EXPECT_TRUE(graph.SetObjects("otherActors", {&a, &b}));
  // With b gone, one object is left in the list for ReadAction to count in the next frame.
  Destroy(&b);
  world.FlushDestroyed();
  EXPECT_EQ(graph.GetObjects("otherActors"), (std::vector<GameObject*>{&a})) << "destroyed members drop out";

  Runner::RunFrames(world, 1);
  EXPECT_EQ(graph.GetString("out"), std::to_string(4.25f) + "/1");

  // A write has to match the declared type: 3 is not converted to true for a bool variable.
  EXPECT_FALSE(graph.SetInt("inGameArea", 3));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "variable 'inGameArea' is of type bool, not int"));
  // Writing to an undeclared name is refused too; it does not create the variable.
  EXPECT_FALSE(graph.SetObject("eventStarter", &a));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'Vars' on 'g' has no variable 'eventStarter'"));
  EXPECT_TRUE(graph.GetBool("inGameArea")) << "a refused write changes nothing";
}

TEST_F(StateGraphTest, GraphsLoadFromData) {
  World world;
  AssetDatabase db;
  // "otherActors" has no value and starts as an empty list, hence the "/0" in both results. "out"
  // starts without one as well and is filled by ReadAction.
  db.LoadText(R"({"type": "StateGraph", "start": "Wait",
    "variables": [{"name": "turnTime", "type": "float", "value": 2.5},
                  {"name": "otherActors", "type": "objects"},
                  {"name": "out", "type": "string"}],
    "states": [
      {"name": "Wait", "actions": [{"type": "NoteAction", "label": "w", "frames": 1}],
       "transitions": {"FINISHED": "Read"}},
      {"name": "Read", "actions": [{"type": "ReadAction", "amount": {"var": "turnTime"}, "actors": {"var": "otherActors"}}]}
    ],
    "globalTransitions": {"SKIP": "Wait"}})",
              "Intro.json");
  ASSERT_TRUE(db.Errors().empty()) << db.Errors().front();
  auto* asset = db.Get<StateGraphAsset>("Intro");
  ASSERT_NE(asset, nullptr);

  // Two components run their own copies of the actions.
  auto& g1 = GameObject::Create("one").AddComponent<StateGraph>();
  auto& g2 = GameObject::Create("two").AddComponent<StateGraph>();
  g1.SetGraph(asset);
  g2.SetGraph(asset);
  // Set on g2 alone and before the first frame, so g2 reads 1.0 where g1 still reads the 2.5 from
  // the asset.
  g2.SetFloat("turnTime", 1.0f);
  // Frame 1 enters Wait. Frame 2 counts its action from 1 to 0, and Read writes "out" on entry in
  // that same frame.
  Runner::RunFrames(world, 2);
  EXPECT_EQ(g1.ActiveStateName(), "Read");
  EXPECT_EQ(g1.GetString("out"), std::to_string(2.5f) + "/0");
  EXPECT_EQ(g2.GetString("out"), std::to_string(1.0f) + "/0");
  EXPECT_EQ(g1.GetFloat("turnTime"), 2.5f) << "variables belong to each component";
  g1.SendEvent("SKIP");
  EXPECT_EQ(g1.ActiveStateName(), "Wait");
}

TEST_F(StateGraphTest, BadGraphFilesAreReportedWithWhere) {
  struct Case {
    const char* text;
    // Part of the logged message. Several fragments begin in the middle of a quoted path, so the
    // text in front of it can change without breaking the test.
    const char* fragment;
  };
  // Between them the cases cover unknown types, broken references, duplicate names and values of
  // the wrong kind. Wrong values are refused, not converted: 1.5 for an int is an error and isn't
  // rounded.
  const Case cases[] = {
      {R"({"type": "StateGraph", "states": [{"name": "A", "actions": [{"type": "FlyAction"}]}]})",
       "states[0].actions[0].type': no action type named 'FlyAction'"},
      {R"({"type": "StateGraph", "states": [{"name": "A", "actions": [{"type": "NoteAction", "frames": "two"}]}]})",
       "states[0].actions[0].frames': expected a whole number"},
      {R"({"type": "StateGraph", "states": [{"name": "A", "transitions": {"FINISHED": "Nowhere"}}]})",
       "state 'A': event 'FINISHED' leads to 'Nowhere', which does not exist"},
      {R"({"type": "StateGraph", "start": "B", "states": [{"name": "A"}]})", "start state 'B' does not exist"},
      {R"({"type": "StateGraph", "states": [{"name": "A"}, {"name": "A"}]})", "state 'A' is declared twice"},
      {R"({"type": "StateGraph", "variables": [{"name": "v", "type": "vector"}], "states": [{"name": "A"}]})",
       "variables[0].type': expected one of bool"},
      {R"({"type": "StateGraph", "variables": [{"name": "v", "type": "int", "value": 1.5}], "states": [{"name": "A"}]})",
       "variables[0].value': expected a whole number"},
      {R"({"type": "StateGraph", "states": {"A": {}}})", "field 'states': expected a list"},
  };
  for (const auto& c : cases) {
    // The log and the database are new for each case, so an error from an earlier file can't
    // satisfy a later check.
    Log::Capture log;
    AssetDatabase db;
    db.LoadText(c.text, "Bad.json");
    ASSERT_FALSE(db.Errors().empty()) << c.text;
    EXPECT_NE(db.Errors().front().find("Bad.json"), std::string::npos) << db.Errors().front();
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.fragment)) << "wanted: " << c.fragment << "\ngot: " << db.Errors().front();
  }
}

TEST_F(StateGraphTest, ATransitionToNowhereIsDroppedAndTheGraphStillRuns) {
  World world;
  Log::Capture log;
  // Build logs the bad transition and still returns a usable graph. The action finishes at once,
  // but FINISHED now has nowhere to lead, so A stays active.
  auto def = StateGraphBuilder("G").State("A").Action<NoteAction>(Note("a", 0)).On("FINISHED", "Gone").Build();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'G': state 'A': event 'FINISHED' leads to 'Gone'"));
  auto& graph = GameObject::Create("g").AddComponent<StateGraph>();
  graph.SetGraph(def);
  Runner::RunFrames(world, 2);
  EXPECT_EQ(graph.ActiveStateName(), "A");
}

TEST_F(StateGraphTest, ActionFieldsPickTheOwnerOrAnotherObjectAndItsComponents) {
  World world;
  auto& stage = GameObject::Create("Stage");
  // Door lies two levels below Stage, while Timeline is a root object outside it. The paths in the
  // table therefore reach both a descendant of the owner and an object elsewhere.
  auto& door = GameObject::Create("Door", &GameObject::Create("Props", &stage.transform()).transform());
  auto& timeline = GameObject::Create("Timeline");
  timeline.AddComponent<SequencePlayer>();
  stage.AddComponent<SequencePlayer>();
  auto& hero = GameObject::Create("Hero");
  // A field that is absent, or a unit that is null, falls back to the owner, so {} gives
  // "Stage/Stage". A failed pick leaves the other one intact: a missing window gives "-/Stage".
  struct Case {
    const char* fields;
    const char* out;
    const char* error;  // "" when none
  } cases[] = {
      {R"({})", "Stage/Stage", ""},
      {R"({"unit": null, "player": {"path": "Timeline"}})", "Stage/Timeline", ""},
      {R"({"unit": {"path": "Props/Door"}})", "Door/Stage", ""},
      {R"({"unit": {"var": "eventActor"}})", "Hero/Stage", ""},
      {R"({"unit": {"var": "nobody"}})", "-/Stage", "variable 'nobody' holds no object"},
      {R"({"unit": {"path": "Props/Window"}})", "-/Stage", "no object at 'Props/Window'"},
      {R"({"player": {"path": "Props/Door"}})", "Stage/-", "'Door' has no Orv::Engine::SequencePlayer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields);
    Log::Capture log;
    Json action = Json::parse(c.fields);
    // The table lists only the fields under test, so the type is added here.
    action["type"] = "PickAction";
    // "nobody" is declared but not set, so its case meets an empty variable rather than an unknown
    // name.
    Json file = {{"type", "StateGraph"},
                 {"variables", Json::array({Json{{"name", "eventActor"}, {"type", "object"}},
                                            Json{{"name", "nobody"}, {"type", "object"}},
                                            Json{{"name", "out"}, {"type", "string"}}})},
                 {"states", Json::array({Json{{"name", "Pick"}, {"actions", Json::array({action})}}})}};
    AssetDatabase one;
    one.LoadText(file.dump(), "Pick.json");
    ASSERT_TRUE(one.Errors().empty()) << one.Errors().front();
    auto& graph = stage.AddComponent<StateGraph>();
    graph.SetGraph(one.Get<StateGraphAsset>("Pick"));
    // Comes after SetGraph, which brings in the variables, and before the frame in which the start
    // state reads them.
    graph.SetObject("eventActor", &hero);
    Runner::RunFrames(world, 1);
    EXPECT_EQ(graph.GetString("out"), c.out);
    if (*c.error) EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("action 'PickAction': ") + c.error));
    else EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Stage is shared by all cases, so this graph has to go before the next one is added. Flushing
    // here also removes it while the database it was loaded from still exists.
    Destroy(&graph);
    world.FlushDestroyed();
  }
  (void)door;

  AssetDatabase db;
  db.LoadText(R"({"type": "StateGraph", "states": [{"name": "A", "actions": [
    {"type": "PickAction", "unit": "Door"}, {"type": "PickAction", "player": {"path": ""}}]}]})", "Bad.json");
  // One error per action: the first doesn't keep the second from being reported. A plain string is
  // not accepted as a unit, nor an empty path as a reference.
  ASSERT_EQ(db.Errors().size(), 2u);
  EXPECT_NE(db.Errors()[0].find("actions[0].unit"), std::string::npos) << db.Errors()[0];
  EXPECT_NE(db.Errors()[1].find("actions[1].player.path"), std::string::npos) << db.Errors()[1];
}

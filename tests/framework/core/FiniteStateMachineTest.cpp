/*
 * Exercises a state machine whose states report their end through Finish(id), which the machine
 * answers by looking up a transition for that state and id. Probe states write every call into a
 * shared journal, so the tests can compare the exact order of Enter, Exit and Step. States are
 * shared pointers and may outlive the machine, which is why Cleanup and destruction must cut the
 * connection from state to machine. The last tests run a machine inside a component, where frame
 * time drives a WaitState.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runner.h"
#include "framework/core/FiniteStateMachine.h"
#include "framework/core/WaitState.h"

using namespace Orv::Common;
using namespace Orv::Engine;
using Journal = std::vector<std::string>;

namespace {
// A state that writes its calls into a journal and can run extra code when entered.
class Probe : public FiniteStateAction {
 public:
  Probe(std::string stateKey, Journal* journal) : FiniteStateAction(std::move(stateKey)), m_journal(journal) {}
  std::function<void()> onEnter;
  void Enter() override {
    // The journal entry comes before onEnter, so whatever the extra code triggers is recorded
    // after this state's own Enter.
    m_journal->push_back(key + ".Enter");
    if (onEnter) onEnter();
  }
  void Exit() override { m_journal->push_back(key + ".Exit"); }
  void Step() override { m_journal->push_back(key + ".Step"); }

 private:
  Journal* m_journal;
};

// The probes keep a pointer to the journal of this very object, so a Machine must not be copied or
// moved. The journal is declared first and is therefore destroyed last, after the machine and the
// states that write to it.
struct Machine {
  Journal journal;
  FiniteStateMachine fsm;
  std::shared_ptr<Probe> a = std::make_shared<Probe>("A", &journal);
  std::shared_ptr<Probe> b = std::make_shared<Probe>("B", &journal);
  std::shared_ptr<Probe> c = std::make_shared<Probe>("C", &journal);
  Machine() {
    fsm.AddState(a);
    fsm.AddState(b);
    fsm.AddState(c);
  }
};
}  // namespace

TEST(FiniteStateMachine, ExitIdSelectsTheFirstMatchingTransitionOrStops) {
  struct Case {
    const char* name;
    std::vector<FiniteStateTransition> transitions;
    int exitId;
    std::string expectedKey;  // empty: stopped
  };
  const std::vector<Case> cases = {
      {"matching id", {{"A", "B", 0}, {"A", "C", 1}}, 1, "C"},
      {"no transition for the id", {{"A", "B", 0}, {"A", "C", 1}}, 2, ""},
      {"same id twice: first added wins", {{"A", "C", 0}, {"A", "B", 0}}, 0, "C"},
      {"empty to-key", {{"A", "", 0}, {"A", "B", 0}}, 0, ""},
      {"negative ids are ordinary", {{"A", "B", -5}}, -5, "B"},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    Machine m;
    for (const auto& t : tc.transitions) m.fsm.AddTransition(t);
    m.fsm.Begin("A");
    m.a->Finish(tc.exitId);
    EXPECT_EQ(m.fsm.GetKey(), tc.expectedKey);
    EXPECT_EQ(m.fsm.IsFinished(), tc.expectedKey.empty());
    // Index 0 is A.Enter from Begin. A is left in every case, whether the machine moves on or
    // stops.
    EXPECT_EQ(m.journal[1], "A.Exit");
    if (tc.expectedKey.empty()) {
      EXPECT_FALSE(m.fsm.IsCurrentAction("A"));
      m.fsm.Step();
      EXPECT_EQ(m.journal.size(), 2u);  // nothing is current, nothing steps
    } else {
      EXPECT_EQ(m.journal.back(), tc.expectedKey + ".Enter");
    }
  }
}

// Finish is called while Begin is still inside A's Enter. The whole change, A.Exit and then
// B.Enter, runs within that call, so B is already current when Finish returns. Begin must not put
// A back or mark the machine finished afterwards.
TEST(FiniteStateMachine, FinishInsideEnterMovesOnBeforeBeginReturns) {
  Machine m;
  m.fsm.AddTransition(*m.a, *m.b, 0);
  m.a->onEnter = [&] {
    m.a->Finish(0);
    m.journal.push_back(m.fsm.GetKey() + " current after Finish");
  };
  m.fsm.Begin("A");
  EXPECT_EQ(m.journal, (Journal{"A.Enter", "A.Exit", "B.Enter", "B current after Finish"}));
  EXPECT_TRUE(m.fsm.IsCurrentAction("B"));
  EXPECT_FALSE(m.fsm.IsFinished());
}

TEST(FiniteStateMachine, BeginEntersWithoutExitingAndRestartsAStoppedMachine) {
  Machine m;
  m.fsm.Begin("A");
  // Begin replaces the current state without calling its Exit, so A is dropped silently. Only Stop
  // and ChangeState leave a state properly, as the missing A.Exit and C.Exit in the journals show.
  m.fsm.Begin(*m.b);
  EXPECT_EQ(m.journal, (Journal{"A.Enter", "B.Enter"}));

  m.fsm.Stop();
  EXPECT_TRUE(m.fsm.IsFinished());
  // After Stop there is no current state, so C is entered without a further Exit. ChangeState does
  // not reset the finished flag; only the Begin below does.
  m.fsm.ChangeState("C");  // current again, but still counts as finished
  EXPECT_TRUE(m.fsm.IsCurrentAction("C"));
  EXPECT_TRUE(m.fsm.IsFinished());
  m.fsm.Begin("A");
  EXPECT_FALSE(m.fsm.IsFinished());
  EXPECT_EQ(m.journal, (Journal{"A.Enter", "B.Enter", "B.Exit", "C.Enter", "A.Enter"}));
}

TEST(FiniteStateMachine, UnknownKeysThrowAndChangeNothing) {
  Machine m;
  m.fsm.Begin("A");
  EXPECT_THROW(m.fsm.ChangeState("Missing"), std::out_of_range);
  EXPECT_THROW(m.fsm.Begin("Missing"), std::out_of_range);
  EXPECT_THROW(m.fsm.GetState("Missing"), std::out_of_range);
  EXPECT_THROW(m.fsm.AddTransition("Missing", "A", 0), std::out_of_range);
  // The current state was neither exited nor replaced.
  EXPECT_EQ(m.journal, (Journal{"A.Enter"}));
  EXPECT_TRUE(m.fsm.IsCurrentAction("A"));
  // GetState returns the registered object itself, not a copy.
  EXPECT_EQ(&m.fsm.GetState("B"), m.b.get());
}

TEST(FiniteStateMachine, TwoStatesOfOneClassCollideOnTheirKey) {
  FiniteStateMachine fsm;
  auto first = std::make_shared<WaitState>();
  // A WaitState takes its key from its class, whatever its delay, so a second one cannot be added
  // to the same machine.
  auto second = std::make_shared<WaitState>(2.0f);
  fsm.AddState(first);
  EXPECT_THROW(fsm.AddState(second), std::invalid_argument);
  EXPECT_THROW(fsm.AddState("", nullptr, nullptr, nullptr), std::invalid_argument);
  EXPECT_EQ(&fsm.GetState("WaitState"), first.get());
  // The rejected state was not subscribed: its Finish does not reach the machine.
  fsm.Begin("WaitState");
  second->Finish(0);
  EXPECT_TRUE(fsm.IsCurrentAction("WaitState"));
  EXPECT_FALSE(fsm.IsFinished());
}

TEST(FiniteStateMachine, AnyRegisteredStateThatFinishesDrivesTheMachine) {
  Machine m;
  m.fsm.AddTransition("B", "C", 0);
  m.fsm.Begin("A");
  // The transition is looked up by the state that finished, B with id 0 leading to C, but Exit is
  // called on the current state A. B itself gets no call at all.
  m.b->Finish(0);  // B is not current
  EXPECT_EQ(m.journal, (Journal{"A.Enter", "A.Exit", "C.Enter"}));
}

TEST(FiniteStateMachine, AfterCleanupOrDestructionStatesNoLongerReachTheMachine) {
  Machine m;
  m.fsm.AddTransition("A", "B", 0);
  m.fsm.Begin("A");
  // Cleanup disconnects the states but keeps the current one, so the Finish below neither exits A
  // nor enters B.
  m.fsm.Cleanup();
  m.a->Finish(0);
  EXPECT_TRUE(m.fsm.IsCurrentAction("A"));

  Journal journal;
  auto kept = std::make_shared<Probe>("Kept", &journal);
  {
    FiniteStateMachine shortLived;
    shortLived.AddState(kept);
    shortLived.Begin("Kept");
  }
  kept->Finish(0);  // the machine is gone; nothing may be called
  EXPECT_EQ(journal, (Journal{"Kept.Enter"}));
}

TEST(FiniteStateMachine, CallbackStateRunsOnlyTheCallbacksGiven) {
  FiniteStateMachine fsm;
  int updates = 0;
  fsm.AddState("StateIdle", nullptr, [&] { ++updates; }, nullptr);
  fsm.AddState("Other", nullptr, nullptr, nullptr);
  fsm.Begin("StateIdle");
  fsm.Step();
  fsm.Step();
  fsm.ChangeState("Other");
  // This step goes to Other, which has no callbacks. The count stays at 2, and the missing
  // functions are skipped rather than called.
  fsm.Step();
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(fsm.GetKey(), "Other");
}

namespace {
// The owner pattern: a component that steps its machine every frame.
class WaitOwner : public Component {
 public:
  FiniteStateMachine fsm;
  int steps = 0;
  int finishedAtStep = 0;
  WaitOwner() {
    fsm.AddState(std::make_shared<WaitState>(1.0f));
    // The callback captures this, so the component must stay at its address for as long as the
    // machine can call it.
    fsm.AddState("Done", [this] { finishedAtStep = steps; }, nullptr, nullptr);
    fsm.AddTransition("WaitState", "Done", 0);
    fsm.Begin("WaitState");
  }
  void Update() override {
    // Counted before the machine steps, so that finishedAtStep includes the frame in which the
    // wait ends.
    ++steps;
    fsm.Step();
  }
  void OnDestroy() override { fsm.Cleanup(); }
};
}  // namespace

TEST(WaitState, FinishesWhenScaledFrameTimeReachesTheDelay) {
  World world;
  auto& owner = GameObject::Create("owner").AddComponent<WaitOwner>();
  Runner::RunFrames(world, 63);  // 63/64 s
  EXPECT_TRUE(owner.fsm.IsCurrentAction("WaitState"));
  // Frames of 1/64 s add up without rounding error in binary, so the sum reaches exactly 1.0 on
  // frame 64 and not one frame later.
  Runner::RunFrames(world, 1);
  EXPECT_EQ(owner.finishedAtStep, 64);

  auto& paused = GameObject::Create("paused").AddComponent<WaitOwner>();
  world.SetTimeScale(0.0f);
  // 200 frames would be more than 3 s at normal speed. At time scale 0 they add nothing to the
  // wait.
  Runner::RunFrames(world, 200);
  EXPECT_TRUE(paused.fsm.IsCurrentAction("WaitState"));
  EXPECT_DOUBLE_EQ(static_cast<WaitState&>(paused.fsm.GetState("WaitState")).tDelay, 1.0f);
}

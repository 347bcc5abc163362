/*
 * Drives animators frame by frame and checks which state is current, how far its clip has run,
 * which events and hooks fired and which properties its curves set. A controller, built in code or
 * loaded from JSON, is given to an Animator; each frame advances the clip, sends its events as
 * messages to the object's components and then takes a transition that holds. AnimWorld sets up
 * the usual case, with hooks reporting through a file-level journal pointer that has to be set
 * while states change. A frame lasts 1/64 s, so most expected times are exact fractions.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/EngineAssets.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

using namespace Orv::Engine;

namespace {
// Idle loops; the trigger "Attack" plays a one-second attack whose cast event is at 0.5 and which
// returns to idle at its end; the bool "Dead" goes to Death from anywhere.
AnimatorController Battler() {
  AnimatorController c;
  c.name = "Battler";
  c.parameters = {{"Attack", AnimatorParameterType::Trigger}, {"Dead", AnimatorParameterType::Bool},
                  {"Speed", AnimatorParameterType::Float}};
  // Fields in order: name, length in seconds, loop, speed, events, hook names. Event times are
  // fractions of the clip, so 0.5 would be half way whatever the length.
  c.states = {{"Idle", 0.5f, true, 1.0f, {{0.0f, "Step", 0}}, {}},
              {"Attack", 1.0f, false, 1.0f, {{0.5f, "CanimCast", std::string("fire")}, {1.0f, "CanimFinish", {}}}, {"Journal"}},
              {"Death", 1.0f, false, 1.0f, {}, {}}};
  // The last two fields are the exit-time switch and the exit time. Attack to Idle has no
  // condition and waits for normalized time 1.0; the other two have the switch off and go as soon
  // as their condition holds. An empty source state stands for any state.
  c.transitions = {{"Idle", "Attack", {{"Attack", ConditionMode::If, 0.0f}}, false, 1.0f},
                   {"Attack", "Idle", {}, true, 1.0f},
                   {"", "Death", {{"Dead", ConditionMode::If, 0.0f}}, false, 1.0f}};
  return c;
}

// Hooks are made from their registered name, not by the test, so they find the test's vector
// through this pointer.
std::vector<std::string>* g_journal = nullptr;

struct Journal : AnimatorStateHook {
  // Enter and exit use the pointer unchecked, so states with this hook may change only while an
  // AnimWorld is alive.
  void OnStateEnter(Animator&, const AnimatorStateInfo& s, int) override { g_journal->push_back("enter " + s.name); }
  void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { ++updates; }
  void OnStateExit(Animator&, const AnimatorStateInfo& s, int) override {
    g_journal->push_back("exit " + s.name + " after " + std::to_string(updates));
  }
  void OnDisable(Animator&) override {
    if (g_journal) g_journal->push_back("disabled");  // also reached by the world's teardown
  }
  // Counts the updates of this hook object since it was made; the exit line reports the total, not
  // the updates of one visit.
  int updates = 0;
};

// Records the messages that clip events send to the object. The handlers are registered in Awake,
// and castFrame stays -1 until a cast arrives, so a missing cast cannot pass for an early one.
struct Receiver : Component {
  std::vector<std::string> calls;
  int64_t castFrame = -1;
  int steps = 0;
  void Awake() override {
    RegisterMessage("CanimCast", [this](const MessageArg& a) {
      calls.push_back("cast " + std::get<std::string>(a));
      castFrame = Time::frameCount();
    });
    RegisterMessage("CanimFinish", [this] { calls.push_back("finish"); });
    RegisterMessage("Step", [this] { ++steps; });
  }
};

// Members are initialized in the order they stand: the world has to come first, because
// GameObject::Create takes no world and uses the current one. The constructor registers the hook
// type and sets the journal before SetController, which brings in the state that names the hook.
struct AnimWorld {
  World world;
  AnimatorController controller = Battler();
  GameObject& go = GameObject::Create("Hero");
  Receiver& rx = go.AddComponent<Receiver>();
  Animator& anim = go.AddComponent<Animator>();
  std::vector<std::string> journal;
  AnimWorld() {
    AnimatorStateHook::Register<Journal>("Journal");
    g_journal = &journal;
    anim.SetController(&controller);
  }
  // The destructor body runs before the members are destroyed, and the journal goes before the
  // world. Clearing the pointer here keeps the hooks' OnDisable, called by the world's teardown,
  // from writing to a vector that is gone.
  ~AnimWorld() { g_journal = nullptr; }
};
}  // namespace

TEST(Animator, CastEventFiresOnTheFrameItsTimeIsReached) {
  AnimWorld w;
  w.anim.SetTrigger("Attack");
  Runner::RunFrames(w.world, 1);  // Idle -> Attack at the end of frame 1
  ASSERT_EQ(w.anim.GetCurrentAnimatorStateInfo().name, "Attack");
  EXPECT_FALSE(w.anim.GetBool("Attack")) << "the trigger is used up";

  Runner::RunFrames(w.world, 32);  // frames 2..33: 32/64 s of the clip
  EXPECT_EQ(w.rx.castFrame, 33);
  // 32 frames of 1/64 s in a one-second clip make exactly 0.5, which a float holds without
  // rounding, so plain equality is enough.
  EXPECT_EQ(w.anim.GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);
  EXPECT_EQ((std::vector<std::string>{"cast fire"}), w.rx.calls);

  Runner::RunFrames(w.world, 32);  // reaches 1.0: finish, then back to idle
  EXPECT_EQ((std::vector<std::string>{"cast fire", "finish"}), w.rx.calls);
  EXPECT_EQ(w.anim.GetCurrentAnimatorStateInfo().name, "Idle");
  // Attack is entered at the end of frame 1 and left at the end of frame 65, so it is updated in
  // frames 2 to 65, 64 times. Idle names no hook and leaves no line.
  EXPECT_EQ((std::vector<std::string>{"enter Attack", "exit Attack after 64"}), w.journal);
}

TEST(Animator, LoopingEventsFireEveryPassAndTimeScaleZeroStopsNormalAnimators) {
  AnimWorld w;
  // A pass takes 32 frames, so 63 frames end at 63/32, about 1.97, and the next frame lands
  // exactly on 2.0.
  Runner::RunFrames(w.world, 63);  // just short of two passes of a half-second loop
  EXPECT_EQ(w.rx.steps, 2) << "the event at 0 of passes 0 and 1";
  Runner::RunFrames(w.world, 1);
  EXPECT_EQ(w.anim.GetCurrentAnimatorStateInfo().normalizedTime, 2.0f);
  EXPECT_EQ(w.rx.steps, 3) << "the start of pass 2, on the frame that reaches it";
  Runner::RunFrames(w.world, 1);
  EXPECT_EQ(w.rx.steps, 3);

  w.world.SetTimeScale(0.0f);
  Runner::RunFrames(w.world, 64);
  EXPECT_EQ(w.rx.steps, 3);
  w.anim.updateMode = Animator::UpdateMode::UnscaledTime;
  // The clip stood at 65/32 when time stopped. With unscaled time, 32 more frames take it to
  // 97/32, over the start of pass 3 at 96/32, which gives one more Step.
  Runner::RunFrames(w.world, 32);
  EXPECT_EQ(w.rx.steps, 4);
}

TEST(Animator, AnyStateTransitionAndParameterQueries) {
  AnimWorld w;
  EXPECT_TRUE(w.anim.HasParameter("Dead"));
  EXPECT_FALSE(w.anim.HasParameter("dead"));
  w.anim.SetBool("Dead", true);
  Runner::RunFrames(w.world, 3);
  EXPECT_EQ(w.anim.GetCurrentAnimatorStateInfo().name, "Death");
  // The first frame ends with the move to Death and the other two advance it. If the any-state
  // transition fired again while Dead is true, each frame would put the time back to 0.
  EXPECT_EQ(w.anim.GetCurrentAnimatorStateInfo().normalizedTime, 2.0f / 64.0f) << "no re-entry while Dead holds";

  Log::Capture log;
  w.anim.SetBool("Speed", true);  // a float, not a bool
  w.anim.SetInteger("Missing", 1);
  w.anim.SetInteger("Missing", 2);
  // Three wrong calls give two warnings: one for the type mismatch and one for "Missing", which is
  // not reported again the second time. The mismatched call also leaves Speed at its default.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  EXPECT_EQ(w.anim.GetFloat("Speed"), 0.0f);
}

TEST(Animator, SwapAndReEnableStartOverFromTheDefaultState) {
  AnimWorld w;
  w.anim.SetTrigger("Attack");
  Runner::RunFrames(w.world, 2);
  AnimatorController other;
  other.name = "Panel";
  // The trailing values are the float, int and bool defaults, so isShow starts out true and the
  // transition to Show can go without any call from the test.
  other.parameters = {{"isShow", AnimatorParameterType::Bool, 0.0f, 0, true}};
  other.states = {{"Init", 0.0f, false, 1.0f, {}, {}}, {"Show", 0.25f, false, 1.0f, {}, {}}};
  other.transitions = {{"Init", "Show", {{"isShow", ConditionMode::If, 0.0f}}, false, 1.0f}};
  w.anim.SetController(&other);
  EXPECT_FALSE(w.anim.HasParameter("Attack"));
  EXPECT_TRUE(w.anim.GetBool("isShow"));
  EXPECT_EQ(w.anim.GetCurrentAnimatorStateInfo().name, "Init");
  // One frame leaves Init, then 16 frames of 1/64 s cover the whole 0.25 s of Show.
  Runner::RunFrames(w.world, 17);
  EXPECT_EQ(w.anim.GetCurrentAnimatorStateInfo().name, "Show");
  EXPECT_EQ(w.anim.GetCurrentAnimatorStateInfo().normalizedTime, 1.0f);

  // Changing the parameter away from its default first is what lets the check after re-enabling
  // tell a reset from a kept value.
  w.anim.SetBool("isShow", false);
  w.go.SetActive(false);
  EXPECT_FALSE(w.anim.isInitialized());
  EXPECT_EQ(w.anim.GetCurrentAnimatorStateInfo().name, "");
  w.go.SetActive(true);
  EXPECT_TRUE(w.anim.GetBool("isShow")) << "parameters back to their defaults";
  EXPECT_EQ(w.anim.GetCurrentAnimatorStateInfo().name, "Init");
}

TEST(Animator, DisablingTellsTheHooksWithoutRunningTheirExit) {
  AnimWorld w;
  w.anim.SetTrigger("Attack");
  Runner::RunFrames(w.world, 2);
  w.go.SetActive(false);
  // A normal exit would have added "exit Attack after 1", since one frame ran after the one that
  // entered it.
  EXPECT_EQ((std::vector<std::string>{"enter Attack", "disabled"}), w.journal);
}

TEST(Animator, EventWithoutReceiverOrThrowingHandlerIsLoggedAndTheFrameGoesOn) {
  World world;
  AnimatorController c;
  c.name = "C";
  // The clip is exactly one frame long, so a single frame passes both events: the one at 0.5, for
  // which no handler exists, and the one at 1.0, whose handler throws.
  c.states = {{"S", 1.0f / 64.0f, false, 1.0f, {{0.5f, "Nobody", {}}, {1.0f, "Boom", {}}}, {}}};
  auto& go = GameObject::Create("G");
  auto& boom = go.AddComponent<Receiver>();
  boom.RegisterMessage("Boom", [] { throw std::runtime_error("bang"); });
  auto& anim = go.AddComponent<Animator>();
  anim.SetController(&c);
  Log::Capture log;
  Runner::RunFrames(world, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Nobody'"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "bang"));
  // The clip still reaches its end, so neither the missing receiver nor the exception cut the
  // animator's step short.
  EXPECT_EQ(anim.GetCurrentAnimatorStateInfo().normalizedTime, 1.0f);
}

TEST(Animator, ControllerLoadsFromDataAndBadReferencesAreReported) {
  RegisterEngineAssetTypes();
  AssetDatabase db;
  Log::Capture log;
  // The object gives no name, so the controller is looked up below as "Panel", after the file name
  // without its extension. The transition to "Gone" names no listed state; it is reported, but the
  // controller is still loaded.
  db.LoadText(R"({"type": "AnimatorController",
    "parameters": [{"name": "isShow", "type": 2}],
    "states": [{"name": "Init", "length": 0},
               {"name": "Show", "length": 0.5, "events": [{"time": 1, "function": "OnShown", "int": 3}]}],
    "transitions": [{"from": "Init", "to": "Show", "conditions": [{"parameter": "isShow", "mode": 0}]},
                    {"from": "Show", "to": "Gone"}]})",
              "Panel.json");
  const auto* c = db.Get<AnimatorController>("Panel");
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->states.size(), 2u);
  // The event's "int" field becomes its message argument, as an integer.
  EXPECT_EQ(c->states[1].events[0].arg, MessageArg(3));
  EXPECT_EQ(c->transitions[0].conditions[0].mode, ConditionMode::If);
  ASSERT_EQ(db.Errors().size(), 1u);
  EXPECT_NE(db.Errors()[0].find("unknown state 'Gone'"), std::string::npos) << db.Errors()[0];
  EXPECT_EQ(AnimatorController().Validate().size(), 1u) << "no states";
}

// Numbers that would convert out of range or make a clip pass thousands of times a frame are
// reported with the controller and state, and made sound, when the controller loads.
TEST(Animator, UnsoundNumbersAreReportedAndMadeSoundAtLoad) {
  RegisterEngineAssetTypes();
  AssetDatabase db;
  Log::Capture log;
  db.LoadText(R"({"type": "AnimatorController", "parameters": [{"name": "n", "type": 1}],
    "states": [{"name": "Tiny", "length": 1e-30, "loop": true, "events": [{"time": 0.5, "function": "Step"}]},
               {"name": "Short", "length": 1e-7, "speed": 1e30}],
    "transitions": [{"from": "Tiny", "to": "Short", "conditions": [{"parameter": "n", "mode": 4, "threshold": 1e20}]},
                    {"from": "Short", "to": "Tiny", "conditions": [{"parameter": "n", "mode": 7}]}]})",
              "Unsound.json");
  const auto* c = db.Get<AnimatorController>("Unsound");
  ASSERT_NE(c, nullptr);
  // The threshold is reported as the float nearest to 1e20, written out in full, which is why the
  // digits differ from the 1e20 in the text.
  for (const char* said : {"state 'Tiny' is shorter than", "state 'Short' is shorter than",
                           "state 'Short' plays faster than 1000 times", "against 100000002004087734272.000000, beyond the range of an int",
                           "with the unknown mode 7"}) {
    bool found = std::any_of(db.Errors().begin(), db.Errors().end(),
                             [&](const std::string& e) { return e.find(said) != std::string::npos; });
    EXPECT_TRUE(found) << said;
  }
  EXPECT_EQ(c->states[0].length, AnimatorController::kMinClipLength);
  EXPECT_EQ(c->states[1].speed, AnimatorController::kMaxSpeed);
  // The threshold is cut to 2^31. That is one past the largest int, so it still lies above any
  // value an int parameter can have; 2147483647 itself has no exact float.
  EXPECT_EQ(c->transitions[0].conditions[0].threshold, 2147483648.0f);
  EXPECT_TRUE(c->Validate().size() == 1u) << "only the unknown mode is left, which never holds";

  World world;
  auto& go = GameObject::Create("Hero");
  auto& rx = go.AddComponent<Receiver>();
  go.AddComponent<Animator>().SetController(c);
  Runner::RunFrames(world, 2);
  // Two frames of 16 passes give 32 steps, with the event in the middle of each pass. The count
  // also shows that the state stays Tiny, as neither frame's end brings a transition.
  EXPECT_EQ(rx.steps, 32) << "a clip of 1/1024 s passes 16 times in a frame of 1/64 s";
}

// Controllers built in code skip the load's checks: a clip far too short still costs at most
// the last passes of a frame, and a huge threshold compares without converting out of range.
TEST(Animator, AFrameBoundsTheEventPassesOfAnyClip) {
  World world;
  AnimatorController c;
  c.name = "Code";
  c.parameters = {{"n", AnimatorParameterType::Int}};
  // At 1e-7 s a pass, one frame of 1/64 s would hold about 156,250 passes, each with an event.
  c.states = {{"Blur", 1e-7f, true, 1.0f, {{0.5f, "Step", {}}}, {}}, {"Never", 1.0f, false, 1.0f, {}, {}}};
  // The parameter n stays 0 and cannot equal 1e20, so Blur plays in all three frames.
  c.transitions = {{"Blur", "Never", {{"n", ConditionMode::Equals, 1e20f}}, false, 1.0f}};
  auto& go = GameObject::Create("Hero");
  auto& rx = go.AddComponent<Receiver>();
  auto& anim = go.AddComponent<Animator>();
  anim.SetController(&c);
  Log::Capture log;
  Runner::RunFrames(world, 3);
  // The last of the passes may be under way, its event still to come.
  EXPECT_LE(rx.steps, 3 * Animator::kMaxEventPassesPerFrame);
  // In each frame the last counted pass may stop short of its event at 0.5, so a frame can give
  // one step fewer than the limit.
  EXPECT_GE(rx.steps, 3 * (Animator::kMaxEventPassesPerFrame - 1));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "told once";
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "state 'Blur' of 'Code' loops more than 64 times in a frame"));
  EXPECT_EQ(anim.GetCurrentAnimatorStateInfo().name, "Blur");
}

// A panel's show clip fades its group in, grows it, fills a bar, tints a label and slides the
// panel, from data; the values go straight between keys and hold after the last.
TEST(Animator, CurvesDriveInterfacePropertiesWhileTheirStatePlays) {
  RegisterEngineAssetTypes();
  AssetDatabase db;
  // Key times are fractions of the clip. A curve without a path drives the animator's own object,
  // while "Bar" and "Bar/Text" name children by their place in the hierarchy, so the objects
  // created below need these names and parents.
  db.LoadText(R"({"type": "AnimatorController",
    "states": [{"name": "Show", "length": 0.5, "curves": [
      {"property": "alpha", "keys": [{"time": 0, "value": [0]}, {"time": 1, "value": [1]}]},
      {"property": "scale", "keys": [{"time": 0, "value": [0.5]}, {"time": 0.5, "value": [1]}]},
      {"property": "position", "keys": [{"time": 0, "value": [-100, 0]}, {"time": 1, "value": [0, 20]}]},
      {"path": "Bar", "property": "fill", "keys": [{"time": 0, "value": [0]}, {"time": 1, "value": [1]}]},
      {"path": "Bar/Text", "property": "color", "keys": [{"time": 0, "value": [1, 0, 0, 1]}, {"time": 1, "value": [0, 0, 1, 1]}]}]}]})",
              "Panel.json");
  ASSERT_TRUE(db.Errors().empty()) << db.Errors().front();
  World world;
  auto& panel = GameObject::Create("Panel");
  panel.AddComponent<RectTransform>();
  auto& group = panel.AddComponent<CanvasGroup>();
  auto& bar = GameObject::Create("Bar", &panel.transform());
  auto& fill = bar.AddComponent<Image>();
  auto& text = GameObject::Create("Text", &bar.transform()).AddComponent<Label>();
  auto& animator = panel.AddComponent<Animator>();
  animator.SetController(db.Get<AnimatorController>("Panel"));
  Runner::RunFrames(world, 8);  // an eighth of a second: a quarter of the clip
  ASSERT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.25f);
  EXPECT_FLOAT_EQ(group.alpha, 0.25f);
  // The scale reaches 1 at time 0.5, so at 0.25 it is half way from 0.5 to 1, which is 0.75. The
  // single value is applied to all three axes.
  EXPECT_EQ(panel.transform().localScale(), Vector3(0.75f));
  // A quarter of the way from (-100, 0) to (0, 20) is (-75, 5).
  EXPECT_EQ(panel.GetComponent<RectTransform>()->anchoredPosition(), Vector2(-75.0f, 5.0f));
  EXPECT_FLOAT_EQ(fill.fillAmount(), 0.25f);
  EXPECT_EQ(text.color, Vector4(0.75f, 0.0f, 0.25f, 1.0f));
  Runner::RunFrames(world, 8);
  EXPECT_FLOAT_EQ(group.alpha, 0.5f);
  EXPECT_EQ(panel.transform().localScale(), Vector3(1.0f)) << "held after its last key";
  // This makes 36 frames in all, four more than the clip's 32, so the values are read after its
  // end.
  Runner::RunFrames(world, 20);
  EXPECT_FLOAT_EQ(group.alpha, 1.0f) << "a clip that does not loop holds its end";
}

TEST(Animator, CurvesOfUnknownPropertiesOrKeysOutOfOrderAreReported) {
  RegisterEngineAssetTypes();
  AssetDatabase db;
  Log::Capture log;
  db.LoadText(R"({"type": "AnimatorController", "states": [{"name": "Show", "curves": [
      {"property": "glow", "keys": []},
      {"property": "alpha", "keys": [{"time": 1, "value": [1]}, {"time": 0, "value": [0]}]}]}]})",
              "Bad.json");
  // One error comes from each curve: "glow" is refused for its name even without keys, and the
  // alpha keys step back from time 1 to 0. The state's missing length is not reported.
  ASSERT_EQ(db.Errors().size(), 2u);
  EXPECT_NE(db.Errors()[0].find("unknown property 'glow'"), std::string::npos) << db.Errors()[0];
  EXPECT_NE(db.Errors()[1].find("not in time order"), std::string::npos) << db.Errors()[1];
}

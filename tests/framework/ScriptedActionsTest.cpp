/*
 * Runs the timer, screen fade and set-text actions inside real state graphs, and the ScreenFader
 * on its own, stepping a world by fixed frames of 1/64 s. The Timer and Fader fixtures do the
 * setup and return once their objects are running, so tests can count frames from there. Results
 * are read from label texts, the headless audio log, the animator's state and the graph's active
 * state. One test builds its graph from JSON, which needs the framework types registered first.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Graphic.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/script/StateGraph.h"
#include "framework/FrameworkTypes.h"
#include "framework/scenes/ScreenFadeAction.h"
#include "framework/scenes/ScreenFader.h"
#include "framework/services/SetTextAction.h"
#include "framework/services/TimerAction.h"
#include "tests/support/engine/animation/FaderController.h"

using namespace Orv::Engine;
using namespace Orv::Common;
using Orv::Testing::FaderController;

namespace {
// A graph whose Count state runs a TimerAction and moves to End on DONE. The world is the first
// member, so it exists before the initialisers below create objects and is destroyed after the
// other members.
struct Timer {
  World world;
  GameObject& owner = GameObject::Create("Event");
  Label& label = GameObject::Create("Text").AddComponent<Label>();
  AudioSource& source = owner.AddComponent<AudioSource>();
  AudioClip tick;
  StateGraph* graph = nullptr;
  TimerAction* action = nullptr;

  // Returns as soon as Count is active, at most 4 frames in. The start value is already on the
  // label by then, but no time has been counted, so the first Step in a test is the timer's first
  // frame.
  Timer(float start, float end, TimerDisplayType type) {
    tick.name = "Tick";
    tick.length = 0.1f;
    auto def = StateGraphBuilder("Timer")
                   .Variable("text", Handle<GameObject>(&label.gameObject()))
                   .State("Count")
                   .Action<TimerAction>([&](TimerAction& a) {
                     a.startTime = start;
                     a.endTime = end;
                     a.timerDisplayType = type;
                     // Looked up by name among the graph's variables, so it must match the
                     // variable declared above, which holds the label's object.
                     a.timerText = ObjectVar::Named("text");
                     a.timerEndEvent = "DONE";
                     a.timerClip.Bind(&tick);
                   })
                   .On("DONE", "End")
                   .State("End")
                   .Build();
    graph = &owner.AddComponent<StateGraph>();
    graph->SetGraph(def);
    EXPECT_TRUE(Runner::RunUntil(world, [&] { return graph->ActiveStateName() == "Count"; }, 4));
  }
  // Counts matching lines in the headless audio log. The text is made of the owner's name and the
  // clip's name, so renaming either in this fixture would make the count 0.
  int Ticks() const {
    int n = 0;
    for (const auto& c : AudioSystem::Current().Headless()->Calls()) n += c == "oneshot Event Tick";
    return n;
  }
};
}  // namespace

// Frame counts are exact: 1 + 638 + 1 = 640 frames of 1/64 s make 10 s. The first frame leaves
// about 9.98, which shows as 9 because whole seconds are cut, not rounded. Ticks fall on frame 1
// and then every 64 frames, the tenth on frame 577; an eleventh would need frame 641.
TEST(TimerAction, CountsDownShowsWholeSecondsTicksAndEndsOnTheFrameItReachesTheEnd) {
  Timer t(10.0f, 0.0f, TimerDisplayType::flat);
  EXPECT_EQ(t.label.text, "10");
  t.world.Step(Runner::kFrame);
  EXPECT_EQ(t.label.text, "9") << "drops as soon as the timer is below 10";
  EXPECT_EQ(t.Ticks(), 1) << "a tick on the first frame";
  Runner::RunFrames(t.world, 638);  // 639/64 s counted
  EXPECT_EQ(t.graph->ActiveStateName(), "Count");
  t.world.Step(Runner::kFrame);     // 640/64 s = 10 s: the timer reaches 0
  EXPECT_EQ(t.graph->ActiveStateName(), "End");
  EXPECT_EQ(t.label.text, "0");
  EXPECT_EQ(t.Ticks(), 10) << "then once a second";
}

// The end is already reached at the start, so one frame is enough to raise DONE. Entering the
// state still shows the start value, and the one-decimal format leaves out a zero decimal.
TEST(TimerAction, EqualBoundsCountUpAndEndAtOnce) {
  Timer t(3.0f, 3.0f, TimerDisplayType::one);
  EXPECT_EQ(t.label.text, "3");
  t.world.Step(Runner::kFrame);
  EXPECT_EQ(t.graph->ActiveStateName(), "End");
}

// The flat type drops the fraction, and -0.5 gives 0, not -1. The others round to one or two
// decimals and then drop trailing zeros and a leading zero: 9.96 becomes 10.0 and shows as 10,
// while 0.04 becomes 0.0 and leaves an empty text. A minus sign is kept, as in -.5.
TEST(TimerAction, NumberPatterns) {
  struct Case {
    float value;
    TimerDisplayType type;
    const char* text;
  } cases[] = {
      {9.99f, TimerDisplayType::flat, "9"},  {-0.5f, TimerDisplayType::flat, "0"},
      {0.0f, TimerDisplayType::one, ""},     {0.5f, TimerDisplayType::one, ".5"},
      {1.25f, TimerDisplayType::one, "1.3"}, {2.0f, TimerDisplayType::one, "2"},
      {9.96f, TimerDisplayType::one, "10"},  {0.04f, TimerDisplayType::one, ""},
      {0.05f, TimerDisplayType::two, ".05"}, {1.5f, TimerDisplayType::two, "1.5"},
      {12.345f, TimerDisplayType::two, "12.35"}, {-0.5f, TimerDisplayType::one, "-.5"},
  };
  for (const auto& c : cases) EXPECT_EQ(TimerAction::Format(c.value, c.type), c.text) << c.value;
}

namespace {
// A fader object with its animator and a child image, assembled while inactive so that the
// ScreenFader starts with everything in place. The image is switched off as well, which lets a
// test see that the fader turns it on.
struct Fader {
  World world;
  AnimatorController controller = FaderController();
  GameObject& object = GameObject::Create("Fader");
  GameObject& image = GameObject::Create("Image", &object.transform());
  Animator* anim = nullptr;
  ScreenFader* fader = nullptr;
  Fader() {
    object.SetActive(false);
    image.SetActive(false);
    anim = &object.AddComponent<Animator>();
    anim->SetController(&controller);
    fader = &object.AddComponent<ScreenFader>();
    fader->image = &image.AddComponent<Image>();
    object.SetActive(true);
    world.Step(Runner::kFrame);
  }
  std::string State() const { return anim->GetCurrentAnimatorStateInfo(0).name; }
};
}  // namespace

// The fixture never sets the fader's animator, so the fader must have found the one on its own
// object. It rests in Normal at first, so the first FadeIn has to be ignored and FadeOut alone
// takes effect.
TEST(ScreenFader, FadesOnlyFromTheOtherRestingState) {
  Fader f;
  EXPECT_TRUE(f.image.activeSelf());
  EXPECT_EQ(f.fader->animator.Get(), f.anim);
  // A trigger set while resting in the target state would linger and undo the next fade.
  f.fader->FadeIn();
  f.fader->FadeOut();
  Runner::RunFrames(f.world, 3);
  EXPECT_EQ(f.State(), "Dark");
  // The same check from the dark side: this call must leave no trigger behind, or the picture
  // would go dark again after the fade in.
  f.fader->FadeOut();
  f.fader->FadeIn();
  Runner::RunFrames(f.world, 3);
  EXPECT_EQ(f.State(), "Normal");
}

// The capture has to exist before the call, since it is what the error is looked up in.
TEST(ScreenFader, WithoutAnAnimatorAFadeIsReported) {
  World world;
  auto& fader = GameObject::Create("Fader").AddComponent<ScreenFader>();
  Log::Capture log;
  fader.FadeOut();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "has no animator"));
}

// Dim is left through FINISHED within the 4 frames allowed, without waiting for the picture to be
// dark. The fade action is given just a direction; the graph does not name the fader it works on.
TEST(ScriptedActions, FadeFinishesAtOnceAndTextIsSetOnEntry) {
  Fader f;
  auto& label = GameObject::Create("Caption").AddComponent<Label>();
  auto def = StateGraphBuilder("Scene")
                 .Variable("caption", Handle<GameObject>(&label.gameObject()))
                 .State("Dim")
                 .Action<ScreenFadeAction>([](ScreenFadeAction& a) { a.fadeIn = false; })
                 .On("FINISHED", "Talk")
                 .State("Talk")
                 .Action<SetTextAction>([](SetTextAction& a) {
                   a.textUI = ObjectVar::Named("caption");
                   a.textValue = std::string("The well is dry.");
                 })
                 .Build();
  auto& graph = GameObject::Create("Event").AddComponent<StateGraph>();
  graph.SetGraph(def);
  EXPECT_TRUE(Runner::RunUntil(f.world, [&] { return graph.ActiveStateName() == "Talk"; }, 4));
  EXPECT_EQ(label.text, "The well is dry.");
  // The graph has moved on by itself, so the fader gets these frames to settle in Dark.
  Runner::RunFrames(f.world, 3);
  EXPECT_EQ(graph.ActiveStateName(), "Talk") << "setting a text does not finish the state";
  EXPECT_EQ(f.State(), "Dark");
}

// Registration comes before reading, because the file refers to actions by their type names.
// Problems found while reading are collected in errors.
TEST(ScriptedActions, GraphFilesReachTheActionsByName) {
  Orv::Common::RegisterFrameworkTypes();
  for (const char* name : {"TimerAction", "SetTextAction", "ScreenFadeAction"})
    EXPECT_TRUE(StateAction::HasType(name)) << name;
  World world;
  StateGraphAsset asset;
  std::vector<std::string> errors;
  Json file = Json::parse(R"({"start": "Wait", "states": [{"name": "Wait", "actions": [
      {"type": "TimerAction", "startTime": 2, "endTime": 0, "timerDisplayType": 1, "timerEndEvent": "GO"}],
      "transitions": {"GO": "Done"}}, {"name": "Done"}]})");
  JsonReader r(file, "", errors);
  asset.Read(r);
  EXPECT_TRUE(errors.empty());
  // This timer has no text, clip or audio source, so it must count without them. From 2 to 0 takes
  // 64 * 2 = 128 frames, and 4 more are allowed for entering and leaving the state.
  auto& graph = GameObject::Create("Event").AddComponent<StateGraph>();
  graph.SetGraph(&asset);
  EXPECT_TRUE(Runner::RunUntil(world, [&] { return graph.ActiveStateName() == "Done"; }, 64 * 2 + 4));
}

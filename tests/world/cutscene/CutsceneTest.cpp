/*
 * Runs cutscenes as the game would: a state graph read from JSON drives dialogue lines, banners,
 * sequences and teleports, while the tests press buttons and let frames pass. CutsceneWorld sets
 * up the box, question, toolbox, banner and data, and its Run adds the graph to the cutscene
 * object. Actions report completion with the event FINISHED, which the graph's transitions turn
 * into the next state. Skipping comes from outside as "SKIP" or "Skip", caught by global
 * transitions. What the graph needs, such as its variables, must be set between Run and the first
 * Frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineAssets.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/physics/NavMeshAgent.h"
#include "engine/script/SequencePlayer.h"
#include "engine/script/StateGraph.h"
#include "framework/game/GameToolbox.h"
#include "framework/menus/ModalPanelUI.h"
#include "tests/support/world/DialogFixture.h"
#include "world/cutscene/CutsceneActions.h"
#include "world/cutscene/CutsceneSkip.h"
#include "world/cutscene/CutsceneTypes.h"
#include "world/cutscene/NotificationTitleUI.h"
#include "world/cutscene/SkipCutsceneHandler.h"
#include "world/WorldTypes.h"

using namespace Orv::Cutscene;
using namespace Orv::Engine;
using Orv::Common::GameToolbox;
using Orv::Common::ModalPanelUI;
using Orv::Common::OrvInputAction;
using Orv::Engine::Runner::RunSeconds;
using Orv::Testing::DialogWorld;

namespace {

// The banner's animator graph: "Idle", then "Notification" or "Title" by trigger.
AnimatorController BannerGraph() {
  AnimatorController c;
  c.name = "Banner";
  // The names come from the banner's own constants, because a trigger set under another name would
  // move nothing.
  c.parameters = {{NotificationTitleUI::kNotificationPlay, AnimatorParameterType::Trigger},
                  {NotificationTitleUI::kTitlePlay, AnimatorParameterType::Trigger}};
  c.states = {{"Idle", 1.0f, true, 1.0f, {}, {}}, {"Notification", 1.0f, true, 1.0f, {}, {}},
              {"Title", 1.0f, true, 1.0f, {}, {}}};
  // Both ways lead out of "Idle" and none leads back, so the state reached shows which trigger was
  // fired.
  c.transitions = {{"Idle", "Notification", {{NotificationTitleUI::kNotificationPlay, ConditionMode::If, 0.0f}}, false, 1.0f},
                   {"Idle", "Title", {{NotificationTitleUI::kTitlePlay, ConditionMode::If, 0.0f}}, false, 1.0f}};
  return c;
}

// A dialogue box world with the question dialog, a toolbox for the pause, the title banner,
// the cutscene's data and a cutscene object ("Cutscene") whose graph is switched off until a
// test gives it one.
struct CutsceneWorld : DialogWorld {
  // The base class is built before these members, so the world exists by the time they create
  // objects in it.
  ModalPanelUI& question = Dialog();
  GameToolbox& toolbox = Element("Toolbox").AddComponent<GameToolbox>();
  AnimatorController bannerGraph = BannerGraph();
  NotificationTitleUI* banner = nullptr;
  AssetDatabase db;
  GameObject& cutscene = GameObject::Create("Cutscene");
  StateGraph* graph = nullptr;

  CutsceneWorld() {
    UsePad();
    // Registration has to come before the first LoadText, since documents are built from the name
    // in their "type" field.
    Orv::Common::RegisterFrameworkTypes();
    RegisterEngineAssetTypes();
    RegisterCutsceneTypes();
    auto& root = Element("Banner");
    auto& bannerObject = Element("Card", &root);
    auto& animator = bannerObject.AddComponent<Animator>();
    animator.SetController(&bannerGraph);
    // The component sits on the outer object and the animator on the card inside it, so hiding the
    // card does not switch off the banner itself.
    banner = &root.AddComponent<NotificationTitleUI>();
    banner->animator = animator;
    banner->titleText = Add<Label>("Title", &bannerObject);
    banner->subtitleText = Add<Label>("Subtitle", &bannerObject);
    banner->notificationText = Add<Label>("Notification", &bannerObject);
    bannerObject.SetActive(false);
    db.LoadText(R"({"type": "Dialog", "name": "Intro", "dialogLines": [
        {"actor": {"defaultValue": "Mira"}, "message": {"defaultValue": "Hello"}},
        {"message": {"defaultValue": "The gate is open."}}]})",
                "Intro.json");
    // There is one voice entry and its only line is null: index 0 is valid but silent, and index 1
    // is past the end.
    db.LoadText(R"({"type": "DialogVoice", "name": "IntroVoice", "dialogVoices": [{"lines": [null]}]})",
                "IntroVoice.json");
    // A mistake in the shared data is reported here, before it can look like a failure of the test
    // itself.
    EXPECT_TRUE(db.Errors().empty()) << db.Errors().front();
  }

  // Gives the cutscene object a graph read from `json` (a StateGraph document) and runs it.
  StateGraph& Run(const std::string& json) {
    db.LoadText(json, "Scene.json");
    // References are resolved once the scene is loaded, so that names inside it, such as the
    // dialog "Intro", can lead to the assets loaded earlier.
    db.ResolveReferences();
    EXPECT_TRUE(db.Errors().empty()) << db.Errors().front();
    graph = &cutscene.AddComponent<StateGraph>();
    graph->SetGraph(db.Get<StateGraphAsset>("Scene"));
    // The first state is entered in a later frame, not here, which leaves the caller time to set
    // variables.
    return *graph;
  }
  // The press is handled in the frame that follows it.
  void Cancel() {
    script.Press(OrvInputAction::UICANCEL);
    Frame();
  }
  // Picks answer `index` of the open question (0 yes, 1 no).
  void Answer(int index) {
    // Moves the selection and lets a frame pass before submitting, so that the chosen answer is
    // the one confirmed.
    question.menu->SelectIndex(index);
    Frame();
    Submit();
  }
  // Gives "" before Run has been called, so a check fails readably instead of following a null
  // pointer.
  std::string State() const { return graph ? graph->ActiveStateName() : ""; }
};

// One line and then "Done", with both spellings of the skip event leading to the end action from
// whatever state is active.
constexpr const char* kLineGraph = R"({"type": "StateGraph", "name": "Scene",
  "states": [
    {"name": "Talk", "actions": [{"type": "DialogCutsceneAction", "dialog": "Intro", "index": 0}],
     "transitions": {"FINISHED": "Done"}},
    {"name": "Done"},
    {"name": "Skip", "actions": [{"type": "EndCutsceneAction"}]}],
  "globalTransitions": {"SKIP": "Skip", "Skip": "Skip"}})";

}  // namespace

TEST(Cutscene, AGraphFromDataTalksShowsATitlePlaysASequenceAndEnds) {
  CutsceneWorld w;
  auto& timeline = GameObject::Create("Timeline");
  auto& player = timeline.AddComponent<SequencePlayer>();
  // The two tracks differ in type so that the log can be checked for each of them by name.
  w.db.LoadText(R"({"type": "Sequence", "name": "Opening", "duration": 5,
    "tracks": [{"name": "Mira", "sourceType": "AnimationTrack"}, {"name": "Cam", "sourceType": "CameraTrack"}]})",
                "Opening.json");
  player.sequence = w.db.Get<SequenceAsset>("Opening");
  auto& mira = GameObject::Create("Mira");
  StateGraph& graph = w.Run(R"({"type": "StateGraph", "name": "Scene",
    "variables": [{"name": "eventActor", "type": "object"}],
    "states": [
      {"name": "Talk", "actions": [{"type": "DialogCutsceneAction", "dialog": "Intro", "index": 0,
                                    "actor": {"var": "eventActor"}, "dialogVoice": "IntroVoice"}],
       "transitions": {"FINISHED": "Title"}},
      {"name": "Title", "actions": [{"type": "NotificationTitleUIAction", "title": {"defaultValue": "Chapter 1"},
                                     "subtitle": {"defaultValue": "The Gate"}}],
       "transitions": {"FINISHED": "Play"}},
      {"name": "Play", "actions": [{"type": "SequenceBindAction", "targetObject": {"path": "Timeline"}},
                                   {"type": "PlaySequenceAction", "sequencePlayer": {"path": "Timeline"}}]},
      {"name": "Skip", "actions": [{"type": "EndCutsceneAction"}]}],
    "globalTransitions": {"SKIP": "Skip"}})");
  // Set before the first frame, because the "Talk" action reads the variable as its state is
  // entered.
  graph.SetObject("eventActor", &mira);
  // Capturing starts after the setup, so the error count at the end covers the cutscene alone.
  Log::Capture log;
  w.Frame();
  EXPECT_EQ("Talk", w.State());
  EXPECT_TRUE(w.box.isEnabled);
  EXPECT_EQ("Mira", w.nameText.text);
  EXPECT_EQ(&mira.transform(), w.box.actor.Get()) << "the box follows the speaker";

  w.FramesUntilTyped();
  w.Submit();
  EXPECT_EQ("Talk", w.State()) << "the action waits for the box's close, 0.1 s later";
  RunSeconds(w.world, 0.1f);
  // Two states are passed in one go: the closed box finishes "Talk", and "Title" finishes on entry
  // while its banner stays up.
  EXPECT_EQ("Play", w.State()) << "the title finishes at once";
  EXPECT_EQ("Chapter 1", w.banner->titleText->text);
  EXPECT_EQ("The Gate", w.banner->subtitleText->text);
  EXPECT_TRUE(w.banner->animator->gameObject().activeSelf());
  // The trigger was set when the title was shown; the animator takes the transition in the next
  // frame.
  w.Frame();
  EXPECT_EQ("Title", w.banner->animator->GetCurrentAnimatorStateInfo().name);

  EXPECT_TRUE(player.isPlaying());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "AnimationTrack"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "CameraTrack"));
  // The sequence lasts 5 seconds, so 6 go well past its end.
  RunSeconds(w.world, 6.0f);
  EXPECT_EQ("Play", w.State()) << "the sequence's state is left only by an event, even after it ends";

  graph.SendEvent("SKIP");
  // The event is handled inside SendEvent, so no frame is needed before looking.
  EXPECT_FALSE(graph.enabled()) << "the end action switches the graph off";
  EXPECT_EQ(0, log.Count(LogLevel::Error));
}

TEST(Cutscene, ADialogueLineThatCannotBeShownAsWrittenIsLoggedAndTheCutsceneGoesOn) {
  struct Case {
    // The fields that differ, spliced into the action's JSON below.
    const char* action;
    bool shown;            // a line is up and the action waits for its close
    const char* name;      // the speaker's name shown
    bool followed;         // the box follows a speaker
    const char* error;     // "" when none
  } cases[] = {
      {R"("index": 1, "isNotification": true)", true, "", false, ""},
      {R"("index": 0, "showActor": false)", true, "Mira", false, ""},
      {R"("index": 2)", false, "", false, "line 2 is past the 2 lines of 'Intro'"},
      {R"("index": -1)", false, "", false, "line -1 is past"},
      {R"("index": 1, "dialogVoice": "IntroVoice")", true, "", true, "voice 1 is past the entries of 'IntroVoice'"},
      {R"("index": 0, "actor": {"var": "eventActor"})", true, "Mira", false, "variable 'eventActor' holds no object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    // Each case gets a new world, so no line, log entry or graph state carries over.
    CutsceneWorld w;
    auto& gone = GameObject::Create("Gone");
    w.Run(std::string(R"({"type": "StateGraph", "name": "Scene", "variables": [{"name": "eventActor", "type": "object"}],
      "states": [{"name": "Talk", "actions": [{"type": "DialogCutsceneAction", "dialog": "Intro", )") +
          c.action + R"(}], "transitions": {"FINISHED": "Done"}}, {"name": "Done"}]})")
        .SetObject("eventActor", &gone);
    // Destroyed after the variable is set but before the first frame, so the last case meets a
    // variable whose object is gone. The other cases do not read it.
    Destroy(&gone);
    Log::Capture log;
    w.Frame();
    EXPECT_EQ(c.shown, w.box.isEnabled);
    // A line that cannot be found finishes its action at once, so the same frame already reaches
    // "Done" and the cutscene does not hang.
    EXPECT_EQ(c.shown ? "Talk" : "Done", w.State());
    // The first character is tested: it is zero for "", which means that no error at all may be
    // logged.
    if (*c.error) EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
    else EXPECT_EQ(0, log.Count(LogLevel::Error));
    // With no line up there is nothing to type out or close.
    if (!c.shown) continue;
    EXPECT_EQ(c.name, w.nameText.text);
    // Without an actor field the box still follows an object, unless the line is a notification or
    // hides its actor. A variable whose object is gone leaves it following none.
    EXPECT_EQ(c.followed, w.box.actor.Get() != nullptr);
    w.FramesUntilTyped();
    w.Submit();
    RunSeconds(w.world, 0.1f);
    // The lines that were shown, even those with an error logged, finish normally once closed.
    EXPECT_EQ("Done", w.State());
  }
}

TEST(Cutscene, TheCancelButtonPausesToAskAndOnlyYesSkips) {
  CutsceneWorld w;
  auto& skip = w.cutscene.AddComponent<CutsceneSkip>();  // before the graph: found on its first frame
  StateGraph& graph = w.Run(kLineGraph);
  w.Frame();
  ASSERT_EQ("Talk", w.State());

  w.Cancel();
  EXPECT_TRUE(w.question.isRunning);
  EXPECT_EQ("Skip Cutscene?", w.question.prompt);
  EXPECT_TRUE(skip.isPopup);
  EXPECT_TRUE(GameToolbox::IsPaused());
  w.Cancel();  // a second press while the question is up asks nothing more
  // Pauses are counted, so a second one would need a second release and the answer would leave the
  // game paused.
  EXPECT_EQ(1, w.toolbox.pauseCtr);

  // Answering No undoes the pause and the question but sends the graph no event.
  w.Answer(1);
  EXPECT_FALSE(GameToolbox::IsPaused());
  EXPECT_FALSE(skip.isPopup);
  EXPECT_FALSE(w.question.isRunning);
  EXPECT_EQ("Talk", w.State()) << "No goes on where it was";
  EXPECT_TRUE(w.box.isEnabled);

  w.Frame();
  w.Cancel();
  w.Answer(0);
  EXPECT_FALSE(GameToolbox::IsPaused());
  // The action is still waiting for the box to close, and skipping does not leave the line on the
  // screen.
  EXPECT_FALSE(w.box.isEnabled) << "yes closes the line";
  EXPECT_FALSE(graph.enabled()) << "\"SKIP\" led to the end";
  w.Frame();
  w.Cancel();
  EXPECT_FALSE(w.question.isRunning) << "a cutscene that has ended offers no skip";
}

TEST(Cutscene, ASkipQuestionThatCannotBeAskedLeavesTheGameRunning) {
  CutsceneWorld w;
  w.Run(kLineGraph);
  // Added after the graph here, the reverse of the order in the test above.
  auto& skip = w.cutscene.AddComponent<CutsceneSkip>();
  w.Frame();
  // Another question already holds the panel, so the skip question cannot be shown.
  ModalPanelUI::YesNo("Save first?", [] { ModalPanelUI::Close(); });
  w.Frame();
  w.Cancel();
  EXPECT_EQ("Save first?", w.question.prompt);
  // Had the game been paused for a question nobody can see, no answer would ever resume it.
  EXPECT_FALSE(GameToolbox::IsPaused());
  EXPECT_FALSE(skip.isPopup);

  // The time scale is set directly, so the game counts as paused although the toolbox has not
  // paused it.
  Time::SetTimeScale(0.0f);
  ModalPanelUI::Close();
  w.Frame();
  w.Cancel();
  EXPECT_FALSE(w.question.isRunning) << "nothing is offered while the game is paused";
}

TEST(Cutscene, TheDialogueBoxsSkipButtonAsksWithoutPausingAndSendsSkip) {
  CutsceneWorld w;
  // Only "Skip" is routed here, so reaching the end proves which spelling the box's button sends.
  StateGraph& graph = w.Run(R"({"type": "StateGraph", "name": "Scene",
    "states": [
      {"name": "TriggerCheck", "transitions": {"GO": "Talk"}},
      {"name": "Talk", "actions": [{"type": "DialogCutsceneAction", "dialog": "Intro", "index": 0}]},
      {"name": "Skip", "actions": [{"type": "EndCutsceneAction"}]}],
    "globalTransitions": {"Skip": "Skip"}})");
  auto& handler = w.cutscene.AddComponent<SkipCutsceneHandler>();
  EXPECT_TRUE(w.prompts.activeSelf()) << "the box got its Skip button";
  w.Frame();
  ASSERT_EQ("TriggerCheck", w.State());
  w.back.ExecuteCommand();
  // The state's name decides: in "TriggerCheck" the button does nothing, though it is already
  // visible.
  EXPECT_FALSE(w.question.isRunning) << "no skip in a trigger check";

  graph.SendEvent("GO");
  // "GO" is handled within the call, so the next press meets the state "Talk".
  ASSERT_EQ("Talk", w.State());
  w.back.ExecuteCommand();
  EXPECT_TRUE(w.question.isRunning);
  // The flag is set while the question is up and falls again with the answer.
  EXPECT_TRUE(handler.isShowing);
  EXPECT_FALSE(GameToolbox::IsPaused());
  w.Answer(1);
  EXPECT_FALSE(handler.isShowing);
  EXPECT_EQ("Talk", w.State());

  // A question that is dropped does not lock the button.
  ModalPanelUI::YesNo("Save first?", [] { ModalPanelUI::Close(); });
  w.back.ExecuteCommand();
  // The flag must not stay set after a refused question, or the press further down would be taken
  // for a repeat and ignored.
  EXPECT_FALSE(handler.isShowing);
  ModalPanelUI::Close();
  // The other question is given time to leave the panel before the button is tried again.
  w.Frame(2);

  w.back.ExecuteCommand();
  w.Answer(0);
  EXPECT_FALSE(graph.enabled()) << "\"Skip\" led to the end";
  // This differs from CutsceneSkip, which closes the box when the answer is yes.
  EXPECT_TRUE(w.box.isEnabled) << "the box is left to the graph";
  handler.SetEnabled(false);
  // Switching the handler off takes its button away from the box.
  EXPECT_FALSE(w.prompts.activeSelf());
}

TEST(Cutscene, TheBannerHidesFourSecondsAfterEachCall) {
  CutsceneWorld w;
  EXPECT_EQ("", w.banner->titleText->text) << "emptied when created";
  w.banner->SetNotification("Quest taken");
  EXPECT_EQ("Quest taken", w.banner->notificationText->text);
  w.Frame();
  EXPECT_EQ("Notification", w.banner->animator->GetCurrentAnimatorStateInfo().name);
  RunSeconds(w.world, 2.0f);
  w.banner->SetTitle("Chapter 2", "");
  // This brings the clock to four seconds after the first call but only about two after SetTitle.
  // The timers run separately, and the earlier one hides the card.
  RunSeconds(w.world, 2.0f - 1.0f / 64.0f);
  EXPECT_FALSE(w.banner->animator->gameObject().activeSelf()) << "the first call's timer cuts the second short";
  // Lets the title's own timer run out as well, so that it cannot hide the next notification.
  RunSeconds(w.world, 2.0f);
  w.banner->SetNotification("Again");
  EXPECT_TRUE(w.banner->animator->gameObject().activeSelf());
}

// A quest's name goes up on the banner and the graph goes on; without a quest it goes on too.
TEST(Cutscene, TheQuestBannerActionShowsTheQuestsNameAndFinishes) {
  CutsceneWorld w;
  // The fixture does not register the world types, and a "Quest" document can be loaded only once
  // its type is known.
  Orv::Rpg::RegisterWorldTypes();
  w.db.LoadText(R"({"type": "Quest", "name": "Cat", "questName": {"defaultValue": "The Lost Cat"}})", "Cat.json");
  w.Run(R"({"type": "StateGraph", "name": "Scene",
    "states": [
      {"name": "Tell", "actions": [{"type": "QuestNotificationAction", "quest": "Cat"}], "transitions": {"FINISHED": "Again"}},
      {"name": "Again", "actions": [{"type": "QuestNotificationAction"}], "transitions": {"FINISHED": "Done"}},
      {"name": "Done"}]})");
  Log::Capture log;
  w.Frame();
  w.Frame();
  EXPECT_EQ("Done", w.State());
  // The second action names no quest and leaves the text alone, so the first name is still there.
  EXPECT_EQ("The Lost Cat", w.banner->notificationText->text);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "names no quest"));
}

TEST(Cutscene, ATeleportPutsTheAgentAtTheLocationAndTurnsItOnlyWhenAsked) {
  for (bool copyRotation : {true, false}) {
    SCOPED_TRACE(copyRotation);
    CutsceneWorld w;
    auto& unit = GameObject::Create("Unit");
    unit.AddComponent<NavMeshAgent>();
    auto& spot = GameObject::Create("Spot");
    // Two different coordinates away from the origin show that the position was really copied and
    // the axes not swapped.
    spot.transform().SetPosition({4.0f, 0.0f, -2.0f});
    // A quarter turn about the vertical axis points forward along x instead of z, so forward.x is
    // 1 when the rotation is copied and 0 when it is not.
    spot.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    StateGraph& graph = w.Run(std::string(R"({"type": "StateGraph", "name": "Scene",
      "variables": [{"name": "eventActor", "type": "object"}],
      "states": [{"name": "Warp", "actions": [{"type": "TeleportNavAgentAction", "unit": {"var": "eventActor"},
                  "location": {"path": "Spot"}, "copyRotation": )") + (copyRotation ? "true" : "false") +
                              R"(}], "transitions": {"FINISHED": "Done"}}, {"name": "Done"}]})");
    // The unit is passed through a variable and the location by its path in the scene, so both
    // ways of naming an object are used.
    graph.SetObject("eventActor", &unit);
    w.Frame();
    EXPECT_EQ("Done", w.State());
    Vector3 p = unit.transform().position();
    EXPECT_FLOAT_EQ(4.0f, p.x);
    EXPECT_FLOAT_EQ(-2.0f, p.z);
    Vector3 f = unit.transform().forward();
    // The turn goes through sines and cosines, so a small tolerance is allowed.
    EXPECT_NEAR(copyRotation ? 1.0f : 0.0f, f.x, 1e-5f);
  }
}

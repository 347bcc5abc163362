/*
 * Drives a dialogue box through a simulated world, frame by frame, and checks what the player
 * would see and hear. A line is cut into pages at its line breaks; a page waits 0.2 s, then types
 * one step every 0.025 s. A press reveals a page still typing, otherwise it turns the page or
 * closes the box. Advancing frames moves typing and close delays together, and reading the sounds
 * empties their record, so the order of calls inside a test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "framework/menus/ModalPanelUI.h"
#include "tests/support/world/DialogFixture.h"

using namespace Orv::Cutscene;
using namespace Orv::Engine;
using Orv::Common::ModalPanelUI;
using Orv::Common::OrvInputAction;
using Orv::Testing::DialogWorld;
using Orv::Engine::Runner::RunSeconds;

namespace {
constexpr float kFrame = Runner::kFrame;

// Seconds from the opening of a page until it is fully typed, by the frame.
float SecondsUntilTyped(DialogWorld& w) {
  // Counting runs the world forward, so the page is finished when this returns and the time is
  // measured from the call. Called right after a page opens it gives the whole typing time; called
  // later, only what is left.
  int frames = w.FramesUntilTyped();
  EXPECT_GT(frames, 0) << "the page never finished typing";
  return static_cast<float>(frames) * kFrame;
}

// The first frame at or after `seconds` is when a step that falls due then is seen.
void ExpectTypedAfter(float measured, float nominal, const std::string& what) {
  // An early finish fails the first check and a late one the second. For a five-letter page the
  // nominal time is 0.2 + 5 * 0.025 = 0.325 s, so the end must be seen from 0.325 s up to, but not
  // including, one frame later.
  EXPECT_GE(measured, nominal) << what;
  EXPECT_LT(measured, nominal + kFrame) << what;
}

Vector3 LocalPosition(const Component& c) { return c.transform().localPosition(); }
}  // namespace

TEST(DialogUI, LineBreaksCutPagesThatTypeOutAndAdvanceOnePressAtATime) {
  DialogWorld w;
  w.box.ShowDialog(DialogWorld::Line("Hello\nWorld"), nullptr);
  EXPECT_EQ((std::vector<std::string>{"Hello", "World"}), w.box.messages);
  EXPECT_TRUE(w.panel.activeSelf());
  EXPECT_EQ("", w.Shown()) << "nothing before the page's first wait has passed";

  // The 0.2 s wait plus two steps of 0.025 s make 0.25 s, hence two letters.
  RunSeconds(w.world, 0.25f);
  EXPECT_EQ("He", w.Shown());
  w.Submit();
  EXPECT_EQ("Hello", w.Shown()) << "a press while typing reveals the page";
  EXPECT_EQ(0, w.box.messageIndex);
  EXPECT_TRUE(w.Sounds().empty()) << "revealing plays no sound";
  // The reveal shows the text at once, but the typed state is checked only after a further frame.
  w.Frame();
  EXPECT_TRUE(w.Typed());

  w.Submit();
  EXPECT_EQ(1, w.box.messageIndex);
  EXPECT_EQ((std::vector<std::string>{"oneshot Effects Next"}), w.Sounds());
  EXPECT_FALSE(w.Typed());
  ExpectTypedAfter(SecondsUntilTyped(w), 0.2f + 5 * 0.025f, "the second page types on its own");
  EXPECT_EQ("World", w.Shown());

  w.Submit();
  EXPECT_FALSE(w.box.isEnabled);
  EXPECT_FALSE(w.panel.activeSelf());
  // Sounds() gives only what was played since the last call, so this single entry belongs to the
  // close and not to the page turn above.
  EXPECT_EQ((std::vector<std::string>{"oneshot Effects Next"}), w.Sounds()) << "the close plays it too";
  // The box goes off at the press itself, while its listeners hear of the close only after a
  // delay, here on the seventh frame.
  w.Frame(6);
  EXPECT_EQ(0, w.closed) << "not before 0.1 s";
  w.Frame();
  EXPECT_EQ(1, w.closed);
  w.Frame(20);
  EXPECT_EQ(1, w.closed) << "once per dialogue";
  w.Submit();
  EXPECT_TRUE(w.Sounds().empty()) << "a closed box ignores presses";
}

TEST(DialogUI, TwoBreaksInARowMakeAnEmptyPageTypedRightAfterTheWait) {
  DialogWorld w;
  w.box.ShowDialog(DialogWorld::Line("a\n\nb"), nullptr);
  EXPECT_EQ((std::vector<std::string>{"a", "", "b"}), w.box.messages);
  // The count is not needed; the call only finishes page "a", so that the press turns the page
  // instead of revealing it.
  w.FramesUntilTyped();
  w.Submit();
  ASSERT_EQ(1, w.box.messageIndex);
  ExpectTypedAfter(SecondsUntilTyped(w), 0.2f, "an empty page");
  EXPECT_EQ("", w.Shown());
  w.Submit();
  EXPECT_EQ(2, w.box.messageIndex);
}

TEST(DialogUI, HighlightCodesColourTheWordAndAddTheirOwnSteps) {
  DialogWorld w;
  w.box.ShowDialog(DialogWorld::Line("Hello world"), nullptr);
  const float plain = SecondsUntilTyped(w);
  ExpectTypedAfter(plain, 0.2f + 11 * 0.025f, "eleven characters");
  w.Submit();
  // Ten frames outlast the close delay, so the next line opens with no close pending.
  w.Frame(10);

  w.box.ShowDialog(DialogWorld::Line("<!>Hello</!> world"), nullptr);
  EXPECT_EQ("<color=#fdc925>Hello</color> world", w.box.messages[0]);
  // In the plain line's time 11 of the 34 steps have run, and they go to the visible letters
  // first, wherever the tags stand in the text.
  RunSeconds(w.world, plain);
  EXPECT_EQ("Hello world", w.Shown()) << "every character shows at the plain pace";
  EXPECT_FALSE(w.Typed()) << "the markup's steps are still to come";
  // The page has already run for `plain` seconds, so only the remainder is counted here and added
  // to it: 0.475 + 0.575 = 1.05 s.
  const float coded = plain + SecondsUntilTyped(w);
  ExpectTypedAfter(coded, 0.2f + 34 * 0.025f, "the 15 units of the colour tag and the 8 of its end");
  EXPECT_NEAR(coded - plain, 0.575f, kFrame) << "23 steps later";

  // While the markup's steps run, the page counts as shown: a press advances.
  w.box.ShowDialog(DialogWorld::Line("<!>Hi</!>\nnext"), nullptr);
  // 0.3 s covers the wait and four steps. Two are enough to show "Hi", but the page has 2 + 23 =
  // 25, so it is not yet typed.
  RunSeconds(w.world, 0.3f);
  ASSERT_EQ("Hi", w.Shown());
  ASSERT_FALSE(w.Typed());
  w.Submit();
  EXPECT_EQ(1, w.box.messageIndex);
}

TEST(DialogUI, FixedPlacesPortraitSidesAndTheSpeakersName) {
  DialogWorld w;
  struct Case {
    DialogPosition position;
    float y;
  };
  for (Case c : {Case{DialogPosition::bottom, -300.0f}, Case{DialogPosition::center, 200.0f}, Case{DialogPosition::top, 300.0f}}) {
    // Starting from a displaced position shows that x and z are put back to zero too, not just y.
    w.messageBox.transform().SetLocalPosition({50.0f, 60.0f, 7.0f});
    w.box.ShowDialog(DialogWorld::Line("x"), nullptr, c.position, nullptr);
    EXPECT_EQ(Vector3(0.0f, c.y, 0.0f), LocalPosition(w.messageBox)) << static_cast<int>(c.position);
  }
  w.box.ShowDialog(DialogWorld::Line("x"), nullptr);
  EXPECT_EQ(-300.0f, LocalPosition(w.messageBox).y) << "a plain line sits at the bottom";

  DialogLine line = DialogWorld::Line("Well met.", "Mira");
  line.showPortrait = true;
  line.portrait = "mira_face";
  w.box.ShowDialog(line, nullptr);
  EXPECT_TRUE(w.nameText.enabled());
  EXPECT_EQ("Mira", w.nameText.text);
  EXPECT_TRUE(w.portraitLeft.enabled());
  EXPECT_EQ("mira_face", w.portraitLeft.sprite);
  EXPECT_FALSE(w.portraitRight.enabled());
  EXPECT_EQ(&w.rightText, w.box.messageText.Get()) << "the text stands beside a left portrait";
  EXPECT_FALSE(w.fullText.enabled());
  EXPECT_FALSE(w.leftText.enabled());

  // The side names where the portrait goes; the text takes the opposite side.
  w.box.messagePosition = MessagePosition::right;
  w.box.ShowDialog(line, nullptr);
  EXPECT_TRUE(w.portraitRight.enabled());
  EXPECT_FALSE(w.portraitLeft.enabled());
  EXPECT_EQ(&w.leftText, w.box.messageText.Get());

  // This relies on the case before it: leftText is still set from the right-hand portrait, so
  // finding it again shows that nothing was switched.
  w.box.messagePosition = MessagePosition::none;
  w.box.ShowDialog(line, nullptr);
  EXPECT_EQ(&w.leftText, w.box.messageText.Get()) << "no side keeps what was there";

  // The notification follows a line with a speaker and a portrait on purpose: it must clear both
  // and go back to the full text, at the same height as the center position.
  w.box.ShowNotification("Received Potion");
  EXPECT_EQ(200.0f, LocalPosition(w.messageBox).y);
  EXPECT_FALSE(w.nameText.enabled());
  EXPECT_FALSE(w.portraitLeft.enabled());
  EXPECT_FALSE(w.portraitRight.enabled());
  EXPECT_EQ(&w.fullText, w.box.messageText.Get());
  EXPECT_TRUE(w.fullText.enabled());
  EXPECT_EQ((std::vector<std::string>{"Received Potion"}), w.box.messages);
}

// The RPG core's notifications (a pick-up the full bag refuses) reach the box while it is
// enabled, and nothing once it is off.
TEST(DialogUI, IsTheNotificationBoxWhileEnabled) {
  DialogWorld w;
  Orv::Rpg::RpgServices::ShowNotification("Equipment Inventory is full!");
  EXPECT_EQ((std::vector<std::string>{"Equipment Inventory is full!"}), w.box.messages);
  // The box keeps its last messages when it goes off, so an unchanged list shows that the second
  // text never arrived.
  w.box.SetEnabled(false);
  Orv::Rpg::RpgServices::ShowNotification("Received Potion");
  EXPECT_EQ((std::vector<std::string>{"Equipment Inventory is full!"}), w.box.messages);
}

TEST(DialogUI, FollowsTheSpeakersTopPointAndLetsGoOfADestroyedOne) {
  DialogWorld w;
  auto& speaker = GameObject::Create("Mira");
  speaker.transform().SetPosition({0.0f, 0.0f, 10.0f});
  auto& points = GameObject::Create("AreaPoints", &speaker.transform());
  GameObject::Create("Top", &points.transform()).transform().SetLocalPosition({0.0f, 10.0f, 0.0f});

  // (0, 10, 10) is the top edge of the screen, the middle of the canvas's top side.
  w.box.ShowDialog(DialogWorld::Line("Over here."), &speaker, DialogPosition::actor, nullptr);
  w.Frame(2);  // a panel is drawn from its second frame
  EXPECT_EQ(Vector3(0.0f, 540.0f, 0.0f), w.messageBox.transform().position());
  EXPECT_TRUE(w.tail.activeSelf());
  EXPECT_FALSE(w.icon.activeSelf());

  // The same speaker is now given with a fixed place: the box no longer moves to the speaker, and
  // the icon takes over from the tail as the pointer.
  w.box.ShowDialog(DialogWorld::Line("Down here."), &speaker, DialogPosition::bottom, nullptr);
  w.Frame(2);
  EXPECT_EQ(-300.0f, LocalPosition(w.messageBox).y);
  EXPECT_TRUE(w.icon.activeSelf());
  EXPECT_EQ(Vector3(0.0f, 540.0f, 0.0f), w.icon.transform().position()) << "the icon marks the speaker";
  EXPECT_FALSE(w.tail.activeSelf());

  Log::Capture log;
  Destroy(&speaker);
  w.Frame(2);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "speaker was destroyed"));
  EXPECT_FALSE(w.icon.activeSelf());
  EXPECT_FALSE(w.tail.activeSelf());
  EXPECT_TRUE(w.box.isEnabled);
  // Losing the speaker ends only the following. The page goes on typing and a press closes the box
  // as usual.
  w.FramesUntilTyped();
  w.Submit();
  EXPECT_FALSE(w.box.isEnabled) << "the line still ends";

  auto& other = GameObject::Create("Tomas");
  w.camera.gameObject().SetActive(false);
  w.box.ShowDialog(DialogWorld::Line("No camera."), &other, DialogPosition::actor, nullptr);
  // Cleared after the line opens, so the count covers just these three frames, which must give one
  // warning and not three.
  log.Clear();
  w.Frame(3);
  EXPECT_EQ(1, log.Count(LogLevel::Warning)) << "said once per line";
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no main camera"));
  EXPECT_TRUE(w.box.isEnabled);

  // With no speaker to follow there is nothing to point at, so both markers stay off even though
  // the actor position was asked for.
  w.box.ShowDialog(DialogWorld::Line("Nobody."), nullptr, DialogPosition::actor, nullptr);
  w.Frame();
  EXPECT_FALSE(w.icon.activeSelf());
  EXPECT_FALSE(w.tail.activeSelf());
}

TEST(DialogUI, VoiceClipsFollowThePagesAndStopOnAdvance) {
  DialogWorld w;
  AudioClip first{"Voice0", 3.0f};
  DialogVoiceEntry entry;
  entry.lines.resize(2);
  entry.lines[0].Bind(&first);  // page 1's entry is empty, page 2 has none
  w.box.ShowDialog(DialogWorld::Line("One\nTwo\nThree"), &entry);
  EXPECT_EQ((std::vector<std::string>{"play Voice Voice0"}), w.Sounds());

  // "One" types in 0.2 + 3 * 0.025 = 0.275 s, far less than the clip's 3 s, so the clip is still
  // playing when the press comes.
  w.FramesUntilTyped();
  w.Submit();
  EXPECT_EQ((std::vector<std::string>{"stop Voice", "oneshot Effects Next"}), w.Sounds())
      << "advancing stops a clip still playing";
  w.FramesUntilTyped();
  w.Submit();
  // The second page started no clip, so this time there is no stop before the page sound.
  EXPECT_EQ((std::vector<std::string>{"oneshot Effects Next"}), w.Sounds());

  // The voiced line is still open on its last page here, so its entry must be dropped and not
  // carried over to the new text.
  w.box.ShowNotification("Received Potion");
  w.FramesUntilTyped();
  EXPECT_TRUE(w.Sounds().empty()) << "a notification right after a voiced line is silent";
}

TEST(DialogUI, ALineOpenedOverAnotherTypesAtItsOwnSpeed) {
  DialogWorld w;
  const float nominal = 0.2f + 11 * 0.025f;
  // Closed mid-page and opened again at once, or opened over a page still typing: either way
  // one routine types the new page.
  w.box.ShowDialog(DialogWorld::Line("Hello world"), nullptr);
  RunSeconds(w.world, 0.3f);
  w.box.CloseDialog();
  w.box.ShowDialog(DialogWorld::Line("Hello world"), nullptr);
  // A routine left over from the first opening would type alongside the new one and finish before
  // the nominal 0.475 s, which the lower bound catches.
  ExpectTypedAfter(SecondsUntilTyped(w), nominal, "after a close");

  w.box.ShowDialog(DialogWorld::Line("Hello world"), nullptr);
  RunSeconds(w.world, 0.3f);
  w.box.ShowDialog(DialogWorld::Line("Hello world"), nullptr);
  ExpectTypedAfter(SecondsUntilTyped(w), nominal, "over a page still typing");
}

TEST(DialogUI, ALineOpenedWithinTheCloseDelayIsNotClosedByTheOldClose) {
  DialogWorld w;
  w.box.ShowDialog(DialogWorld::Line("Skipped"), nullptr);
  w.Frame(3);
  w.box.CloseDialog();  // as a cutscene skip does
  w.Frame(2);
  w.box.ShowDialog(DialogWorld::Line("Next"), nullptr);
  int mine = 0;
  // Declared before it is assigned so that the handler can capture it and disconnect itself on its
  // first call. It therefore counts one close at most, whichever line that close belongs to.
  Connection listening;
  listening = w.box.OnDialogClosed.Add([&] {
    listening.Disconnect();
    ++mine;
  });
  // Thirty frames far outlast the close delay, so an old close that was still pending would have
  // gone off by now.
  w.Frame(30);
  EXPECT_TRUE(w.box.isEnabled) << "the new line is still up";
  EXPECT_EQ(0, mine);
  EXPECT_EQ(0, w.closed);

  w.FramesUntilTyped();
  w.Submit();
  w.Frame(7);
  EXPECT_EQ(1, mine) << "the new line's own close";
  // One and not two: the close of the skipped line is dropped, not postponed.
  EXPECT_EQ(1, w.closed) << "an earlier listener hears the close of the line that took over";
}

TEST(DialogUI, PressesThatAnswerAQuestionOrFallInAPauseAreNotTheBoxs) {
  DialogWorld w;
  ModalPanelUI& question = w.Dialog();
  w.UsePad();
  w.box.ShowDialog(DialogWorld::Line("One\nTwo"), nullptr);
  w.FramesUntilTyped();

  ModalPanelUI::YesNo("Skip Cutscene?", [] { ModalPanelUI::Close(); });
  ASSERT_TRUE(question.isRunning);
  // With nothing selected the press cannot choose an answer, so the question stays open and the
  // box has to ignore the press by itself.
  w.events.SetSelectedGameObject(nullptr);
  w.Submit();
  EXPECT_EQ(0, w.box.messageIndex) << "while the question is open";

  w.Frame();
  question.menu->SelectIndex(0);
  w.Submit();  // answers "Yes", which closes the question in this frame
  // The question is already closed at this point, so it is not enough for the box to ignore
  // presses while one is open; the press that closed it must be ignored as well.
  ASSERT_FALSE(question.isRunning);
  EXPECT_EQ(0, w.box.messageIndex) << "the answer's press";
  w.Frame();
  w.Submit();
  EXPECT_EQ(1, w.box.messageIndex) << "the next press is the box's again";

  // A pausing question: presses in the pause, and the answer that resumes, are not the box's.
  w.FramesUntilTyped();
  Time::SetTimeScale(0.0f);
  w.Submit();
  EXPECT_EQ(1, w.box.messageIndex) << "paused";
  // The first callback belongs to "Yes", at index 0, and the second to "No", at index 1. Only "No"
  // restores the time scale.
  ModalPanelUI::YesNo("Skip Cutscene?", [] { ModalPanelUI::Close(); },
                      [] {
                        Time::SetTimeScale(1.0f);
                        ModalPanelUI::Close();
                      });
  w.Frame();
  question.menu->SelectIndex(1);
  w.Submit();  // "No" resumes the game in this frame
  ASSERT_EQ(1.0f, Time::timeScale());
  // This is the last page, so a press taken by the box would close it instead of raising the
  // index. That is why the enabled state is checked here.
  EXPECT_TRUE(w.box.isEnabled) << "the resuming answer's press";
  w.Frame();
  w.Submit();
  EXPECT_FALSE(w.box.isEnabled);
}

TEST(DialogUI, TheSkipButtonRunsItsActionOnCancel) {
  DialogWorld w;
  int skips = 0;
  w.box.ShowDialog(DialogWorld::Line("A cutscene line"), nullptr);
  w.box.SetupBack([&] { ++skips; });
  EXPECT_TRUE(w.prompts.activeSelf());
  EXPECT_EQ("Skip", w.back.mainText->text);
  ASSERT_TRUE(w.back.command);
  EXPECT_EQ("UICancel", w.back.command->shortcut().value_or(""));
  // The press is only scripted here; the action runs when the next frame handles the input.
  w.script.Press(OrvInputAction::UICANCEL);
  w.Frame();
  EXPECT_EQ(1, skips);
  w.box.ClearBack();
  EXPECT_FALSE(w.prompts.activeSelf());
}

TEST(DialogUI, AnAnimatedPanelHurriesThroughLaterPagesAndHidesOnClose) {
  DialogWorld w;
  AnimatorController graph = Orv::Testing::PanelGraph();
  Animator& animator = *w.panel.GetComponent<Animator>();
  // With a controller set, hiding the panel takes time, unlike in the first test, where it is
  // inactive right after the closing press.
  animator.SetController(&graph);
  w.box.ShowDialog(DialogWorld::Line("One\nTwo"), nullptr);
  w.FramesUntilTyped();
  EXPECT_TRUE(w.box.uiController->isShow());
  w.Submit();
  // The speed doubles once the first page is left and returns to 1 at the closing press, so the
  // next line does not inherit the hurry.
  EXPECT_EQ(2.0f, animator.speed);
  w.FramesUntilTyped();
  w.Submit();
  EXPECT_EQ(1.0f, animator.speed);
  w.Frame(10);
  EXPECT_FALSE(w.panel.activeSelf()) << "hidden at the end of its hide";
  EXPECT_EQ(1, w.closed);
}

/*
 * Tests picture stories, in which each line of a dialogue shows a numbered frame over a numbered
 * background. Story builds a container with named children and an interaction on it; Play then
 * starts the run, DismissLine moves it on, and Showing tells which children are active. The tests
 * follow a run to its end, through a skip and through missing frames or lines, and check that the
 * field is released and the next scene is set. A last test covers the single picture actor and its
 * animator triggers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "framework/menus/UIController.h"
#include "tests/world/events/FieldFixture.h"
#include "rpg/data/RefTo.h"
#include "world/cutscene/CutsceneTypes.h"
#include "world/cutscene/VnActor.h"
#include "world/events/Conditions.h"
#include "world/events/VnCutsceneEventInteraction.h"

namespace Orv::Testing {
namespace {

using Cutscene::VnActor;
using Cutscene::VnActorMoveType;
using Rpg::VnCutsceneEventInteraction;

// A field with a picture story "Story" whose frame container holds the children named.
class VnCutsceneTest : public FieldFixture {
 public:
  VnCutsceneTest() {
    // The texts below name the type Dialog, so the types have to be registered before they are
    // loaded.
    Cutscene::RegisterCutsceneTypes();
    assets.LoadText(R"({"type": "Dialog", "name": "Three", "dialogLines": [
        {"message": {"defaultValue": "Long ago"}}, {"message": {"defaultValue": "a gate"}},
        {"message": {"defaultValue": "was shut."}}]})",
                    "Three.json");
    assets.LoadText(R"({"type": "Dialog", "name": "Two", "dialogLines": [
        {"message": {"defaultValue": "One"}}, {"message": {"defaultValue": "Two"}}]})",
                    "Two.json");
    assets.LoadText(R"({"type": "Dialog", "name": "None", "dialogLines": []})", "None.json");
    // The message after the check is evaluated only on failure, so front is not called on an empty
    // list.
    EXPECT_TRUE(assets.Errors().empty()) << assets.Errors().front();
  }

  VnCutsceneEventInteraction& Story(const std::string& dialog, const std::vector<std::string>& children) {
    auto& container = Engine::GameObject::Create("Frames");
    container.AddComponent<Engine::Animator>();
    auto& ui = container.AddComponent<Common::UIController>();
    for (const auto& name : children) Engine::GameObject::Create(name, &container.transform());
    auto& story = Engine::GameObject::Create("Story").AddComponent<VnCutsceneEventInteraction>();
    story.uIController = ui;
    story.dialog = Rpg::RefTo(assets.Get<Cutscene::Dialog>(dialog));
    // The first frame runs before the story is returned, so the container is already hidden.
    // Scenes and conditions that tests set afterwards still count.
    Frames();
    return story;
  }
  // The names of the container's children that are showing.
  std::vector<std::string> Showing(const VnCutsceneEventInteraction& story) const {
    std::vector<std::string> out;
    // Follows the order of the children, so expected lists must name them in the order in which
    // they were created. It reads each child's own flag, not that of the container.
    for (Engine::Transform* child : story.uIController->transform().Children())
      if (child->gameObject().activeSelf()) out.push_back(child->gameObject().name());
    return out;
  }
  std::string Line() const { return box->messages.empty() ? "" : box->messages.front(); }
};

using Names = std::vector<std::string>;

TEST_F(VnCutsceneTest, EachLineShowsItsFrameOverTheLastNumberedBackgroundThenTheStoryEnds) {
  auto& story = Story("Three", {"L_0", "L_1", "L_2", "BG_0", "BG_2", "L_x", "BG_2"});
  auto& seen = story.gameObject().AddComponent<Rpg::BoolCondition>();
  seen.key = "INTRO_SEEN";
  // The empty entry has to be skipped without stopping the registration of the other one.
  story.registerConditions = {&seen, nullptr};
  story.afterSceneGeneric = "Town";
  story.afterSceneDungeon = "EvilCave_1";
  EXPECT_FALSE(story.uIController->gameObject().activeSelf()) << "hidden until it plays";

  Engine::Log::Capture log;
  story.Play(leader);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "'L_x' has no frame number"));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "'BG_2' repeats a number"));
  EXPECT_TRUE(Store().HasFlag("INTRO_SEEN")) << "marked as seen when it starts";
  EXPECT_TRUE(story.uIController->gameObject().activeSelf());
  EXPECT_EQ((Names{"L_0", "BG_0"}), Showing(story));
  EXPECT_EQ("Long ago", Line());

  DismissLine();
  EXPECT_EQ((Names{"L_1", "BG_0"}), Showing(story)) << "a frame without a background keeps the last one";
  EXPECT_EQ("a gate", Line());
  DismissLine();
  // Only one BG_2 shows: the child that repeats the number stays hidden.
  EXPECT_EQ((Names{"L_2", "BG_2"}), Showing(story));
  EXPECT_TRUE(story.running);

  DismissLine();
  EXPECT_FALSE(story.uIController->gameObject().activeSelf());
  EXPECT_FALSE(GlobalEvent());
  EXPECT_EQ("EvilCave_1", party->sceneName) << "the dungeon scene wins";
  // Going to a dungeon scene also sets the spawn point, while the plain scene in the skip test
  // leaves it alone.
  EXPECT_EQ("Default", party->spawnName);
  // The field is already free here; the wait lets the run itself come to its end.
  Seconds(0.5f);
  EXPECT_FALSE(story.running);
}

TEST_F(VnCutsceneTest, ALineWithoutItsFrameShowsNoFrame) {
  auto& story = Story("Two", {"L_0"});
  story.Play(leader);
  EXPECT_EQ((Names{"L_0"}), Showing(story));
  DismissLine();
  EXPECT_EQ("Two", Line());
  EXPECT_TRUE(Showing(story).empty());
}

TEST_F(VnCutsceneTest, SkippingOnTheFirstLineEndsTheStoryATenthOfASecondAfterTheAnswer) {
  auto& story = Story("Three", {"L_0", "L_1", "L_2"});
  story.afterSceneGeneric = "Town";
  // Given a value beforehand, so that a later change to the spawn point would be noticed.
  party->spawnName = "Gate";
  // Asked before Play, so the skip has nothing to end and must not open the question.
  story.DoSkip();
  EXPECT_FALSE(modal->isRunning) << "no question while it does not run";

  story.Play(leader);
  story.DoSkip();
  ASSERT_TRUE(modal->isRunning);
  EXPECT_EQ("Skip Cutscene?", modal->prompt);
  Answer(0);
  EXPECT_FALSE(box->isEnabled);
  // A Yes closes the box at once, but the pictures stay until the tenth of a second is over; 0.125
  // s is just past that.
  EXPECT_TRUE(story.uIController->gameObject().activeSelf());
  Seconds(0.125f);
  EXPECT_FALSE(box->isEnabled) << "no further line";
  EXPECT_FALSE(story.uIController->gameObject().activeSelf());
  EXPECT_EQ("Town", party->sceneName);
  EXPECT_EQ("Gate", party->spawnName) << "a plain scene change keeps the spawn point";

  // "No" only closes the question.
  Seconds(0.5f);
  party->sceneName.clear();
  // A skipped story can be played again and starts from its first line.
  story.Play(leader);
  story.DoSkip();
  Answer(1);
  EXPECT_FALSE(modal->isRunning);
  EXPECT_TRUE(box->isEnabled);
  EXPECT_EQ("Long ago", Line());
}

TEST_F(VnCutsceneTest, AStoryWithoutLinesEndsAtOnceAndGivesTheFieldBack) {
  auto& story = Story("None", {"L_0"});
  Engine::Log::Capture log;
  story.Play(leader);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "its dialogue has no lines"));
  // With no line to dismiss, nothing would ever end the run later, so Play itself has to let go of
  // the field.
  EXPECT_FALSE(GlobalEvent());
  EXPECT_FALSE(story.uIController->gameObject().activeSelf());
  Seconds(0.5f);
  EXPECT_FALSE(story.running);
}

TEST_F(VnCutsceneTest, APictureFiresItsMoveEachTimeItIsShown) {
  // Pairs each move with the animator trigger it must fire; several names differ from the move,
  // such as SendBack with BG and KeepActing with fIn.
  struct Case {
    VnActorMoveType move;
    const char* trigger;
  } cases[] = {{VnActorMoveType::In, "In"},          {VnActorMoveType::Out, "Out"},
               {VnActorMoveType::SendBack, "BG"},    {VnActorMoveType::StartActing, "FG"},
               {VnActorMoveType::KeepBack, "fBG"},   {VnActorMoveType::KeepActing, "fIn"},
               {VnActorMoveType::OutBack, "OutBack"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.trigger);
    Engine::AnimatorController moves;
    moves.name = "Moves";
    moves.parameters = {{c.trigger, Engine::AnimatorParameterType::Trigger}};
    moves.states = {{"Idle", 1.0f, true, 1.0f, {}, {}}, {"Moved", 1.0f, true, 1.0f, {}, {}}};
    // The trigger is the only way from Idle to Moved, so reaching Moved proves that exactly this
    // trigger was fired.
    moves.transitions = {{"Idle", "Moved", {{c.trigger, Engine::ConditionMode::If, 0.0f}}, false, 1.0f}};
    auto& picture = Engine::GameObject::Create("Mira");
    // Kept inactive while it is put together, so that the controller and the move are set before
    // it is first shown.
    picture.SetActive(false);
    picture.AddComponent<Engine::Animator>().SetController(&moves);
    picture.AddComponent<VnActor>().moveType = c.move;
    // The second showing checks that the move belongs to every activation and not just to the
    // first.
    for (int shown = 0; shown < 2; ++shown) {
      picture.SetActive(true);
      Frames();
      EXPECT_EQ("Moved", picture.GetComponent<Engine::Animator>()->GetCurrentAnimatorStateInfo().name);
      picture.SetActive(false);
    }
    // The animator was given the address of this round's controller, so the picture must not be
    // used beyond the round.
    Destroy(&picture);
  }
}

}  // namespace
}  // namespace Orv::Testing

/*
 * Tests talking to a character, answering a portal's question and opening the portal menu, all on
 * the field fixture. In the interaction tests the leader walks up to a placed object, the finder
 * offers it, and a press starts the run, which then waits on the dialogue box or the question.
 * Timed checks bracket a delay from both sides with sixteenths of a second, which binary floats
 * hold exactly. The menu test uses no interaction and calls its screen directly.
 */
#include <gtest/gtest.h>

#include "framework/core/Tags.h"
#include "rpg/data/RefTo.h"
#include "tests/world/events/FieldFixture.h"
#include "world/events/Conditions.h"
#include "world/events/DialogEventInteraction.h"
#include "world/events/PortalEventInteraction.h"

namespace Orv::Testing {
namespace {

class TalkAndPortalTest : public FieldFixture {
 public:
  TalkAndPortalTest() {
    for (const char* text : {"Hello.", "The cave is north.", "Take care."})
      talk.dialogLines.push_back({{"", ""}, {"", text}, false, {}});
  }
  Cutscene::Dialog talk;
};

TEST_F(TalkAndPortalTest, TalkShowsEachLineInItsOwnBoxAndEndsAfterTheLast) {
  auto& npc = Place<Rpg::DialogEventInteraction>("Elder", {5.0f, 0.0f, 0.0f}, Common::Tags::NPC);
  npc.dialog = Rpg::RefTo(&talk);
  WalkTo({3.8f, 0.0f, 0.0f});
  EXPECT_EQ(finder->closest->EventInteractionPrompt(), "Talk");

  // The second round shows that a finished talk starts again from its first line instead of
  // staying at the end.
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(PressInteract());
    std::vector<std::string> seen;
    for (int line = 0; line < 3; ++line) {
      Frames();
      ASSERT_TRUE(box->isEnabled);
      seen.push_back(box->messages.at(0));
      EXPECT_TRUE(npc.running);
      DismissLine();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Hello.", "The cave is north.", "Take care."}));
    EXPECT_FALSE(box->isEnabled);
    EXPECT_FALSE(GlobalEvent());
    EXPECT_FALSE(LeaderInEvent());
    // Time passes before the next press, because a run can outlast the freeing of the field, as
    // the portal test below shows.
    Seconds(0.5f);
  }

  // A dialogue without lines ends the run at once.
  Cutscene::Dialog silent;
  npc.dialog = Rpg::RefTo(&silent);
  ASSERT_TRUE(PressInteract());
  EXPECT_FALSE(GlobalEvent());
  EXPECT_FALSE(box->isEnabled);
}

TEST_F(TalkAndPortalTest, APortalAsksFirstAndANoReleasesTheHeroHalfASecondLater) {
  auto& portal = Place<Rpg::PortalEventInteraction>("Portal", {5.0f, 0.0f, 0.0f});
  auto& gate = Engine::GameObject::Create("Gate").AddComponent<Rpg::BoolCondition>();
  gate.key = "PORTAL_ON";
  gate.value = true;
  // The flag is not in the store yet, so the wanted value true is not met and the finder must not
  // offer the portal.
  portal.conditions = {&gate};
  WalkTo({3.8f, 0.0f, 0.0f});
  EXPECT_FALSE(finder->isInteractable);  // its condition does not hold

  Store().AddFlag("PORTAL_ON");
  Frames();
  EXPECT_EQ(finder->closest->EventInteractionPrompt(), "Teleport");
  ASSERT_TRUE(PressInteract());
  EXPECT_EQ(modal->prompt, "Teleport out of the Dungeon?");
  // The dungeon is noted when the question appears, before it is answered.
  EXPECT_EQ(party->currentDungeon, portal.gameObject().scene().name());
  Answer(1);
  EXPECT_FALSE(modal->isRunning);
  Seconds(0.4375f);
  EXPECT_TRUE(LeaderInEvent());
  // 0.4375 s is short of the half second and 0.4375 + 0.125 = 0.5625 s is past it, so the release
  // falls between the two checks.
  Seconds(0.125f);
  EXPECT_FALSE(LeaderInEvent());
  EXPECT_FALSE(GlobalEvent());
  EXPECT_TRUE(leader->activeSelf());
  EXPECT_TRUE(portal.running);  // for the release delay
  Seconds(0.25f);
  EXPECT_TRUE(finder->isInteractable);
}

TEST_F(TalkAndPortalTest, AYesHidesTheHeroInTheEffectForASecondAndSendsThePartyToTheMap) {
  auto& portal = Place<Rpg::PortalEventInteraction>("Portal", {5.0f, 0.0f, 0.0f});
  auto& effect = Engine::GameObject::Create("Swirl");
  effect.SetActive(false);
  portal.teleportEffect = &effect;
  WalkTo({3.8f, 0.0f, 0.0f});
  ASSERT_TRUE(PressInteract());
  Answer(0);
  EXPECT_FALSE(leader->activeSelf());
  EXPECT_TRUE(effect.activeSelf());
  Seconds(0.9375f);
  // Checked 0.9375 s after the answer; the next step brings it to 1.0625 s, so the scene changes
  // around the full second.
  EXPECT_NE(party->sceneName, "Map");
  Seconds(0.125f);
  EXPECT_EQ(party->sceneName, "Map");
  EXPECT_TRUE(portal.stateMachine.IsFinished());
  Seconds(0.375f);  // the run ended once the machine stopped
  EXPECT_FALSE(portal.running);
}

TEST_F(TalkAndPortalTest, AnAnswerAfterThePortalWasUnloadedOnlyClosesTheQuestion) {
  for (int choice : {0, 1}) {
    auto& portal = Place<Rpg::PortalEventInteraction>("Portal", {5.0f, 0.0f, 0.0f});
    WalkTo({3.8f, 0.0f, 0.0f});
    ASSERT_TRUE(PressInteract());
    Engine::Destroy(&portal.gameObject());
    // The destruction takes effect before the answer comes, so the answer meets a portal that no
    // longer exists.
    Frames();
    Answer(choice);
    EXPECT_FALSE(modal->isRunning) << choice;
    Seconds(1.0f);
    EXPECT_TRUE(leader->activeSelf()) << choice;
    EXPECT_FALSE(GlobalEvent()) << choice;
    EXPECT_NE(party->sceneName, "Map") << choice;
    // Leaves the spot, so the next round's portal, placed at the same position, is approached
    // anew.
    WalkTo({0.0f, 0.0f, 0.0f});
  }
}

TEST_F(TalkAndPortalTest, ThePortalMenuOpensOnlyWhenCalledAndTellsWhenItCloses) {
  auto& screen = Engine::GameObject::Create("PortalMenu").AddComponent<Rpg::PortalMenuUI>();
  int closed = 0;
  auto listening = screen.OnMenuClosed.Add([&] { ++closed; });
  // Frames pass without a call, which shows that the screen does not open by itself.
  Frames(2);
  EXPECT_TRUE(menus->IsEmpty());
  screen.CallMenu();
  EXPECT_TRUE(menus->Contains(screen));
  menus->PreviousMenu();
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(menus->IsEmpty());
}

}  // namespace
}  // namespace Orv::Testing

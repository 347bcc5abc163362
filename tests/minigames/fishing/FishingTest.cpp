// Fishing at a spot, played with the interact, submit, alt and cancel actions on a fixed frame
// and a scripted random source.
#include <gtest/gtest.h>

#include "framework/game/GameToolbox.h"
#include "tests/minigames/fishing/FishingFixture.h"

namespace Orv::Testing {
namespace {

using Game = Fishing::FishMinigame;

// The alias above has to stand before this class: from here on the plain name Fishing means the
// test suite and hides the outer Fishing, so the tests reach the minigame's constants through
// Game.
class Fishing : public FishingFixture {};

TEST_F(Fishing, WithoutTheRodTheSpotSaysSoAndTheLeaderEndsUpAtTheSpot) {
  Fish("Carp", Size::medium);
  // The leader starts off the spot on purpose, so that the position check at the end proves a move
  // and not a start value.
  leader->transform().SetPosition({0.5f, 0.0f, 0.0f});
  Frames(2);
  ASSERT_TRUE(finder->isInteractable);
  EXPECT_EQ(finder->closest->EventInteractionPrompt(), "Fish");
  Press("Interact");
  EXPECT_TRUE(spot->IsRunning());
  EXPECT_FALSE(effect->activeSelf());
  EXPECT_EQ(box->messages, (std::vector<std::string>{"Old Rod required to fish on this spot."}));
  DismissLine();
  // The checks at 0.875 s and 1.125 s bracket the one-second pause without depending on the exact
  // frame in which the event ends.
  Seconds(0.875f);
  EXPECT_TRUE(GlobalEvent()) << "a second after the box closed, not before";
  Seconds(0.25f);
  EXPECT_FALSE(GlobalEvent());
  EXPECT_FALSE(LeaderInEvent());
  EXPECT_TRUE(effect->activeSelf());
  EXPECT_EQ(leader->transform().position(), kSpotAt);
  EXPECT_EQ(State(), Game::STATE_IDLE);
  EXPECT_FALSE(ui->isEnabled);
}

TEST_F(Fishing, WithTheRodTheViewFadesToTheSpotAndTheRodIsCastTwoSecondsLater) {
  Fish("Carp", Size::medium);
  GiveRod();
  Press("Interact");
  // 1.875 s and 2.125 s bracket the middle of the fade at 2 s, where the fishing figure appears
  // and the leader is moved to the waiting place.
  Seconds(1.875f);
  EXPECT_FALSE(game->dorvanFish->activeSelf());
  Seconds(0.25f);
  EXPECT_TRUE(game->dorvanFish->activeSelf());
  EXPECT_EQ(leader->transform().position(), kWaitAt);
  EXPECT_EQ(State(), Game::STATE_IDLE);
  // This makes about 4.125 s since the interaction, just past the cast that follows two seconds
  // after the swap. Until then the state stays idle and the screen is not expected to be on.
  Seconds(2.0f);
  EXPECT_EQ(State(), Game::STATE_CAST);
  EXPECT_TRUE(ui->isEnabled);
  EXPECT_TRUE(ui->reelButton->gameObject().activeSelf());
  EXPECT_FALSE(ui->fishBar->gameObject().activeSelf());
  EXPECT_EQ(game->mainFish->transform().position(), game->fishStart->position());
}

TEST_F(Fishing, ARoundCastsBitesReelsAndLandsTheFish) {
  const Rpg::Item& carp = Fish("Carp", Size::small, 0.0f, 5.0f);  // a fish that does not pull
  StartFishing();
  Press("UISubmit");
  EXPECT_EQ(State(), Game::STATE_CAST) << "a press while casting changes nothing";
  // Each bite takes two draws in this order, and the second is the wait in seconds. Both must be
  // queued before the cast ends, because that is when they are used.
  random.Push(0.0);
  random.Push(3.0);
  // The submit press above already used one of the 64 frames of the cast, so 63 are left.
  EXPECT_EQ(FramesUntil(Game::STATE_BITE), 64 - 1) << "the cast lasts a second";
  EXPECT_TRUE(game->bobber->activeSelf());
  // 2.984375 s is 3 s less one frame of 1/64 s, so the single frame below is the one that
  // completes the wait.
  Seconds(2.984375f);
  EXPECT_FALSE(game->bitePressNow);
  Frames();
  EXPECT_TRUE(game->bitePressNow) << "after the drawn wait of 3 s";
  EXPECT_TRUE(game->smallFish->activeSelf());
  Press("UISubmit");
  EXPECT_EQ(State(), Game::STATE_REEL);
  EXPECT_FALSE(game->bobber->activeSelf());
  EXPECT_TRUE(ui->fishBar->gameObject().activeSelf());
  Seconds(2.5f);
  // Half of the 5 s reel has passed, so the fish should be near the middle of its way, with 0.2
  // units allowed for the exact frame.
  EXPECT_NEAR(glm::length(game->mainFish->transform().position() - Engine::Vector3(0, 0, 4)), 0.0f, 0.2f)
      << "half way along the line";
  // The whole reel is 320 frames; 160 went by in the 2.5 s above and 160 remain.
  EXPECT_EQ(FramesUntil(Game::STATE_VICTORY), 64 * 5 / 2) << "a small fish is reeled for 5 s";
  EXPECT_EQ(inventory->GetQuantity(&carp), 1);
  EXPECT_EQ(Store().GetNum(Game::FISHING), 1);
  EXPECT_EQ(Timed(), (std::vector<std::string>{"Recieved: Carp"}));
  EXPECT_TRUE(game->victoryEmoji->activeSelf());
  EXPECT_FALSE(ui->reelButton->gameObject().activeSelf());
  EXPECT_FALSE(game->smallFish->activeSelf());
  // A submit during the pause must neither cast at once nor restart the pause. It costs one frame,
  // which is why 319 of the 320 are left below.
  Press("UISubmit");
  EXPECT_EQ(State(), Game::STATE_VICTORY);
  EXPECT_EQ(FramesUntil(Game::STATE_CAST), 64 * 5 - 1) << "the victory pause lasts 5 s";
  EXPECT_FALSE(game->victoryEmoji->activeSelf());
}

// Reel time by the fish's size, and 5 s for a fish item without the fish's behaviour.
TEST_F(Fishing, TheReelLastsByTheFishsSize) {
  struct Case {
    std::optional<Size> size;
    int seconds;
    const char* model;
  };
  StartFishing();
  for (const Case& c : {Case{Size::small, 5, "SmallFish"}, Case{Size::medium, 6, "MediumFish"},
                        Case{Size::large, 7, "LargeFish"}, Case{Size::rare, 8, "RareFish"},
                        Case{std::nullopt, 5, "MediumFish"}}) {
    // With the third argument at 0 a fish that has the behaviour does not pull, so the reel runs
    // its full time without a press and the frame count below is exact.
    Fish(c.model, c.size, 0.0f);
    Bite();
    EXPECT_TRUE(game->currentFishObject->activeSelf());
    // The fish that bites has to be the one set up last, not one from an earlier pass.
    EXPECT_EQ(game->currentFishObject->name(), c.model);
    Press("UISubmit");
    ASSERT_EQ(State(), Game::STATE_REEL);
    if (!c.size) {
      // Without the fish's behaviour it pulls as a 5/5 fish: held by pressing four times a second.
      for (int i = 0; i < 64 * 5 && State() == Game::STATE_REEL; ++i) {
        // The unheld line loses 1 every 0.05 s, which is 20 a second, and a press gives back 5.
        // Four presses a second, at frames 8, 24, 40 and so on, therefore just balance the pull.
        if (i % 16 == 8) script.Press("UISubmit");
        Frames();
      }
      EXPECT_EQ(State(), Game::STATE_VICTORY);
      // Waiting for the next cast leaves the game where the next pass can set up its fish and wait
      // for a bite.
      ASSERT_GE(FramesUntil(Game::STATE_CAST), 0);
      continue;
    }
    EXPECT_EQ(FramesUntil(Game::STATE_VICTORY), 64 * c.seconds) << c.model;
    ASSERT_GE(FramesUntil(Game::STATE_CAST), 0);
  }
  // One catch for each of the five cases, the fish without the behaviour included.
  EXPECT_EQ(Store().GetNum(Game::FISHING), 5);
}

TEST_F(Fishing, AFiveFiveFishBreaksTheLineAtTheTwentySixthTickUnlessHeld) {
  Fish("Pike", Size::small);
  StartFishing();
  Bite();
  Press("UISubmit");
  EXPECT_EQ(ui->fishBar->value(), 0.0f) << "the gauge is set from the first frame of the reel on";
  Frames();
  EXPECT_EQ(ui->fishBar->value(), 0.5f);
  // Together with the frame above this is 31 frames, one short of 0.5 s; the two frames after the
  // check carry the reel past the first pull.
  Seconds(0.5f - 2.0f / 64.0f);
  EXPECT_EQ(game->lineStrength, 0.0f) << "the first pull comes at 0.5 s";
  Frames(2);
  EXPECT_EQ(game->lineStrength, -1.0f);
  // Tick 25 leaves the line at -25, still held; tick 26, 1.75 s into the reel, breaks it.
  int frames = 33;  // since the frame the fish was hooked in
  bool lowerLimitShown = false;
  // The bound of 3 s ends the loop if the line never breaks, and the state check below then fails.
  for (; frames < 64 * 3 && State() == Game::STATE_REEL; ++frames) {
    Frames();
    // The result is latched because the gauge is at the limit only for a few frames. The gauge
    // moves 1/200 for each unit of line: 0.5 - 25/200 = 0.375.
    lowerLimitShown = lowerLimitShown || ui->fishBar->value() == 0.375f;
  }
  EXPECT_TRUE(lowerLimitShown) << "the gauge at the lower limit";
  EXPECT_EQ(game->lineStrength, -26.0f);
  // Seen at the first frame after the tick.
  EXPECT_GE(static_cast<float>(frames) / 64.0f, 1.75f);
  // The first pull comes at 0.5 s and the others 0.05 s apart, so tick 26 falls at 0.5 + 25 * 0.05
  // = 1.75 s. Two frames are allowed for noticing it.
  EXPECT_LE(static_cast<float>(frames) / 64.0f, 1.75f + 2.0f / 64.0f);
  EXPECT_EQ(State(), Game::STATE_FAIL);
  EXPECT_EQ(Timed(), (std::vector<std::string>{"FISH GOT AWAY!"}));
  EXPECT_FALSE(ui->fishBar->gameObject().activeSelf());
  EXPECT_FALSE(game->smallFish->activeSelf());
  const float before = game->lineStrength;
  Seconds(1.0f);
  EXPECT_EQ(game->lineStrength, before) << "the drift stopped with the reel";
  // One of the three seconds has already passed in the drift check above.
  EXPECT_EQ(FramesUntil(Game::STATE_CAST), 64 * 2) << "the fail pause lasts 3 s";
}

// The time is looked at before the line: a line that breaks in the frame the reel time runs out
// still lands the fish.
TEST_F(Fishing, ALineThatBreaksAsTheTimeRunsOutStillLandsTheFish) {
  const Rpg::Item& pike = Fish("Pike", Size::small);
  StartFishing();
  Bite();
  Press("UISubmit");
  // The first round only measures in which frame an unheld line breaks; the second sets the reel
  // time to the same moment.
  const int breaks = FramesUntil(Game::STATE_FAIL);
  ASSERT_GT(breaks, 0);
  // Dividing a small whole number by 64 is exact in a float, so the time runs out in the very
  // frame that was measured and not one beside it.
  game->lineDurationSmall = static_cast<float>(breaks) / 64.0f;
  Bite();
  Press("UISubmit");
  EXPECT_EQ(FramesUntil(Game::STATE_VICTORY), breaks);
  // This proves that both ends met in one frame; without it the victory could simply have come
  // before the break.
  EXPECT_LT(game->lineStrength, -Game::EDGE) << "the line is out in that frame";
  EXPECT_EQ(inventory->GetQuantity(&pike), 1);
}

TEST_F(Fishing, SixQuickPressesPullTooHardAndFiveDoNot) {
  for (int presses : {5, 6}) {
    Fish("Pike", Size::large);
    // The game keeps running between the two passes, so it is started only in the first.
    if (presses == 5) StartFishing();
    Bite();
    // This tap hooks the fish and adds nothing to the line; only the taps in the loop below count.
    Tap("UISubmit");
    for (int i = 0; i < presses; ++i) Tap("UISubmit");
    // The sum is exact only while all taps land before the first pull at 0.5 s, which would take 1
    // off.
    EXPECT_EQ(game->lineStrength, 5.0f * static_cast<float>(presses));
    Frames();
    // Five presses give 25, which is exactly the limit and still holds; six give 30 and are out.
    EXPECT_EQ(State(), presses == 5 ? Game::STATE_REEL : Game::STATE_FAIL) << presses << " presses";
    if (presses == 5) {
      EXPECT_EQ(ui->fishBar->value(), 0.625f) << "the gauge at the upper limit";
      // From 25 down to -26 takes 51 ticks, so the line breaks about 3 s into the reel, well
      // before the 7 s in which a large fish would be landed.
      ASSERT_GE(FramesUntil(Game::STATE_FAIL), 0) << "left alone, the line falls out at the other end";
      ASSERT_GE(FramesUntil(Game::STATE_CAST), 0);
    }
  }
  EXPECT_EQ(Timed(), (std::vector<std::string>{"FISH GOT AWAY!", "FISH GOT AWAY!"}));
}

TEST_F(Fishing, AnEarlyPressMissesTheFishAndAnUnnoticedBiteBringsAnotherFish) {
  Fish("Carp", Size::medium);
  StartFishing();
  random.Push(0.0);
  // A wait of 8 s makes the press after 2 s clearly too early.
  random.Push(8.0);
  ASSERT_GE(FramesUntil(Game::STATE_BITE), 0);
  Seconds(2.0f);
  Press("UISubmit");
  EXPECT_EQ(State(), Game::STATE_FAIL);
  EXPECT_EQ(Timed(), (std::vector<std::string>{"NO FISH CAUGHT!"}));
  EXPECT_FALSE(game->bobber->activeSelf());
  EXPECT_EQ(FramesUntil(Game::STATE_CAST), 64 * 3) << "3 s later the rod is cast again";

  Bite(5.0f);
  // These two draws are queued after the first bite has used its own, so they serve the fish that
  // replaces it.
  random.Push(0.0);
  random.Push(4.0);
  // One frame short of the 1.5 s in which a bite can be answered; the frame after the checks
  // closes it.
  Seconds(1.5f - 1.0f / 64.0f);
  EXPECT_TRUE(game->bitePressNow);
  EXPECT_TRUE(game->medFish->activeSelf());
  Frames();
  EXPECT_EQ(State(), Game::STATE_BITE);
  EXPECT_FALSE(game->bitePressNow) << "a new fish with a new wait";
  EXPECT_FALSE(game->medFish->activeSelf());
  EXPECT_TRUE(game->bobber->activeSelf());
  EXPECT_FLOAT_EQ(game->biteSpawnCtr, 4.0f);
  // Both draws are gone, so the new fish was drawn exactly once.
  EXPECT_EQ(random.Remaining(), 0u);
  // The single message is the one from the early press above.
  EXPECT_EQ(Timed().size(), 1u) << "without a message";
}

// The world's counters: every catch counts, the 30th in all sets the master flag, and only a
// table entry marked rare counts for the spot, whatever the fish's size.
TEST_F(Fishing, CatchesCountTowardsTheMasterFlagAndRareEntriesTowardsTheSpot) {
  struct Case {
    Size size;
    bool isRare;
    int spotCount;
  };
  game->spotName = "Lakeside";
  // Starting from 28, the three catches bring the count to 29, 30 and 31, so the flag must be
  // missing after the first and set from the second on.
  Store().SetNum(Game::FISHING, 28);
  StartFishing();
  // The middle case has the rare size but no rare mark, so the count for the spot stays at 1.
  for (const Case& c : {Case{Size::small, true, 1}, Case{Size::rare, false, 1}, Case{Size::medium, true, 2}}) {
    Fish("Catch", c.size, 0.0f, 5.0f, c.isRare);
    Bite();
    Press("UISubmit");
    ASSERT_GE(FramesUntil(Game::STATE_VICTORY), 0);
    EXPECT_EQ(Store().GetNum("Lakeside"), c.spotCount);
    EXPECT_EQ(Store().HasFlag(Game::FISHMASTER), Store().GetNum(Game::FISHING) >= 30) << Store().GetNum(Game::FISHING);
    ASSERT_GE(FramesUntil(Game::STATE_CAST), 0);
  }
  EXPECT_EQ(Store().GetNum(Game::FISHING), 31);
  EXPECT_TRUE(Store().HasFlag(Game::FISHMASTER));
}

TEST_F(Fishing, ExitAsksOnceNoGoesOnAndYesEndsFishingAtTheSpot) {
  Fish("Carp", Size::medium);
  StartFishing();
  Bite();
  Press("UISubmit");
  ASSERT_EQ(State(), Game::STATE_REEL);
  const float line = game->lineStrength;
  Tap("UICancel");
  // The second cancel arrives while the question is open. It must not open another one or pause a
  // second time, which the single answer below proves.
  Tap("UICancel");
  EXPECT_TRUE(ui->isQuitting);
  EXPECT_TRUE(modal->isRunning);
  EXPECT_EQ(modal->prompt, "Quit Fishing?");
  EXPECT_TRUE(Common::GameToolbox::IsPaused());
  // An unheld 5/5 line breaks after 1.75 s, so two seconds are enough to show a drift that went on
  // during the pause.
  Seconds(2.0f);
  Press("UISubmit");
  EXPECT_EQ(game->lineStrength, line) << "the line stands still and the submit does not reel";
  // Answer 1 is No and answer 0, used further down, is Yes.
  Answer(1);
  EXPECT_FALSE(Common::GameToolbox::IsPaused()) << "one question, one pause";
  EXPECT_FALSE(ui->isQuitting);
  EXPECT_EQ(State(), Game::STATE_REEL);

  Press("UICancel");
  Answer(0);
  EXPECT_FALSE(Common::GameToolbox::IsPaused());
  EXPECT_EQ(State(), Game::STATE_REEL) << "fishing ends behind the fade";
  Seconds(2.0f);
  EXPECT_EQ(State(), Game::STATE_IDLE);
  EXPECT_FALSE(ui->isEnabled);
  EXPECT_FALSE(ui->fishBar->gameObject().activeSelf());
  EXPECT_FALSE(game->medFish->activeSelf());
  EXPECT_FALSE(game->dorvanFish->activeSelf());
  const float after = game->lineStrength;
  // Half a second is worth ten ticks of 0.05 s, so a drift still running would show clearly.
  Seconds(0.5f);
  EXPECT_EQ(game->lineStrength, after) << "the drift was cancelled";
  EXPECT_EQ(leader->transform().position(), kSpotAt);
  EXPECT_TRUE(effect->activeSelf());
  EXPECT_FALSE(LeaderInEvent());
  Press("UISubmit");
  EXPECT_EQ(State(), Game::STATE_IDLE) << "Reel does nothing once the screen is off";
}

TEST_F(Fishing, HelpTogglesTheOverlayAndReelDoesNothingBeforeTheScreenIsOn) {
  Fish("Carp", Size::medium);
  GiveRod();
  Press("Interact");
  // Three seconds lie between the swap at 2 s and the cast at 4 s: the fishing figure is there but
  // the screen is still off.
  Seconds(3.0f);
  Press("UISubmit");
  EXPECT_EQ(State(), Game::STATE_IDLE);
  Seconds(1.0f);
  ASSERT_EQ(State(), Game::STATE_CAST);
  // The overlay is a toggle on one action, so a second press is needed to hide it again.
  Tap("UIAlt");
  EXPECT_TRUE(ui->fishTutorial->activeSelf());
  Press("UIAlt");
  EXPECT_FALSE(ui->fishTutorial->activeSelf());
}

// An agility of 0 would pull the line away at once: such a fish does not pull.
TEST_F(Fishing, AFishWithoutAgilityDoesNotPull) {
  Fish("Stone", Size::small, 5.0f, 0.0f);
  StartFishing();
  Bite();
  Press("UISubmit");
  // Longer than the 1.75 s after which an unheld 5/5 fish breaks the line, so a pull would have
  // shown by now.
  Seconds(2.0f);
  EXPECT_EQ(game->lineStrength, 0.0f);
  EXPECT_GE(FramesUntil(Game::STATE_VICTORY), 0);
}

TEST_F(Fishing, AnEmptyCatchTableSaysSoAndEndsTheSpot) {
  // The table must be empty before the cast ends, since that is when a fish would be drawn.
  game->fishWeights.clear();
  StartFishing();
  // The message comes when the one-second cast is over, and the spot still runs at that point.
  Seconds(1.0f);
  EXPECT_EQ(Timed(), (std::vector<std::string>{"Nothing bites here."}));
  EXPECT_TRUE(spot->IsRunning());
  // Leaves time for the message and the way back, after which the leader must be free again.
  Seconds(2.5f);
  EXPECT_EQ(State(), Game::STATE_IDLE);
  EXPECT_FALSE(GlobalEvent());
  EXPECT_EQ(leader->transform().position(), kSpotAt);
}

}  // namespace
}  // namespace Orv::Testing

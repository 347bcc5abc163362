/*
 * Checks the life of a field interaction, from its start by button, volume, first frame or won
 * battle to its release. ProbeInteraction stands in for the real kinds and logs each run and
 * finish, so the tests can count them and see who started them. Play takes the field and marks the
 * actor, Finish gives both back, and a short delay follows in which new starts are ignored. With a
 * fade, the work and the clean-up each wait for the screen, which is why many checks come in pairs
 * around one second.
 */
#include <gtest/gtest.h>

#include "framework/core/Tags.h"
#include "framework/services/CameraController.h"
#include "tests/world/events/FieldFixture.h"

namespace Orv::Testing {
namespace {

using Rpg::EventInteractionType;

// A kind that records its steps and finishes when told.
class ProbeInteraction : public Rpg::EventInteraction {
 public:
  bool valid = true;
  std::vector<std::string> steps;
  ProbeInteraction() { eventType = EventInteractionType::ButtonPress; }
  bool VerifyConditions() override { return valid; }
  // The probe marks the starter itself and FinishInteraction unmarks it, so an actor still marked
  // after a finish means the clean-up never ran.
  void RunInteraction() override {
    steps.push_back("run " + (eventStarter ? eventStarter->name() : std::string("nobody")));
    SetActorInEvent(eventStarter.Get(), true);
  }
  void FinishInteraction() override {
    steps.push_back("finish");
    SetActorInEvent(eventStarter.Get(), false);
  }
  std::string EventInteractionPrompt() const override { return "Probe"; }
};

using EventInteractionTest = FieldFixture;

TEST_F(EventInteractionTest, ARunHoldsTheFieldUntilItsFinishAndIgnoresStartsUntilAQuarterSecondAfter) {
  auto& probe = Place<ProbeInteraction>("Probe", {3.0f, 0.0f, 0.0f});
  auto& other = AddHero("Bram");
  Frames();

  probe.Play(leader);
  EXPECT_TRUE(probe.running);
  EXPECT_TRUE(GlobalEvent());
  EXPECT_TRUE(LeaderInEvent());
  probe.Play(&other);  // ignored while running
  EXPECT_EQ(probe.eventStarter.Get(), leader);
  EXPECT_EQ(probe.steps, (std::vector<std::string>{"run Ayla"}));

  probe.Finish();
  // `running` is still true here because of the release delay, so the guard against a second
  // finish cannot rest on that flag alone.
  probe.Finish();  // one finish per run
  EXPECT_EQ(probe.steps, (std::vector<std::string>{"run Ayla", "finish"}));
  EXPECT_FALSE(GlobalEvent());
  EXPECT_FALSE(LeaderInEvent());
  EXPECT_TRUE(probe.running);
  Seconds(0.125f);
  probe.Play(leader);  // still inside the release delay
  EXPECT_EQ(probe.steps.size(), 2u);
  // 0.375 s after the finish in total, past the quarter second, so the next Play is accepted.
  Seconds(0.25f);
  EXPECT_FALSE(probe.running);
  probe.Play(leader);
  EXPECT_EQ(probe.steps.size(), 3u);

  probe.Finish();
  Seconds(0.5f);
  // Conditions are checked before anything is taken, so a refused start leaves neither the run nor
  // the field to give back.
  probe.valid = false;
  probe.Play(leader);  // conditions fail: nothing at all
  EXPECT_FALSE(probe.running);
  EXPECT_FALSE(GlobalEvent());
}

TEST_F(EventInteractionTest, FadesDelayTheWorkAndTheFinishAndACustomCameraGivesBackTheCameraBefore) {
  auto& rig = Engine::GameObject::Create("Rig");
  rig.SetTag(Common::Tags::mainVirtualCam);
  auto& cams = rig.AddComponent<Common::CameraController>();
  // Gives the controller a known camera to return to. The custom one must hand back this indoor
  // type at the finish.
  cams.SetCameraType(Common::TopDownCameraType::indoor, false);
  auto& probe = Place<ProbeInteraction>("Probe", {3.0f, 0.0f, 0.0f});
  auto& camera = Engine::GameObject::Create("EventCam");
  camera.SetActive(false);
  probe.customCamera = &camera;
  probe.fade = true;
  Frames();

  probe.Play(leader);
  EXPECT_TRUE(GlobalEvent());
  // The fade takes one second: at 0.875 s nothing has run, at 1.125 s the work has. The field is
  // held from the moment of Play, not from the work.
  Seconds(0.875f);
  EXPECT_TRUE(probe.steps.empty());
  Seconds(0.25f);
  ASSERT_EQ(probe.steps.size(), 1u);
  EXPECT_TRUE(camera.activeSelf());
  EXPECT_EQ(cams.currentCameraType(), Common::TopDownCameraType::custom);

  // The finish waits for a fade of its own, and the field stays held until the clean-up behind it
  // has run.
  probe.Finish();
  Seconds(0.875f);
  EXPECT_EQ(probe.steps.size(), 1u);
  EXPECT_TRUE(GlobalEvent());
  Seconds(0.25f);
  EXPECT_EQ(probe.steps.back(), "finish");
  EXPECT_FALSE(camera.activeSelf());
  EXPECT_EQ(cams.currentCameraType(), Common::TopDownCameraType::indoor);
  EXPECT_FALSE(GlobalEvent());
}

TEST_F(EventInteractionTest, TheButtonPlaysTheNearestValidInteractionAndTheEarlierOfTwoAtOneDistance) {
  // Two probes at the same distance on either side of the spot the leader walks to, a third
  // farther off.
  auto& first = Place<ProbeInteraction>("First", {4.0f, 0.0f, 1.2f}, Common::Tags::NPC);
  auto& second = Place<ProbeInteraction>("Second", {4.0f, 0.0f, -1.2f}, Common::Tags::treasure);
  auto& far = Place<ProbeInteraction>("Far", {5.4f, 0.0f, 0.0f});
  // The near corner of its box is about 0.94 units from the leader's spot, well inside the 1.5
  // radius, so only the missing tag keeps it out of the list.
  Place<ProbeInteraction>("Untagged", {5.3f, 0.0f, -1.0f}, "Untagged");
  WalkTo({4.0f, 0.0f, 0.0f});
  ASSERT_EQ(finder->eventObjects.size(), 3u);

  EXPECT_TRUE(finder->isInteractable);
  EXPECT_EQ(finder->closest.Get(), &first);
  EXPECT_EQ(finder->closest->EventInteractionPrompt(), "Probe");
  // An invalid interaction stays in the list but is passed over as the closest, so it can come
  // back without the leader moving.
  first.valid = false;
  Frames();
  EXPECT_EQ(finder->closest.Get(), &second);

  // A destroyed object never leaves the volume by walking, so the finder has to drop its entry
  // itself.
  Engine::Destroy(&second.gameObject());
  Frames();
  EXPECT_EQ(finder->eventObjects.size(), 2u);
  EXPECT_EQ(finder->closest.Get(), &far);
  ASSERT_TRUE(PressInteract());
  EXPECT_EQ(far.steps, (std::vector<std::string>{"run Ayla"}));

  // While the run holds the field the button is hidden; so it is while a menu is open.
  Frames();
  EXPECT_FALSE(finder->isInteractable);
  far.Finish();
  Seconds(0.5f);
  EXPECT_TRUE(finder->isInteractable);
  controller->inMainMenu = true;
  Frames();
  EXPECT_FALSE(finder->isInteractable);
  controller->inMainMenu = false;
  Frames();

  // A nearer valid interaction of another start kind blocks the button.
  first.valid = true;
  first.eventType = EventInteractionType::None;
  Frames();
  // The button is shown and can be pressed, but the nearest valid interaction is not a button
  // kind. Nothing plays, and the press does not fall through to the farther probe.
  EXPECT_TRUE(PressInteract());
  EXPECT_TRUE(first.steps.empty());
  EXPECT_EQ(far.steps.size(), 2u);  // run and finish of the earlier run only

  WalkTo({0.0f, 0.0f, 0.0f});
  EXPECT_TRUE(finder->eventObjects.empty());
  EXPECT_FALSE(finder->isInteractable);
}

TEST_F(EventInteractionTest, AnAutoInteractionStartsWithTheLeaderAtItsFirstFrameAndAfterAWonBattle) {
  auto& probe = Place<ProbeInteraction>("Probe", {30.0f, 0.0f, 0.0f});
  // Replaces the kind set in the constructor before the first frame, which is when an Auto
  // interaction tries to start. At 30 units it is out of the leader's reach, so no volume is
  // involved.
  probe.eventType = EventInteractionType::Auto;
  probe.valid = false;
  Frames();
  EXPECT_TRUE(probe.steps.empty());

  probe.valid = true;
  // Starts the run within the call, with no frame in between, and with the leader as starter.
  party->BattleVictory();
  EXPECT_EQ(probe.steps, (std::vector<std::string>{"run Ayla"}));
  party->BattleVictory();  // running: not again
  EXPECT_EQ(probe.steps.size(), 1u);
}

TEST_F(EventInteractionTest, AVolumePlaysItsInteractionOncePerEntry) {
  auto& probe = Place<ProbeInteraction>("Probe", {30.0f, 0.0f, 0.0f});
  probe.eventType = EventInteractionType::TriggerEnter;
  auto& volume = Engine::GameObject::Create("Volume");
  volume.transform().SetPosition({4.0f, 0.0f, 0.0f});
  volume.AddComponent<Engine::BoxCollider>().isTrigger = true;
  // The volume and its interaction are separate objects, and the probe lies far off, so only
  // entering the volume can start it.
  volume.AddComponent<Rpg::TriggerEventStarter>().eventInteraction = &probe;

  WalkTo({4.0f, 0.0f, 0.0f});
  EXPECT_EQ(probe.steps, (std::vector<std::string>{"run Ayla"}));
  probe.Finish();
  // Well past the release delay, so a new start would be accepted. None comes, because standing
  // inside is not an entry.
  Seconds(1.0f);  // standing still inside
  EXPECT_EQ(probe.steps, (std::vector<std::string>{"run Ayla", "finish"}));
  WalkTo({0.0f, 0.0f, 0.0f});
  WalkTo({4.0f, 0.0f, 0.0f});
  EXPECT_EQ(probe.steps, (std::vector<std::string>{"run Ayla", "finish", "run Ayla"}));
}

TEST_F(EventInteractionTest, AnInteractionDestroyedMidRunGivesBackTheFieldItHeld) {
  auto& probe = Place<ProbeInteraction>("Probe", {3.0f, 0.0f, 0.0f});
  Frames();
  probe.Play(leader);
  ASSERT_TRUE(GlobalEvent());
  // No Finish is called here. The destruction itself must free the field and unmark the leader.
  Engine::Destroy(&probe.gameObject());
  Frames();
  EXPECT_FALSE(GlobalEvent());
  EXPECT_FALSE(LeaderInEvent());

  // Destroyed inside the fade of its finish, before its own clean-up ran.
  auto& faded = Place<ProbeInteraction>("Faded", {3.0f, 0.0f, 0.0f});
  faded.fade = true;
  Frames();
  faded.Play(leader);
  Seconds(1.125f);
  ASSERT_EQ(faded.steps.size(), 1u);
  ASSERT_TRUE(LeaderInEvent());
  faded.Finish();
  // Halfway through the one-second fade, so FinishInteraction has not run and the leader is still
  // marked when the object goes.
  Seconds(0.5f);
  Engine::Destroy(&faded.gameObject());
  Frames();
  EXPECT_FALSE(GlobalEvent());
  EXPECT_FALSE(LeaderInEvent());
}

}  // namespace
}  // namespace Orv::Testing

/*
 * Walks heroes in and out of trigger boxes and checks which virtual camera the rig shows, then
 * checks when a fallback audio listener takes over. Each camera test builds its volumes after the
 * level is activated, teleports a hero, runs a frame and reads the rig's mode together with the
 * active flag of the volume's own camera object.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/world/field/FieldMoveFixture.h"
#include "world/field/ActivateCamOnEnter.h"

namespace Orv::Testing {
namespace {

using Common::TopDownCameraType;
using Engine::Vector3;
using Rpg::ActivateCamOnEnter;

// An indoor level with the leader and one follower, and camera volumes to walk into.
class FieldCameraTest : public FieldMoveFixture {
 public:
  // The base fixture is built first, so the world exists when the rig is created, and the rig is
  // in place before a test activates its level.
  FieldCameraTest() : rig(CameraRig()) {}

  ActivateCamOnEnter& Volume(const std::string& name, Vector3 at, Vector3 size) {
    auto& volume = Engine::GameObject::Create(name);
    volume.transform().SetPosition(at);
    auto& box = volume.AddComponent<Engine::BoxCollider>();
    box.isTrigger = true;
    box.size = size;
    auto& trigger = volume.AddComponent<ActivateCamOnEnter>();
    auto& cam = Engine::GameObject::Create(name + "Cam");
    trigger.cam = cam.AddComponent<Engine::VirtualCamera>();
    // Starts inactive, so a later true from Live can only come from the trigger.
    cam.SetActive(false);
    return trigger;
  }
  void Place(Rpg::PlayerFieldController& hero, Vector3 at) {
    hero.characterController()->Teleport(at);
    // The enter or leave is noticed during a frame, not by the teleport itself.
    Frames(1);
  }
  bool Live(const ActivateCamOnEnter& volume) const { return volume.cam->gameObject().activeSelf(); }

  Common::CameraController& rig;
};

TEST_F(FieldCameraTest, TheLeaderInsideShowsTheVolumesCameraAndLeavingRestoresTheModeItFound) {
  auto& leader = Leader();
  // Differs from the outdoor mode a level starts in, so restoring a fixed default would fail
  // below.
  rig.SetCameraType(TopDownCameraType::indoor, false);
  auto& room = Volume("Room", {10, 1, 0}, {4, 4, 4});
  Place(leader, {10, 1, 0});
  EXPECT_EQ(rig.currentCameraType(), TopDownCameraType::custom);
  EXPECT_TRUE(Live(room));
  EXPECT_FALSE(rig.indoorCam->gameObject().activeSelf());
  Place(leader, {0, 1, 0});
  EXPECT_EQ(rig.currentCameraType(), TopDownCameraType::indoor);  // not the level's default
  EXPECT_TRUE(rig.indoorCam->gameObject().activeSelf());
  EXPECT_FALSE(Live(room));
}

TEST_F(FieldCameraTest, AnotherHeroTaggedPlayerIsIgnoredSoTheLeadersCameraStaysLive) {
  auto& leader = FieldHero("Dorvan");
  auto& follower = FieldHero("Miravel");
  FakeLevel().ActivateLevel();
  follower.gameObject().SetTag(Common::Tags::player);  // a former leader keeps its tag
  Frames(1);
  auto& room = Volume("Room", {10, 1, 0}, {4, 4, 4});
  Place(leader, {10, 1, 0});
  // z = 1 lies inside the box, which spans -2 to 2, so the follower really enters and then leaves
  // while the leader stays.
  Place(follower, {10, 1, 1});
  Place(follower, {30, 1, 0});
  EXPECT_EQ(rig.currentCameraType(), TopDownCameraType::custom);
  EXPECT_TRUE(Live(room));
  Place(leader, {0, 1, 0});
  EXPECT_EQ(rig.currentCameraType(), TopDownCameraType::outdoor);
}

TEST_F(FieldCameraTest, NestedVolumesRestoreTheOuterCameraThenTheModeBeforeIt) {
  auto& leader = Leader();
  rig.SetCameraType(TopDownCameraType::indoor, false);
  auto& outer = Volume("Hall", {10, 1, 0}, {10, 4, 10});
  auto& inner = Volume("Alcove", {12, 1, 0}, {2, 4, 2});
  // The hall spans x 5 to 15 and the alcove 11 to 13: x = 8 is in the hall only, x = 12 in both.
  Place(leader, {8, 1, 0});
  Place(leader, {12, 1, 0});
  // The inner volume found the outer one's custom mode on entry, so the mode alone cannot tell the
  // two apart and the Live checks must.
  EXPECT_EQ(inner.camType, TopDownCameraType::custom);
  Place(leader, {8, 1, 0});
  EXPECT_EQ(rig.currentCameraType(), TopDownCameraType::custom);
  EXPECT_TRUE(Live(outer));
  EXPECT_FALSE(Live(inner));
  Place(leader, {0, 1, 0});
  EXPECT_EQ(rig.currentCameraType(), TopDownCameraType::indoor);
  EXPECT_FALSE(Live(outer));
}

TEST_F(FieldCameraTest, TheFallbackListenerIsOnExactlyWhileTheLeaderIsAway) {
  auto& leader = Leader();
  auto& keeper = Engine::GameObject::Create("Listener");
  auto& listener = keeper.AddComponent<Engine::AudioListener>();
  keeper.AddComponent<Rpg::AudioListenerManager>();
  Frames(1);
  EXPECT_FALSE(listener.enabled());
  party->ActivateHeroes(false);  // a scene change puts the heroes away
  Frames(1);
  EXPECT_TRUE(listener.enabled());
  party->ActivateHeroes(true);
  Frames(1);
  EXPECT_FALSE(listener.enabled());
  EXPECT_EQ(keeper.GetComponent<Rpg::AudioListenerManager>()->leader.Get(), &leader.gameObject());
}

}  // namespace
}  // namespace Orv::Testing

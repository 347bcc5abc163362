/*
 * Builds a small set of virtual cameras in a fresh World and checks how CameraController switches
 * them and hands them what to follow. Rig creates the objects, wires the controller by hand and
 * keeps a pointer to each part. The mode test changes the camera type step by step on one Rig, so
 * each expectation also depends on what the call before it left switched on. The target test
 * covers the single follow target and the replacement of the group's members.
 */
#include <gtest/gtest.h>

#include "engine/core/Runner.h"
#include "engine/camera/VirtualCamera.h"
#include "framework/services/CameraController.h"
#include "framework/game/GameToolbox.h"
#include "framework/core/Tags.h"

using namespace Orv::Engine;
using namespace Orv::Common;

namespace {
// The world member is built before the constructor body runs, so it already exists when the
// cameras are created.
struct Rig {
  World world;
  CameraController* cc;
  VirtualCamera *outdoor, *indoor, *room, *group, *close;
  BlendListCamera* zoom;
  TargetGroup* targets;
  Rig() {
    auto& go = GameObject::Create("Rig");
    go.SetTag(Tags::mainVirtualCam);
    auto cam = [&](const char* name) -> VirtualCamera* {
      return &GameObject::Create(name, &go.transform()).AddComponent<VirtualCamera>();
    };
    outdoor = cam("Outdoor");
    indoor = cam("Indoor");
    room = cam("Room");
    group = cam("Group");
    auto& zoomObject = GameObject::Create("Zoom", &go.transform());
    close = &GameObject::Create("Close", &zoomObject.transform()).AddComponent<VirtualCamera>();
    zoom = &zoomObject.AddComponent<BlendListCamera>();
    // The controller gets no field for `close`; this one instruction, or its place under the zoom
    // object, is what leads SetTarget to it.
    zoom->instructions.push_back({close, 0.0f, 1.0f});
    targets = &go.AddComponent<TargetGroup>();
    cc = &go.AddComponent<CameraController>();
    cc->outdoorCam = outdoor;
    cc->indoorCam = indoor;
    cc->roomCam = room;
    cc->groupCam = group;
    cc->zoomerOutdoorCam = zoom;
    cc->groupTarget = targets;
  }
  // The order is outdoor, zoom, indoor, room. The group camera is left out because its state is
  // checked on its own.
  std::vector<bool> On() const {
    return {outdoor->gameObject().activeSelf(), zoom->gameObject().activeSelf(), indoor->gameObject().activeSelf(),
            room->gameObject().activeSelf()};
  }
};
using On = std::vector<bool>;
}  // namespace

TEST(CameraController, ModesSwitchTheLevelCameras) {
  Rig r;
  r.cc->SetCameraType(TopDownCameraType::indoor, false);
  EXPECT_EQ(r.On(), (On{false, false, true, false}));
  EXPECT_EQ(r.cc->CurrentActiveCamera(), r.indoor);

  // In outdoor mode false means "leave the zoom camera alone", not "switch it off": true turned it
  // on, and it is still on after the second call. Changing to room mode does turn it off.
  r.cc->SetCameraType(TopDownCameraType::outdoor, true);
  r.cc->SetCameraType(TopDownCameraType::outdoor, false);
  EXPECT_EQ(r.On(), (On{true, true, false, false})) << "the zoom camera stays as it was";
  EXPECT_EQ(r.cc->CurrentActiveCamera(), r.outdoor);

  r.cc->SetCameraType(TopDownCameraType::room, false);
  EXPECT_EQ(r.On(), (On{false, false, false, true}));

  for (auto type : {TopDownCameraType::custom, TopDownCameraType::group}) {
    r.cc->SetCameraType(type, true);
    EXPECT_EQ(r.On(), (On{false, false, false, false}));
    EXPECT_EQ(r.cc->CurrentActiveCamera(), nullptr);
    EXPECT_EQ(r.cc->currentCameraType(), type);
  }
  // This camera has been active since Rig created it.
  EXPECT_TRUE(r.group->gameObject().activeSelf()) << "the group camera is never switched here";
  EXPECT_EQ(&GameObject::Create("Toolbox").AddComponent<GameToolbox>().cameraController(), r.cc);
}

TEST(CameraController, TargetsAndGroups) {
  Rig r;
  auto& leader = GameObject::Create("Leader");
  r.cc->SetTarget(&leader.transform());
  for (VirtualCamera* cam : {r.outdoor, r.indoor, r.room, r.close}) {
    EXPECT_EQ(cam->follow.Get(), &leader.transform());
    EXPECT_EQ(cam->lookAt.Get(), &leader.transform());
  }
  EXPECT_FALSE(r.group->follow);

  std::vector<Transform*> heroes;
  for (const char* n : {"A", "B", "C"}) heroes.push_back(&GameObject::Create(n).transform());
  // This earlier member has to disappear: with appending the size would be 4, and the first entry
  // would have weight 3 and radius 2.
  r.targets->AddMember(leader.transform(), 3.0f, 2.0f);
  r.cc->SetGroupTargets(heroes);
  ASSERT_EQ(r.targets->members.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(r.targets->members[i].target.Get(), heroes[i]);
    EXPECT_EQ(r.targets->members[i].weight, 1.0f);
    EXPECT_EQ(r.targets->members[i].radius, 1.0f);
  }
}

/*
 * Checks the minimap rig and the sprites drawn on it. The rig waits in StateInit until it has
 * something to follow, then shows a large menu view or a small dungeon view, placed above its
 * target at a fixed height. Size, render texture and turning depend on the view. Markers and room
 * sprites are switched through their sprite renderers, depending on whether the room they belong
 * to has been visited.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Runner.h"
#include "engine/core/Transform.h"
#include "engine/display/SpriteRenderer.h"
#include "engine/physics/Collider.h"
#include "framework/core/Tags.h"
#include "tests/support/rpg/PartyFixture.h"
#include "world/MapUnlocks.h"
#include "world/dungeon/RoomSection.h"
#include "world/map/Minimap.h"

using namespace Orv::Engine;
using namespace Orv::Rpg;
using Orv::Common::Tags;

namespace {

class MinimapTest : public Orv::Testing::PartyFixture {
 public:
  MinimapTest() {
    party->gameObject().AddComponent<MapUnlocks>();
    // The names let View() report which of the two textures the camera draws into.
    small.name = "Small";
    large.name = "Large";
    auto& mainCamera = GameObject::Create("Main Camera");
    mainCamera.SetTag(Tags::mainCamera);
    mainCamera.AddComponent<Camera>();
    // Looking down at 50 degrees, turned 30 degrees from north.
    mainCamera.transform().SetRotation(Math::Euler(50.0f, 30.0f, 0.0f));
    main = &mainCamera.transform();
  }

  Minimap& Rig(bool rotate = false) {
    auto& go = GameObject::Create("MinimapRig");
    go.SetTag(Tags::minimap);
    // Inactive until camera, textures and the rotate setting are in place, so the rig does not
    // start half wired.
    go.SetActive(false);
    auto& minimap = go.AddComponent<Minimap>();
    minimap.minimapCamera = &GameObject::Create("MinimapCamera", &go.transform()).AddComponent<Camera>();
    minimap.minimapCamera->orthographic = true;
    minimap.smallRenderTexture.Bind(&small);
    minimap.largeRenderTexture.Bind(&large);
    minimap.allowMinimapRotate = rotate;
    go.SetActive(true);
    return minimap;
  }
  GameObject& Leader(Vector3 at) {
    // The running number keeps names apart when a test adds a second leader after destroying the
    // first.
    GameObject& hero = AddHero("Ayla" + std::to_string(++heroes));
    hero.SetTag(Tags::player);
    hero.transform().SetPosition(at);
    hero.AddComponent<SphereCollider>();
    return hero;
  }
  // Which view the rig shows: its state, camera size and render target.
  static std::string View(const Minimap& m) {
    const Camera& c = *m.minimapCamera;
    // Yields text such as "StateMenu 400 Large"; the cast drops any fraction of the camera size.
    return m.stateMachine.GetKey() + " " + std::to_string(static_cast<int>(c.orthographicSize)) + " " +
           (c.targetTexture ? c.targetTexture->name : std::string("none"));
  }
  static float Yaw(const Minimap& m) { return m.transform().eulerAngles().y; }

  void Frames(int n) { Runner::RunFrames(world, n); }
  RenderTexture small, large;
  Transform* main = nullptr;
  int heroes = 0;
};

TEST_F(MinimapTest, TheLargeViewAskedForWithoutALeaderWaitsForOneAndFindsTheNextAfterASceneChange) {
  Minimap& minimap = Rig();
  Frames(2);
  EXPECT_EQ(minimap.stateMachine.GetKey(), Minimap::StateInit);
  minimap.SetLarge();
  Frames(2);
  // The request for the large view does not end the wait by itself, but it is remembered: the
  // leader created next brings up that view.
  EXPECT_EQ(minimap.stateMachine.GetKey(), Minimap::StateInit);

  GameObject& leader = Leader({3.0f, 1.0f, -7.0f});
  Frames(2);
  EXPECT_EQ(View(minimap), "StateMenu 400 Large");
  // x and z come from the leader while the height stays at 80, also after the leader climbs from 1
  // to 5 below.
  EXPECT_EQ(minimap.transform().position(), Vector3(3.0f, 80.0f, -7.0f));
  leader.transform().SetPosition({10.0f, 5.0f, 2.0f});
  Frames(1);
  EXPECT_EQ(minimap.transform().position(), Vector3(10.0f, 80.0f, 2.0f)) << "after the leader's own move";

  Destroy(&leader);
  Frames(2);
  // Losing the leader sends the rig back to waiting. It keeps the large view, so the next leader
  // brings that back without another SetLarge().
  EXPECT_EQ(minimap.stateMachine.GetKey(), Minimap::StateInit);
  Leader({-4.0f, 0.0f, 9.0f});
  Frames(2);
  EXPECT_EQ(View(minimap), "StateMenu 400 Large");
  EXPECT_EQ(minimap.transform().position(), Vector3(-4.0f, 80.0f, 9.0f));
  minimap.SetSmall();
  // No frame runs in between, so the switch of state, size and texture happens within the call.
  EXPECT_EQ(View(minimap), "StateDungeon 100 Small");
}

TEST_F(MinimapTest, OnlyTheSmallViewTurnsWithTheMainCameraAndOnlyWhenAllowed) {
  Leader({0.0f, 0.0f, 0.0f});
  struct Case {
    bool rotate;
    bool large;
    float yaw;
  };
  // The main camera is turned by 30 degrees, so a yaw of 30 means the rig follows it and 0 means
  // it keeps north. The third case shows that the large view ignores the permission.
  for (const Case& c : {Case{true, false, 30.0f}, Case{false, false, 0.0f}, Case{true, true, 0.0f}}) {
    Minimap& minimap = Rig(c.rotate);
    // Written directly before the first frame, so the rig picks its opening view from this value
    // without a call to SetLarge().
    minimap.isLarge = c.large;
    Frames(2);
    EXPECT_EQ(View(minimap), c.large ? "StateMenu 400 Large" : "StateDungeon 100 Small");
    EXPECT_NEAR(Yaw(minimap), c.yaw, 1e-3f) << c.rotate << c.large;
    EXPECT_NEAR(minimap.transform().eulerAngles().x, 0.0f, 1e-3f) << "no pitch";
  }
}

TEST_F(MinimapTest, ATargetSetBeforehandIsFollowedFromTheFirstSwitchWithoutLookingForTheLeader) {
  // A decoy: had the rig looked for the leader, it would end up at (50, 80, 50) and not above the
  // boat.
  Leader({50.0f, 0.0f, 50.0f});
  auto& boat = GameObject::Create("Boat");
  boat.transform().SetPosition({1.0f, 0.0f, 2.0f});
  Minimap& minimap = Rig();
  minimap.target = &boat.transform();
  // A target set by hand does not start the view; the rig remains at the origin until SetSmall()
  // is called.
  Frames(3);
  EXPECT_EQ(minimap.stateMachine.GetKey(), Minimap::StateInit);
  EXPECT_EQ(minimap.transform().position(), Vector3(0.0f)) << "following nothing yet";
  minimap.SetSmall();
  Frames(1);
  EXPECT_EQ(minimap.transform().position(), Vector3(1.0f, 80.0f, 2.0f));
}

TEST_F(MinimapTest, MarkersShowInVisitedRoomsOutsideAnyRoomOrAlwaysWhenSet) {
  GameObject& leader = Leader({0.0f, 0.0f, 0.0f});
  auto& roomObject = GameObject::Create("Room");
  roomObject.AddComponent<BoxCollider>().isTrigger = true;
  RoomSection& room = roomObject.AddComponent<RoomSection>();

  auto marker = [](const std::string& name) -> MinimapItem& {
    auto& go = GameObject::Create(name);
    go.SetTag(Tags::minimapItem);
    go.AddComponent<SpriteRenderer>();
    return go.AddComponent<MinimapItem>();
  };
  MinimapItem& inRoom = marker("InRoom");
  MinimapItem& always = marker("Always");
  MinimapItem& roaming = marker("NeverInARoom");
  always.alwaysShow = true;
  // Both markers get the same room, so alwaysShow alone makes the difference between them. The
  // third marker is given none and counts as outside any room.
  inRoom.SetRoomSection(room);
  always.SetRoomSection(room);

  // The room's sprite sits two levels below it; a stray sprite has no room above.
  auto& piece = GameObject::Create("Piece", &roomObject.transform());
  auto& roomSprite = GameObject::Create("MinimapSprite", &piece.transform()).AddComponent<SpriteRenderer>();
  MinimapRoom& mapRoom = roomSprite.gameObject().AddComponent<MinimapRoom>();
  auto& sleepingSprite = GameObject::Create("Sleeping", &roomObject.transform()).AddComponent<SpriteRenderer>();
  MinimapRoom& sleeping = sleepingSprite.gameObject().AddComponent<MinimapRoom>();
  auto& straySprite = GameObject::Create("Stray").AddComponent<SpriteRenderer>();
  MinimapRoom& stray = straySprite.gameObject().AddComponent<MinimapRoom>();

  // Visibility is the renderer's enabled flag; the objects themselves stay active.
  auto shown = [](const Component& c) { return c.GetComponent<SpriteRenderer>()->enabled(); };
  Frames(2);
  // Nothing assigned this section: the sprite found it by searching upwards past its direct
  // parent.
  EXPECT_EQ(mapRoom.roomSection.Get(), &room);
  EXPECT_FALSE(shown(mapRoom));
  EXPECT_FALSE(shown(inRoom));
  EXPECT_TRUE(shown(always));
  EXPECT_TRUE(shown(roaming));

  sleeping.SetEnabled(false);  // a disabled room sprite no longer listens
  // Called by hand with the leader's collider, so the visit does not depend on the physics step.
  room.OnTriggerEnter(*leader.GetComponent<SphereCollider>());
  Frames(1);
  EXPECT_TRUE(shown(mapRoom));
  EXPECT_TRUE(shown(inRoom));
  // Even an explicit request to show is refused without a room.
  stray.RefreshVisible(true);
  EXPECT_FALSE(shown(stray)) << "no room section: it stays hidden";
  // It was disabled before the visit, so the change in its room passed it by.
  EXPECT_FALSE(shown(sleeping));
}

}  // namespace

/*
 * Checks which 2D contacts are reported, in which order and at which step, and how bodies move.
 * Fixture owns the world and one shared log; its helpers put a ContactLog2D on each object, which
 * appends a line for what that object hears. A test places bodies and walls, runs frames of one
 * physics step each and compares the log as a whole. The line order matters: the object created
 * first hears first, so swapping two creations changes the expected text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/Physics2D.h"
#include "engine/core/Runner.h"

using namespace Orv::Engine;

namespace {

struct ContactLog2D : Component {
  // The list belongs to the caller and is shared by several objects, which is what makes the order
  // between them visible.
  explicit ContactLog2D(std::vector<std::string>* out) : log(out) {}
  std::vector<std::string>* log;
  std::vector<Collision2D> hits;
  void OnTriggerEnter2D(Collider2D& o) override { log->push_back(name() + " enter " + o.name()); }
  void OnTriggerExit2D(Collider2D& o) override { log->push_back(name() + " exit " + o.name()); }
  void OnCollisionEnter2D(const Collision2D& c) override {
    log->push_back(name() + " hit " + c.gameObject().name());
    // Kept as a copy, so that a test can look at the contact after the callback has returned.
    hits.push_back(c);
  }
};

struct Fixture {
  World world;
  std::vector<std::string> log;
  // One physics step per frame, so the frame counts in the tests are step counts as well.
  Fixture() { world.fixedDeltaTime = Runner::kFrame; }

  // Adds no collider: the test chooses one, and until then the body has nothing to touch with. The
  // place is a world position even under a parent.
  Rigidbody2D& Body(const char* name, Vector2 at, Transform* parent = nullptr) {
    auto& go = GameObject::Create(name, parent);
    go.transform().SetPosition({at.x, at.y, 0});
    go.AddComponent<ContactLog2D>(&log);
    return go.AddComponent<Rigidbody2D>();
  }
  // An enemy standing on a scroller at x 10, and the area it will be carried into at the origin.
  Rigidbody2D& RiderAndArea(GameObject*& scroller) {
    // Made before the enemy, so the area's line comes first in the log. It covers -2 to 2, well
    // away from the enemy at x 10.
    Wall("area", {0, 0}, {4, 4}, true);
    scroller = &GameObject::Create("scroller");
    scroller->transform().SetPosition({10, 0, 0});
    Rigidbody2D& enemy = Body("enemy", {10, 0}, &scroller->transform());
    enemy.gameObject().AddComponent<CircleCollider2D>().radius = 0.25f;
    return enemy;
  }
  // Has no rigidbody, so it stays put unless its transform is changed; as a trigger it serves as
  // an area.
  BoxCollider2D& Wall(const char* name, Vector2 at, Vector2 size, bool trigger = false) {
    auto& go = GameObject::Create(name);
    go.transform().SetPosition({at.x, at.y, 0});
    go.AddComponent<ContactLog2D>(&log);
    auto& box = go.AddComponent<BoxCollider2D>();
    box.size = size;
    box.isTrigger = trigger;
    return box;
  }
};

}  // namespace

TEST(Physics2D, BulletSensorEntersAndLeavesTheShip) {
  Fixture f;
  Rigidbody2D& ship = f.Body("ship", {0, 0});
  ship.gameObject().AddComponent<BoxCollider2D>().size = {1, 1};
  Rigidbody2D& bullet = f.Body("bullet", {-3, 0});
  auto& shot = bullet.gameObject().AddComponent<CircleCollider2D>();
  shot.radius = 0.1f;
  shot.isTrigger = true;
  bullet.velocity = {8, 0};

  Runner::RunUntil(f.world, [&] { return !f.log.empty(); }, 64);
  EXPECT_EQ(f.log, (std::vector<std::string>{"ship enter bullet", "bullet enter ship"}));
  EXPECT_EQ(ship.transform().position(), Vector3(0, 0, 0));  // a sensor pushes nothing
  // The bullet moves 8/64 = 0.125 a step and touches the ship's side at -0.5 once its centre
  // passes -0.6. At -0.625 it does not, at -0.5 it does; that step then carries it on to -0.375,
  // which is 0.125 from the expected value and explains the tolerance.
  EXPECT_NEAR(bullet.transform().position().x, -0.5f, 0.13f);  // touching at the step's start
  f.log.clear();
  Runner::RunUntil(f.world, [&] { return !f.log.empty(); }, 64);
  EXPECT_EQ(f.log, (std::vector<std::string>{"ship exit bullet", "bullet exit ship"}));
  EXPECT_NEAR(bullet.velocity.x, 8.0f, 1e-5f);
}

TEST(Physics2D, ASimulationSwitchedOffTouchesNothing) {
  Fixture f;
  Rigidbody2D& ship = f.Body("ship", {0, 0});
  ship.gameObject().AddComponent<BoxCollider2D>();
  Rigidbody2D& bullet = f.Body("bullet", {0, 0});
  bullet.gameObject().AddComponent<CircleCollider2D>().isTrigger = true;
  bullet.simulated = false;
  Runner::RunFrames(f.world, 3);
  EXPECT_TRUE(f.log.empty());

  bullet.simulated = true;
  // The two have lain on top of each other all along, so switching the simulation on is enough for
  // an enter, without any movement.
  Runner::RunFrames(f.world, 2);
  EXPECT_EQ(f.log, (std::vector<std::string>{"ship enter bullet", "bullet enter ship"}));
  ship.simulated = false;  // its overlaps end at the next step
  ship.velocity = {5, 0};
  Runner::RunFrames(f.world, 1);
  EXPECT_EQ(f.log.back(), "bullet exit ship");
  EXPECT_EQ(ship.transform().position(), Vector3(0, 0, 0));  // and it does not move
  ship.simulated = true;
  // The velocity set while switched off has to be cleared, or the ship would start to move once it
  // is simulated again.
  ship.velocity = {0, 0};
  Runner::RunFrames(f.world, 1);
  EXPECT_EQ(f.log.back(), "bullet enter ship");
  f.log.clear();
  Destroy(&ship.gameObject());  // told at once, while the ship still exists
  EXPECT_EQ(f.log, std::vector<std::string>{"bullet exit ship"});
  Runner::RunFrames(f.world, 2);
  // The destroyed ship hears nothing itself, and the steps that follow must not report the same
  // exit again.
  EXPECT_EQ(f.log.size(), 1u);
}

TEST(Physics2D, AngularVelocityTurnsTheBodyAboutZ) {
  Fixture f;
  Rigidbody2D& homing = f.Body("homing", {0, 0});
  homing.gameObject().AddComponent<CircleCollider2D>().isTrigger = true;
  homing.angularVelocity = 90.0f;
  homing.velocity = {1, 0};
  // 32 steps at 90 degrees a second turn the body by 45 degrees, from x towards y.
  Runner::RunFrames(f.world, 32);  // half a second
  Vector3 right = homing.transform().right();
  EXPECT_NEAR(right.x, std::cos(45.0f * Math::Deg2Rad), 1e-4f);
  EXPECT_NEAR(right.y, std::sin(45.0f * Math::Deg2Rad), 1e-4f);
  EXPECT_NEAR(homing.angularVelocity, 90.0f, 1e-3f);
  // The velocity is in world space: the body turns, but its path stays straight along x.
  EXPECT_NEAR(homing.transform().position().x, 0.5f, 1e-5f);
}

TEST(Physics2D, BodiesRidingAMovingParentMeetTheAreaTheyReach) {
  Fixture f;
  GameObject* scroller = nullptr;
  Rigidbody2D& enemy = f.RiderAndArea(scroller);
  enemy.velocity = {0, 1};
  Runner::RunFrames(f.world, 1);
  EXPECT_TRUE(f.log.empty());

  scroller->transform().SetPosition({2, 0, 0});  // the level moves under it
  // One step has to take over the parent's move and find the overlap. At x 2 the enemy's centre
  // lies on the area's edge, so its radius of 0.25 reaches inside.
  Runner::RunFrames(f.world, 1);
  EXPECT_EQ(f.log, (std::vector<std::string>{"area enter enemy", "enemy enter area"}));
  Vector3 p = enemy.transform().position();
  EXPECT_NEAR(p.x, 2.0f, 1e-5f);
  EXPECT_NEAR(p.y, 2.0f / 64.0f, 1e-5f);  // its own velocity on top, two steps of it
}

TEST(Physics2D, SolidBodyHitsAWallOnce) {
  Fixture f;
  f.Wall("Right", {3, 0}, {1, 10});
  Rigidbody2D& pickup = f.Body("pickup", {0, 0});
  pickup.gameObject().AddComponent<CircleCollider2D>().radius = 0.25f;
  pickup.freezeRotation = true;
  pickup.velocity = {4, 0};
  // The wall's face is at 3 - 0.5 = 2.5, so the centre can get to 2.25. At 4/64 a step that takes
  // 36 frames, within the limit of 64.
  Runner::RunUntil(f.world, [&] { return !f.log.empty(); }, 64);
  ASSERT_EQ(f.log, (std::vector<std::string>{"Right hit pickup", "pickup hit Right"}));
  auto& own = *pickup.GetComponent<ContactLog2D>();
  EXPECT_EQ(own.hits[0].gameObject().name(), "Right");
  // Seen from the pickup, gameObject is the wall, while otherCollider is the pickup's own
  // collider.
  EXPECT_EQ(own.hits[0].otherCollider, pickup.GetComponent<Collider2D>());
  EXPECT_NEAR(own.hits[0].relativeVelocity.x, 4.0f, 1e-4f);
  // The pickup stays against the wall during these frames, and a contact that goes on must not be
  // told as a new hit.
  Runner::RunFrames(f.world, 10);
  EXPECT_LT(pickup.transform().position().x, 2.5f - 0.25f + 0.02f);  // stopped by the wall
  EXPECT_EQ(f.log.size(), 2u);
}

TEST(Physics2D, ReshapingKeepsAnOverlapThatGoesOn) {
  Fixture f;
  BoxCollider2D& area = f.Wall("area", {0, 0}, {4, 4}, true);
  Rigidbody2D& ship = f.Body("ship", {0, 0});
  ship.gameObject().AddComponent<CircleCollider2D>().radius = 0.5f;
  Runner::RunFrames(f.world, 2);
  EXPECT_EQ(f.log, (std::vector<std::string>{"area enter ship", "ship enter area"}));
  f.log.clear();

  // Neither a grown area nor a ship taken under it (world place kept) ends the overlap.
  area.size = {5, 5};
  Runner::RunFrames(f.world, 2);
  area.transform().SetLocalScale({3, 3, 1});
  // Keeping the world place matters: the area is now scaled by 3, and the ship must not be moved
  // or resized by its new parent.
  ship.transform().SetParent(&area.transform(), true);
  Runner::RunFrames(f.world, 2);
  EXPECT_TRUE(f.log.empty());

  // A reshape that leaves the ship outside does end it, once.
  area.size = {0.1f, 0.1f};
  // With the scale of 3 the area is 0.3 wide and centred 9 away, clear of the ship of radius 0.5.
  // Both fields change before the next step, so it sees a single reshape.
  area.offset = {3, 0};
  Runner::RunFrames(f.world, 2);
  EXPECT_EQ(f.log, (std::vector<std::string>{"area exit ship", "ship exit area"}));
}

TEST(Physics2D, ABulletSwitchedOffByTheShipHearsTheEnterBeforeItsExit) {
  // Switches the other object off from inside the callback, while the pair is still being told.
  struct PutAway : Component {
    void OnTriggerEnter2D(Collider2D& o) override { o.gameObject().SetActive(false); }
  };
  Fixture f;
  Rigidbody2D& ship = f.Body("ship", {0, 0});
  ship.gameObject().AddComponent<PutAway>();
  ship.gameObject().AddComponent<BoxCollider2D>();
  Rigidbody2D& bullet = f.Body("bullet", {0, 0});
  bullet.gameObject().AddComponent<CircleCollider2D>().isTrigger = true;
  Runner::RunFrames(f.world, 2);
  // The ship's enter comes first and puts the bullet away, yet the exits wait until the bullet has
  // heard its own enter. Both sides thus get a matching pair, and the second frame adds nothing.
  EXPECT_EQ(f.log, (std::vector<std::string>{"ship enter bullet", "bullet enter ship", "ship exit bullet", "bullet exit ship"}));
}

TEST(Physics2D, ChangingTheBodyTypeKeepsAnOverlapThatGoesOn) {
  Fixture f;
  Rigidbody2D& bullet = f.Body("bullet", {0, 0});
  bullet.gameObject().AddComponent<CircleCollider2D>().isTrigger = true;
  Rigidbody2D& ship = f.Body("ship", {0, 0});
  ship.gameObject().AddComponent<CircleCollider2D>();
  Runner::RunFrames(f.world, 2);
  f.log.clear();
  // A pair needs at least one dynamic body to count as touching. Changing the type must not show
  // as an exit followed by a new enter.
  ship.bodyType = RigidbodyType2D::Kinematic;  // the bullet is still dynamic: they go on touching
  Runner::RunFrames(f.world, 3);
  EXPECT_TRUE(f.log.empty());
  bullet.bodyType = RigidbodyType2D::Kinematic;  // now nothing dynamic is left between them
  Runner::RunFrames(f.world, 2);
  // Both bodies are in the same place as before; the overlap ends because of their types alone.
  EXPECT_EQ(f.log, (std::vector<std::string>{"bullet exit ship", "ship exit bullet"}));
}

TEST(Physics2D, ABodyStillForLongStillMeetsTheAreaItIsCarriedInto) {
  Fixture f;
  GameObject* scroller = nullptr;
  f.RiderAndArea(scroller);
  // A body at rest for this long must not be passed over: the next step still has to notice that
  // its parent carried it from x 10 to x 2.
  Runner::RunFrames(f.world, 128);  // two seconds without a velocity of its own
  scroller->transform().SetPosition({2, 0, 0});
  Runner::RunFrames(f.world, 1);
  EXPECT_EQ(f.log, (std::vector<std::string>{"area enter enemy", "enemy enter area"}));
}

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/core/Runner.h"

using namespace Orv::Engine;

namespace {

// Writes every contact it hears of as "<own object> <event> <other object>".
struct ContactLog : Component {
  explicit ContactLog(std::vector<std::string>* out) : log(out) {}
  std::vector<std::string>* log;
  void OnTriggerEnter(Collider& o) override { log->push_back(name() + " enter " + o.name()); }
  void OnTriggerStay(Collider& o) override { log->push_back(name() + " stay " + o.name()); }
  void OnTriggerExit(Collider& o) override { log->push_back(name() + " exit " + o.name()); }
  void OnCollisionEnter(const Collision& c) override { log->push_back(name() + " hit " + c.gameObject().name()); }
  void OnCollisionExit(const Collision& c) override { log->push_back(name() + " left " + c.gameObject().name()); }
};

// One fixed step per frame keeps the expectations frame by frame.
void OneStepPerFrame(World& world) { world.fixedDeltaTime = Runner::kFrame; }

BoxCollider& Box(const char* name, Vector3 at, Vector3 size, int layer = LayerMask::kLevel, bool trigger = false) {
  auto& go = GameObject::Create(name);
  go.SetLayer(layer);
  go.transform().SetPosition(at);
  auto& box = go.AddComponent<BoxCollider>();
  box.size = size;
  box.isTrigger = trigger;
  return box;
}

CharacterController& Walker(Vector3 at) {
  auto& go = GameObject::Create("walker");
  go.transform().SetPosition(at);
  auto& cc = go.AddComponent<CharacterController>();
  cc.radius = 0.5f;
  cc.height = 2.0f;
  return cc;
}

}  // namespace

TEST(Triggers, EnterStayExitFollowOverlapAtEachStep) {
  std::vector<std::string> log;
  World world;
  OneStepPerFrame(world);
  Box("zone", {0, 0, 0}, {2, 2, 2}, LayerMask::kDefault, true).gameObject().AddComponent<ContactLog>(&log);
  auto& ball = GameObject::Create("ball");
  ball.transform().SetPosition({10, 0, 0});
  ball.AddComponent<SphereCollider>();
  ball.AddComponent<Rigidbody>().isKinematic = true;  // moved by hand
  ball.AddComponent<ContactLog>(&log);

  Runner::RunFrames(world, 2);
  EXPECT_TRUE(log.empty());
  ball.transform().SetPosition({0.5f, 0, 0});  // a teleport, not a move: still an enter
  Runner::RunFrames(world, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"zone enter ball", "ball enter zone", "zone stay ball", "ball stay zone"}));
  log.clear();
  ball.transform().SetPosition({10, 0, 0});
  Runner::RunFrames(world, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"zone exit ball", "ball exit zone"}));
}

// The physics tells a component only the trigger hooks its classes override: one taking them
// from its base hears them all, one overriding only the stay hears only that.
struct InheritedLog : ContactLog {
  using ContactLog::ContactLog;
};
struct StayOnly : Component {
  explicit StayOnly(std::vector<std::string>* out) : log(out) {}
  std::vector<std::string>* log;
  void OnTriggerStay(Collider& o) override { log->push_back(name() + " stays " + o.name()); }
};

TEST(Triggers, EachComponentHearsTheHooksItsClassesOverride) {
  std::vector<std::string> log;
  World world;
  OneStepPerFrame(world);
  Box("zone", {0, 0, 0}, {2, 2, 2}, LayerMask::kDefault, true).gameObject().AddComponent<InheritedLog>(&log);
  auto& ball = GameObject::Create("ball");
  ball.transform().SetPosition({0.5f, 0, 0});
  ball.AddComponent<SphereCollider>();
  ball.AddComponent<Rigidbody>().isKinematic = true;
  ball.AddComponent<StayOnly>(&log);
  Runner::RunFrames(world, 2);
  ball.transform().SetPosition({10, 0, 0});
  Runner::RunFrames(world, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"zone enter ball", "zone stay ball", "ball stays zone", "zone exit ball"}));
}

TEST(Triggers, DeactivatingOrDestroyingRaisesExitAtOnce) {
  std::vector<std::string> log;
  World world;
  OneStepPerFrame(world);
  auto& zone = Box("zone", {0, 0, 0}, {2, 2, 2}, LayerMask::kDefault, true);
  zone.gameObject().AddComponent<ContactLog>(&log);
  auto& ball = GameObject::Create("ball");
  auto& sphere = ball.AddComponent<SphereCollider>();
  ball.AddComponent<Rigidbody>().isKinematic = true;
  Runner::RunFrames(world, 1);
  ASSERT_EQ(log, std::vector<std::string>{"zone enter ball"});

  ball.SetActive(false);
  EXPECT_EQ(log.back(), "zone exit ball");
  ball.SetActive(true);
  Runner::RunFrames(world, 1);
  EXPECT_EQ(log.back(), "zone enter ball");

  sphere.SetEnabled(false);
  EXPECT_EQ(log.back(), "zone exit ball");
  sphere.SetEnabled(true);
  Runner::RunFrames(world, 1);
  log.clear();
  Destroy(&ball);
  EXPECT_EQ(log, std::vector<std::string>{"zone exit ball"});
  Runner::RunFrames(world, 2);
  EXPECT_EQ(log.size(), 1u);
}

TEST(Triggers, PairsOfOneStepAreToldInCreationOrder) {
  std::vector<std::string> log;
  World world;
  OneStepPerFrame(world);
  Box("b-zone", {0, 0, 0}, {2, 2, 2}, LayerMask::kDefault, true).gameObject().AddComponent<ContactLog>(&log);
  Box("a-zone", {1, 0, 0}, {2, 2, 2}, LayerMask::kDefault, true).gameObject().AddComponent<ContactLog>(&log);
  auto& ball = GameObject::Create("ball");
  ball.transform().SetPosition({0.5f, 0, 0});
  ball.AddComponent<SphereCollider>().radius = 0.25f;
  ball.AddComponent<Rigidbody>().useGravity = false;
  Runner::RunFrames(world, 1);
  // The zones overlap each other too, but fixed volumes only meet what moves.
  EXPECT_EQ(log, (std::vector<std::string>{"b-zone enter ball", "a-zone enter ball"}));
  auto& mover = GameObject::Create("mover");
  mover.AddComponent<SphereCollider>().isTrigger = true;
  mover.AddComponent<Rigidbody>().useGravity = false;
  log.clear();
  Runner::RunFrames(world, 1);
  // A moving trigger meets triggers too; every pair is told in the order of its older side.
  EXPECT_EQ(log, (std::vector<std::string>{"b-zone stay ball", "b-zone enter mover", "a-zone stay ball",
                                           "a-zone enter mover"}));
}

TEST(Triggers, AStepFindsEveryTouchingPairWithATriggerAndAMover) {
  // Crowds of fixed and moving colliders, triggers and solids, boxes and spheres, with many
  // triggers and with a few: the step tells exactly the pairs that testing every pair finds (a
  // trigger in it, one side moving, the trigger measured against the other, the older of two
  // triggers first), in the order of their sides.
  struct Crowd {
    int colliders;
    int triggerEvery;  // one collider in so many is a solid, or a trigger when negative
  };
  for (const Crowd crowd : {Crowd{160, 3}, Crowd{90, -8}}) {
    std::vector<std::string> log;
    World world;
    OneStepPerFrame(world);
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> pos(-12.0f, 12.0f), size(0.5f, 6.0f);
    struct Made {
      Collider* collider;
      bool mover;
    };
    std::vector<Made> all;
    for (int i = 0; i < crowd.colliders; ++i) {
      auto& go = GameObject::Create("c" + std::to_string(i));
      go.transform().SetPosition({pos(rng), pos(rng) * 0.2f, pos(rng)});
      Collider* c;
      if (i % 2 == 0) {
        auto& b = go.AddComponent<BoxCollider>();
        b.size = {size(rng), size(rng), size(rng)};
        c = &b;
      } else {
        auto& s = go.AddComponent<SphereCollider>();
        s.radius = size(rng) * 0.5f;
        c = &s;
      }
      c->isTrigger = crowd.triggerEvery > 0 ? i % crowd.triggerEvery != 0 : i % -crowd.triggerEvery == 0;
      const bool mover = i % 5 < 2;
      if (mover) go.AddComponent<Rigidbody>().isKinematic = true;
      go.AddComponent<ContactLog>(&log);
      all.push_back({c, mover});
    }
    Runner::RunFrames(world, 1);
    std::vector<std::string> expect;
    for (size_t i = 0; i < all.size(); ++i)
      for (size_t j = i + 1; j < all.size(); ++j) {
        Collider& a = *all[i].collider;
        Collider& b = *all[j].collider;
        if (!(all[i].mover || all[j].mover) || !(a.isTrigger || b.isTrigger)) continue;
        const bool aFirst = a.isTrigger;
        const Geometry::Shape sa = a.WorldShape(), sb = b.WorldShape();
        if (Geometry::Separate(aFirst ? sa : sb, aFirst ? sb : sa).distance >= 0.0f) continue;
        expect.push_back(a.name() + " enter " + b.name());
        expect.push_back(b.name() + " enter " + a.name());
      }
    ASSERT_GT(expect.size(), 20u) << crowd.colliders;
    EXPECT_EQ(log, expect) << crowd.colliders;
  }
}

TEST(CharacterController, StandsOnTheFloorAndSlidesAlongAWall) {
  World world;
  Box("floor", {0, -0.5f, 0}, {20, 1, 20});
  Box("wall", {1.5f, 1, 0}, {1, 4, 20});
  auto& cc = Walker({0, 1.2f, 0});
  Runner::RunFrames(world, 1);

  CollisionFlags fall = cc.Move({0, -0.5f, 0});
  EXPECT_TRUE(HasFlag(fall, CollisionFlags::Below));
  EXPECT_TRUE(cc.isGrounded());
  EXPECT_NEAR(cc.transform().position().y, 1.0f, 1e-4f);

  // Into the wall at 45 degrees while falling: the push into the wall is lost, the rest slides.
  CollisionFlags slide = cc.Move({1.0f, -0.1f, 1.0f});
  EXPECT_TRUE(HasFlag(slide, CollisionFlags::Sides));
  EXPECT_TRUE(HasFlag(slide, CollisionFlags::Below));
  Vector3 p = cc.transform().position();
  EXPECT_NEAR(p.x, 0.5f, 1e-3f);  // wall face at 1, radius 0.5
  EXPECT_NEAR(p.z, 1.0f, 1e-4f);
  EXPECT_NEAR(p.y, 1.0f, 1e-4f);

  EXPECT_TRUE(HasFlag(cc.Move({0, 0, 0}), CollisionFlags::Below));  // settles where it stands
  EXPECT_EQ(cc.transform().position(), p);
}

TEST(CharacterController, HitsTheCeilingAndDoesNothingWhileDisabled) {
  World world;
  Box("ceiling", {0, 3.5f, 0}, {20, 1, 20});
  auto& cc = Walker({0, 1, 0});
  EXPECT_EQ(cc.Move({0, 2, 0}), CollisionFlags::Above);
  EXPECT_NEAR(cc.transform().position().y, 2.0f, 1e-4f);

  cc.SetEnabled(false);
  EXPECT_EQ(cc.Move({0, -1, 0}), CollisionFlags::None);
  EXPECT_NEAR(cc.transform().position().y, 2.0f, 1e-4f);
}

TEST(CharacterController, TeleportIsSeenByTheNextMoveAndTheTriggers) {
  std::vector<std::string> log;
  World world;
  OneStepPerFrame(world);
  Box("zone", {20, 1, 0}, {2, 2, 2}, LayerMask::kDefault, true).gameObject().AddComponent<ContactLog>(&log);
  Box("post", {0, 1, 5}, {1, 2, 1});
  auto& cc = Walker({0, 1, 0});
  cc.Teleport({0, 1, 3.5f});
  cc.Move({0, 0, 1});  // stopped by the post at z 4.5 minus the radius
  EXPECT_NEAR(cc.transform().position().z, 4.0f, 1e-3f);
  cc.Teleport({20, 1, 0});
  Runner::RunFrames(world, 1);
  EXPECT_EQ(log, std::vector<std::string>{"zone enter walker"});
}

TEST(Queries, RaycastHitsTheNearestColliderOfTheMaskedLayers) {
  World world;
  LayerMask::Define(5, "Props");
  Box("near-default", {2, 0, 0}, {1, 1, 1}, LayerMask::kDefault);
  Box("level", {4, 0, 0}, {1, 1, 1}, LayerMask::kLevel);
  Box("far-prop", {6, 0, 0}, {1, 1, 1}, 5);
  Box("trigger", {1, 0, 0}, {0.5f, 1, 1}, LayerMask::kDefault, true);
  Box("around-origin", {0, 0, 0}, {0.2f, 0.2f, 0.2f}, LayerMask::kDefault);

  struct Case {
    int mask;
    QueryTriggers triggers;
    const char* expect;
    float distance;
  };
  for (const Case& c : {Case{LayerMask::Everything, QueryTriggers::Ignore, "near-default", 1.5f},
                        Case{LayerMask::Everything, QueryTriggers::Collide, "trigger", 0.75f},
                        Case{LayerMask::GetMask({"Level", "Props"}), QueryTriggers::Ignore, "level", 3.5f},
                        Case{LayerMask::GetMask({"Props"}), QueryTriggers::Collide, "far-prop", 5.5f}}) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, Physics::kInfinity, c.mask, c.triggers)) << c.expect;
    EXPECT_EQ(hit.gameObject().name(), c.expect);
    EXPECT_NEAR(hit.distance, c.distance, 1e-5f);
    EXPECT_NEAR(hit.point.x, c.distance, 1e-5f);
    EXPECT_EQ(hit.normal, Vector3(-1, 0, 0));
  }
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 1.0f));     // too short
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));           // no direction
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {-1, 0, 0}, hit));          // only the box it starts in

  auto names = [](const std::vector<Collider*>& found) {
    std::vector<std::string> out;
    for (Collider* c : found) out.push_back(c->name());
    return out;
  };
  EXPECT_EQ(names(Physics::OverlapSphere({1.5f, 0, 0}, 1.0f)), (std::vector<std::string>{"near-default"}));
  EXPECT_EQ(names(Physics::OverlapSphere({1.5f, 0, 0}, 1.0f, LayerMask::Everything, QueryTriggers::Collide)),
            (std::vector<std::string>{"near-default", "trigger"}));
  EXPECT_TRUE(Physics::OverlapSphere({1.5f, 0, 0}, 1.0f, LayerMask::GetMask({"Level"})).empty());
}

TEST(Queries, RaycastHitsSpheresAndCapsulesOnTheirSurface) {
  World world;
  auto& s = GameObject::Create("sphere");
  s.transform().SetPosition({0, 0, 5});
  s.AddComponent<SphereCollider>().radius = 1.0f;
  auto& cc = Walker({3, 0, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 4.0f, 1e-5f);
  ASSERT_TRUE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, hit));  // down onto the capsule's top
  EXPECT_EQ(hit.collider, &cc);
  EXPECT_NEAR(hit.point.y, 1.0f, 1e-5f);
  ASSERT_TRUE(Physics::Raycast({0, 0.3f, 0}, {1, 0, 0}, hit));  // its side
  EXPECT_NEAR(hit.distance, 2.5f, 1e-5f);
  ASSERT_TRUE(Physics::Raycast({0, 0.7f, 0}, {1, 0, 0}, hit));  // its round top
  EXPECT_NEAR(hit.distance, 3.0f - std::sqrt(0.25f - 0.04f), 1e-5f);
}

TEST(Queries, PiecesMadeAndMovedInAFrameAreFoundWhereTheyEnded) {
  // As a floor is built: pieces made at the origin under a root, then the root moved, all after
  // this frame's step, and asked about before the next.
  World world;
  auto& ground = GameObject::Create("ground").AddComponent<BoxCollider>();
  ground.size = {100, 1, 100};
  world.Step(Runner::kFrame);
  auto& root = GameObject::Create("root");
  auto& piece = GameObject::Create("piece", &root.transform()).AddComponent<BoxCollider>();
  auto& ball = GameObject::Create("ball", &piece.transform()).AddComponent<SphereCollider>();
  ball.transform().SetLocalPosition({0, 1, 0});
  root.transform().SetPosition({30, 0, 0});
  EXPECT_EQ(Physics::OverlapSphere({30, 0, 0}, 0.1f), (std::vector<Collider*>{&ground, &piece}));
  EXPECT_EQ(Physics::OverlapSphere({30, 1, 0}, 0.1f), (std::vector<Collider*>{&ball}));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({30, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, &ball);
  // Switched off before anything asked, a piece is never found; nothing is left at the origin.
  auto& gone = GameObject::Create("gone").AddComponent<SphereCollider>();
  gone.SetEnabled(false);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.1f), (std::vector<Collider*>{&ground}));
}

TEST(Queries, AStepSeesEveryChangeThatShapesACollider) {
  // The world remakes only the shapes whose placement or fields changed since it made them: a
  // change of any of them, on the collider's own object or above it, reaches the next step.
  struct Case {
    const char* what;
    std::function<void(Transform& grand, Transform& parent, Transform& self, BoxCollider& box)> change;
    Vector3 probe;  // a point inside the box after the change only
  };
  const Case cases[] = {
      {"own position", [](Transform&, Transform&, Transform& t, BoxCollider&) { t.SetLocalPosition({10, 0, 4}); },
       {10, 0, 4}},
      {"parent moved", [](Transform&, Transform& p, Transform&, BoxCollider&) { p.SetPosition({0, 0, 4}); }, {10, 0, 4}},
      {"grandparent moved", [](Transform& g, Transform&, Transform&, BoxCollider&) { g.Translate({0, 0, 4}); },
       {10, 0, 4}},
      {"parent turned", [](Transform&, Transform& p, Transform&, BoxCollider&) { p.Rotate({0, 90, 0}); }, {0, 0, -10}},
      {"parent scaled", [](Transform&, Transform& p, Transform&, BoxCollider&) { p.SetLocalScale(Vector3(2)); },
       {20, 0, 0}},
      {"moved to another parent", [](Transform& g, Transform&, Transform& t, BoxCollider&) { t.SetParent(&g, false); },
       {10, 0, 2}},
      {"box grown", [](Transform&, Transform&, Transform&, BoxCollider& b) { b.size = Vector3(8); }, {13.5f, 0, 0}},
      {"box centre moved", [](Transform&, Transform&, Transform&, BoxCollider& b) { b.center = {0, 0, 4}; },
       {10, 0, 4}},
  };
  for (const Case& c : cases) {
    World world;
    auto& grand = GameObject::Create("grand");
    grand.transform().SetPosition({0, 0, 2});  // so a move to it changes the world placement
    auto& parent = GameObject::Create("parent", &grand.transform());
    parent.transform().SetPosition({0, 0, 0});
    auto& self = GameObject::Create("self", &parent.transform());
    self.transform().SetLocalPosition({10, 0, 0});
    auto& box = self.AddComponent<BoxCollider>();
    world.Step(Runner::kFrame);
    ASSERT_TRUE(Physics::OverlapSphere(c.probe, 0.1f).empty()) << c.what;
    c.change(grand.transform(), parent.transform(), self.transform(), box);
    world.Step(0.02f);
    EXPECT_EQ(Physics::OverlapSphere(c.probe, 0.1f), (std::vector<Collider*>{&box})) << c.what;
  }
}

TEST(Queries, OverlapSphereMatchesEveryColliderItTouches) {
  // Scattered over many grid cells, with room-sized boxes that the coarse grid holds and one
  // collider too big for any grid: the broad phase must find exactly what testing every collider
  // finds, also after the room-sized boxes moved across cells (negative ones included).
  World world;
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> pos(-30.0f, 30.0f), size(0.2f, 3.0f), wide(17.0f, 40.0f);
  std::vector<Collider*> all;
  std::vector<Transform*> rooms;
  for (int i = 0; i < 150; ++i) {
    auto& go = GameObject::Create("c" + std::to_string(i));
    go.transform().SetPosition({pos(rng), pos(rng) * 0.1f, pos(rng)});
    go.transform().SetEulerAngles({0, pos(rng) * 6.0f, 0});
    if (i % 3 == 0) all.push_back(&go.AddComponent<SphereCollider>());
    else if (i % 3 == 1) all.push_back(&go.AddComponent<CapsuleCollider>());
    else {
      auto& b = go.AddComponent<BoxCollider>();
      b.size = {size(rng), size(rng), size(rng)};
      if (i % 15 == 2) {
        b.size = {wide(rng), 1.0f, wide(rng)};
        rooms.push_back(&go.transform());
      }
      all.push_back(&b);
    }
  }
  all.push_back(&Box("ground", {0, -2, 0}, {500, 1, 500}));
  auto queries = [&](const char* round) {
    for (int q = 0; q < 40; ++q) {
      Vector3 c{pos(rng), pos(rng) * 0.1f, pos(rng)};
      float r = size(rng) * 2.0f;
      std::vector<Collider*> expect;
      for (Collider* col : all)
        if (Geometry::Separate(Geometry::Shape::Round(c, r, 0), col->WorldShape()).distance <= 0.0f) expect.push_back(col);
      EXPECT_EQ(Physics::OverlapSphere(c, r), expect) << round << " query " << q;
    }
  };
  queries("placed");
  for (Transform* room : rooms) room->SetPosition({pos(rng) - 20.0f, 0.0f, pos(rng) - 20.0f});
  Physics::SyncTransforms();
  queries("moved");
}

TEST(Queries, NestedPiecesAreShapedWhereTheirTransformsPlaceThem) {
  // Pieces under moved, turned and scaled parents, shaped when first asked about, as a floor's
  // are: each shape is the one the transform's own world placement gives, to the bit.
  World world;
  auto& root = GameObject::Create("root");
  root.transform().SetPosition({7.5f, 0.25f, -3.0f});
  root.transform().SetEulerAngles({0.0f, 37.0f, 0.0f});
  root.transform().SetLocalScale({1.5f, 1.0f, 0.75f});
  auto& room = GameObject::Create("room", &root.transform());
  room.transform().SetLocalPosition({2.0f, 0.0f, 5.0f});
  room.transform().SetLocalEulerAngles({0.0f, -90.0f, 0.0f});
  std::vector<BoxCollider*> pieces{&room.AddComponent<BoxCollider>()};
  for (int i = 0; i < 4; ++i) {
    auto& piece = GameObject::Create("piece" + std::to_string(i), &room.transform());
    piece.transform().SetLocalPosition({static_cast<float>(i + 1) * 6.0f, 0.5f, -1.0f});
    piece.transform().SetLocalScale({1.0f + static_cast<float>(i), 2.0f, 0.5f});
    pieces.push_back(&piece.AddComponent<BoxCollider>());
    pieces.back()->center = {0.25f, 0.0f, 0.125f};
  }
  for (BoxCollider* piece : pieces) {
    const Transform& t = piece->transform();
    const Vector3 s = t.lossyScale();
    const Quaternion q = t.rotation();
    const Geometry::Shape expected =
        Geometry::Shape::Box(t.position() + q * (s * piece->center), glm::mat3_cast(q), piece->size * s * 0.5f);
    const Vector3 from = expected.center + Vector3(0.0f, 10.0f, 0.0f);
    float expectedAt = 0.0f;
    Vector3 normal;
    ASSERT_TRUE(Geometry::Raycast(expected, from, {0, -1, 0}, 20.0f, expectedAt, normal)) << piece->name();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(from, {0, -1, 0}, hit, 20.0f)) << piece->name();
    EXPECT_EQ(hit.collider, piece);
    EXPECT_EQ(hit.distance, expectedAt) << piece->name();
  }
}

TEST(Rigidbody, ThrowFollowsTheClosedFormAndLandsWhereItSays) {
  World world;
  world.fixedDeltaTime = 1.0f / 64.0f;
  const float d = 4.0f, h = 1.0f, angle = 51.0f * Math::Deg2Rad, r = 0.125f;
  const float g = 9.81f;
  float speed = d * std::sqrt(g) * std::sqrt(1.0f / std::cos(angle)) /
                std::sqrt(2.0f * d * std::sin(angle) + 2.0f * h * std::cos(angle));
  EXPECT_NEAR(speed, 5.78f, 0.01f);
  Box("floor", {0, -h - r - 0.5f, 0}, {40, 1, 40}).bounciness = 0.5f;
  auto& ball = GameObject::Create("ball");
  ball.AddComponent<SphereCollider>().radius = r;
  auto& body = ball.AddComponent<Rigidbody>();
  struct Impact : Component {
    std::vector<Collision> hits;
    void OnCollisionEnter(const Collision& c) override { hits.push_back(c); }
  };
  auto& impact = ball.AddComponent<Impact>();
  Vector3 v0{speed * std::cos(angle), speed * std::sin(angle), 0};
  body.velocity = v0;

  Runner::RunFrames(world, 20);  // in the air all along
  float t = 20.0f / 64.0f;
  Vector3 p = ball.transform().position();
  EXPECT_NEAR(p.x, v0.x * t, 1e-4f);
  EXPECT_NEAR(p.y, v0.y * t - 0.5f * g * t * t, 1e-4f);
  EXPECT_NEAR(body.velocity.y, v0.y - g * t, 1e-4f);
  ASSERT_TRUE(impact.hits.empty());

  Runner::RunUntil(world, [&] { return !impact.hits.empty(); }, 200);
  ASSERT_EQ(impact.hits.size(), 1u);
  const Collision& hit = impact.hits[0];
  EXPECT_EQ(hit.gameObject().name(), "floor");
  EXPECT_NEAR(hit.contact.point.x, d, 2e-3f);  // the ball's centre passes (d, -h)
  EXPECT_EQ(hit.contact.normal, Vector3(0, 1, 0));
  float tLand = d / v0.x;
  Vector3 vLand{v0.x, v0.y - g * tLand, 0};
  EXPECT_NEAR(glm::length(hit.relativeVelocity), glm::length(vLand), 2e-2f);
  // Half the vertical speed comes back from the bounce.
  EXPECT_GT(body.velocity.y, 0.0f);
  EXPECT_NEAR(body.velocity.y, -0.5f * vLand.y - g * (world.fixedDeltaTime - 0.0f), 0.2f);
}

// A body that crosses a thin volume between two steps still enters it (and leaves it at the
// next step); one whose path misses the volume does not.
TEST(Rigidbody, AFastBodyCannotCrossATriggerUnseen) {
  struct Case {
    float speed, gate, passY;
    bool entered;
  };
  for (const Case& c : {Case{40.0f, 0.02f, 0.0f, true}, Case{200.0f, 0.01f, 0.0f, true}, Case{40.0f, 0.02f, 0.5f, false}}) {
    std::vector<std::string> log;
    World world;
    world.fixedDeltaTime = 0.02f;
    Box("gate", {0.5f, 0, 0}, {c.gate, 0.2f, 2.0f}, LayerMask::kDefault, true).gameObject().AddComponent<ContactLog>(&log);
    auto& ball = GameObject::Create("ball");
    ball.transform().SetPosition({-0.1f, c.passY, 0});  // never inside the gate at a step's end
    ball.AddComponent<SphereCollider>().radius = 0.05f;
    auto& body = ball.AddComponent<Rigidbody>();
    body.useGravity = false;
    body.velocity = {c.speed, 0, 0};
    Runner::RunFrames(world, 4);
    const std::vector<std::string> expected =
        c.entered ? std::vector<std::string>{"gate enter ball", "gate exit ball"} : std::vector<std::string>{};
    EXPECT_EQ(log, expected) << c.speed << " through " << c.gate << " at " << c.passY;
    EXPECT_GT(ball.transform().position().x, 1.0f) << "the body went on";
  }
}

TEST(Rigidbody, ComesToRestOnTheFloorWithOneContact) {
  std::vector<std::string> log;
  World world;
  Box("floor", {0, -0.5f, 0}, {40, 1, 40}).bounciness = 0.6f;
  auto& ball = GameObject::Create("ball");
  ball.transform().SetPosition({0, 2, 0});
  ball.AddComponent<SphereCollider>().radius = 0.25f;
  auto& body = ball.AddComponent<Rigidbody>();
  ball.AddComponent<ContactLog>(&log);
  Runner::RunSeconds(world, 6.0f);
  EXPECT_NEAR(ball.transform().position().y, 0.25f, 1e-3f);
  EXPECT_NEAR(body.velocity.y, 0.0f, 1e-3f);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "ball hit floor");  // bounces end and begin contacts; resting keeps one
  size_t settled = log.size();
  Runner::RunSeconds(world, 1.0f);
  EXPECT_EQ(log.size(), settled);
  ball.transform().SetPosition({0, 5, 0});
  Runner::RunFrames(world, 3);
  EXPECT_EQ(log.back(), "ball left floor");
}

TEST(Rigidbody, KinematicStaysAndGravityCanBeOff) {
  World world;
  OneStepPerFrame(world);
  auto make = [](const char* name) -> Rigidbody& {
    auto& go = GameObject::Create(name);
    auto& rb = go.AddComponent<Rigidbody>();
    rb.velocity = {1, 0, 0};
    return rb;
  };
  Rigidbody& kinematic = make("kinematic");
  kinematic.isKinematic = true;
  Rigidbody& floating = make("floating");
  floating.useGravity = false;
  Physics::SetGravity({0, -20, 0});
  Runner::RunFrames(world, 64);
  EXPECT_EQ(kinematic.transform().position(), Vector3(0.0f));
  EXPECT_EQ(floating.transform().position(), Vector3(1, 0, 0));
}

TEST(Triggers, AnObjectSwitchedOffByAnEnterHearsTheEnterBeforeItsExit) {
  // The zone hears first and puts the ball away at once, as a pool does with a spent bullet.
  struct PutAway : Component {
    void OnTriggerEnter(Collider& o) override { o.gameObject().SetActive(false); }
  };
  std::vector<std::string> log;
  World world;
  OneStepPerFrame(world);
  auto& zone = Box("zone", {0, 0, 0}, {2, 2, 2}, LayerMask::kDefault, true).gameObject();
  zone.AddComponent<PutAway>();
  zone.AddComponent<ContactLog>(&log);
  auto& ball = GameObject::Create("ball");
  ball.AddComponent<SphereCollider>();
  ball.AddComponent<Rigidbody>().isKinematic = true;
  ball.AddComponent<ContactLog>(&log);
  Runner::RunFrames(world, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"zone enter ball", "ball enter zone", "zone exit ball", "ball exit zone"}));
}

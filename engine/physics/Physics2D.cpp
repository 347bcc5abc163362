/*
 * Mirrors 2D colliders and rigid bodies into a Box2D world, steps it and tells components of the
 * contacts. Each Step rebuilds changed shapes, pushes transforms and velocities into Box2D,
 * advances it, writes the results back and only then dispatches events. Box2D's callbacks merely
 * queue events, while `touching` remembers the trigger overlaps already told, so that enters and
 * exits stay paired across rebuilds and removals. Colliders without a registered body stand on
 * static bodies of their own and move between the two arrangements as rigid bodies come and go.
 */
#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/physics/ContactDispatch.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Orv::Engine {

namespace {
// Box2D refuses shapes thinner than its contact slop.
constexpr float kSmallest = 0.005f;

b2BodyType TypeOf(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}

// Position in the x-y plane and the turn about z (radians, counter-clockwise) of a transform.
void Placement(const Transform& t, b2Vec2& position, float& angle) {
  Vector3 p = t.position();
  // The angle is read from where the object's right axis points in the plane, so it follows
  // rotations inherited from parents too.
  Vector3 right = t.rotation() * Math::Right();
  position.Set(p.x, p.y);
  angle = std::atan2(right.y, right.x);
}

// Used wherever order can be noticed: the order of an unordered map or of pointers could differ
// from run to run.
bool ByCreation(const Component* a, const Component* b) { return a->CreationIndex() < b->CreationIndex(); }

// What a fixture was made from: a change rebuilds it at the next step.
struct ShapeDesc {
  bool trigger = false;
  bool circle = false;
  Vector2 offset{0.0f};
  Vector2 extent{0.0f};  // radius twice, or the box's size
  Vector3 scale{1.0f};
  bool operator==(const ShapeDesc&) const = default;
};

// Holds raw field values, not the clamped sizes Add builds, because it only serves to detect
// change.
ShapeDesc DescOf(const Collider2D& c) {
  ShapeDesc s;
  s.trigger = c.isTrigger;
  s.offset = c.offset;
  s.scale = c.transform().lossyScale();
  if (auto* cc = dynamic_cast<const CircleCollider2D*>(&c)) {
    s.circle = true;
    s.extent = Vector2(cc->radius);
  } else if (auto* bc = dynamic_cast<const BoxCollider2D*>(&c)) {
    s.extent = bc->size;
  }
  return s;
}

// All of a's components hear before b's, and each side is handed the other's collider.
void TellTrigger2D(Collider2D& a, Collider2D& b, bool enter) {
  TellComponents(a.gameObject(), [&](Component& c) { enter ? c.OnTriggerEnter2D(b) : c.OnTriggerExit2D(b); });
  TellComponents(b.gameObject(), [&](Component& c) { enter ? c.OnTriggerEnter2D(a) : c.OnTriggerExit2D(a); });
}
}  // namespace

struct PhysicsWorld2D::Impl : b2ContactListener {
  explicit Impl(World& w) : world(w), box(b2Vec2(0.0f, 0.0f)) { box.SetContactListener(this); }
  ~Impl() override { muted = true; }

  struct Shape {
    b2Body* body;
    b2Fixture* fixture;
    // Decides what Remove destroys: the whole body, or only the fixture on a body that other
    // colliders may share.
    bool ownBody;
    ShapeDesc desc;
  };
  struct Pending {
    // Handles rather than pointers, because a handler told of an earlier event may destroy either
    // collider before this one's turn.
    Handle<Collider2D> a, b;
    bool sensor;
    bool begin;
    Vector2 va, vb;
  };
  using Key = std::pair<uint64_t, uint64_t>;

  World& world;
  b2World box;
  std::vector<Rigidbody2D*> bodies;   // by creation order
  std::unordered_map<Rigidbody2D*, b2Body*> bodyOf;
  std::vector<Collider2D*> loose;     // colliders on their own fixed bodies, by creation order
  std::unordered_map<Collider2D*, Shape> shapes;
  // Keyed by creation index with the older collider first, so a pair has one key whichever way
  // round Box2D reports it.
  std::map<Key, std::pair<Collider2D*, Collider2D*>> touching;  // trigger overlaps
  std::vector<Pending> pending;
  bool muted = false;  // our own removals: their exits come from `touching`
  ContactQueue queue;

  void BeginContact(b2Contact* c) override { Queue(c, true); }
  void EndContact(b2Contact* c) override { Queue(c, false); }
  // Box2D is locked during its callbacks and bodies cannot be created or destroyed then, so
  // nothing is told here; Dispatch does that after the step.
  void Queue(b2Contact* c, bool begin) {
    if (muted) return;
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    bool sensor = fa->IsSensor() || fb->IsSensor();
    // Only triggers have an exit to tell; the end of a solid contact is dropped.
    if (!sensor && !begin) return;
    // Velocities are copied now because the solver will have changed them by the time of dispatch.
    b2Vec2 va = fa->GetBody()->GetLinearVelocity(), vb = fb->GetBody()->GetLinearVelocity();
    pending.push_back({reinterpret_cast<Collider2D*>(fa->GetUserData().pointer),
                       reinterpret_cast<Collider2D*>(fb->GetUserData().pointer), sensor, begin, {va.x, va.y},
                       {vb.x, vb.y}});
  }

  // Ends the trigger overlaps of one collider and returns them, to be told once the world is
  // consistent again.
  std::vector<std::pair<Collider2D*, Collider2D*>> TakeOverlaps(Collider2D* c) {
    // Once a pair is erased here, an end still queued for it finds no key in Dispatch and is not
    // told twice.
    std::vector<std::pair<Collider2D*, Collider2D*>> out;
    for (auto it = touching.begin(); it != touching.end();) {
      if (it->second.first == c || it->second.second == c) {
        out.push_back(it->second);
        it = touching.erase(it);
      } else {
        ++it;
      }
    }
    return out;
  }

  // Whether two registered colliders, one of them a sensor, overlap where their bodies stand.
  bool SensorOverlap(Collider2D& a, Collider2D& b) {
    auto ia = shapes.find(&a), ib = shapes.find(&b);
    if (ia == shapes.end() || ib == shapes.end()) return false;
    b2Fixture* fa = ia->second.fixture;
    b2Fixture* fb = ib->second.fixture;
    if (!fa->IsSensor() && !fb->IsSensor()) return false;
    if (!fa->GetBody()->IsEnabled() || !fb->GetBody()->IsEnabled()) return false;
    // Box2D makes contacts only when at least one body is dynamic, so other pairs count as apart
    // even where their shapes overlap.
    if (fa->GetBody()->GetType() != b2_dynamicBody && fb->GetBody()->GetType() != b2_dynamicBody) return false;
    return b2TestOverlap(fa->GetShape(), 0, fb->GetShape(), 0, fa->GetBody()->GetTransform(),
                         fb->GetBody()->GetTransform());
  }

  void Dispatch() {
    // The list is taken out first, so anything queued while handlers run cannot disturb this loop
    // and waits for the next dispatch.
    std::vector<Pending> events;
    events.swap(pending);
    for (Pending& e : events) {
      Collider2D* a = e.a.Get();
      Collider2D* b = e.b.Get();
      if (!a || !b) continue;
      if (b->CreationIndex() < a->CreationIndex()) {  // the older side hears first, as in 3D
        std::swap(a, b);
        // The velocities change places with their colliders; otherwise each side would get the
        // other's relative velocity.
        std::swap(e.va, e.vb);
      }
      // A handler run earlier in this loop may have removed either collider; no enter is told for
      // such a pair.
      bool live = shapes.count(a) && shapes.count(b);
      if (e.sensor) {
        Key key{a->CreationIndex(), b->CreationIndex()};
        if (e.begin) {
          // A begin for a pair already recorded is skipped. This happens when a rebuilt shape
          // touches its old partner again, and keeps components from hearing a second enter.
          if (!live || !touching.emplace(key, std::make_pair(a, b)).second) continue;
        } else if (touching.erase(key) == 0) {
          // The pair was already ended, or its enter was never told.
          continue;
        }
        queue.Telling([&] { TellTrigger2D(*a, *b, e.begin); });
      } else if (live) {
        // Each side gets its own velocity minus the other's: with 3 and 1 along x, a hears 2 and b
        // hears -2.
        Collision2D forA{b, a, e.va - e.vb};
        Collision2D forB{a, b, e.vb - e.va};
        queue.Telling([&] {
          TellComponents(a->gameObject(), [&](Component& c) { c.OnCollisionEnter2D(forA); });
          TellComponents(b->gameObject(), [&](Component& c) { c.OnCollisionEnter2D(forB); });
        });
      }
    }
  }
};

PhysicsWorld2D::PhysicsWorld2D(World& world) : m_impl(std::make_unique<Impl>(world)) {
  // The fixed time step is read at each call, so changing it takes effect at the next step.
  world.AddPhaseHook(FramePhase::FixedStep, [this] { Step(m_impl->world.fixedDeltaTime); }, 1);
}
PhysicsWorld2D::~PhysicsWorld2D() = default;
PhysicsWorld2D& PhysicsWorld2D::Of(World& world) { return world.System<PhysicsWorld2D>(); }

void PhysicsWorld2D::Add(Collider2D& c) {
  Impl& w = *m_impl;
  if (w.shapes.count(&c)) return;
  c.m_world = this;
  b2Body* body = nullptr;
  // A rigid body that is not registered yet has no Box2D body; the collider then gets a static
  // one, and AddBody moves it over later.
  if (Rigidbody2D* rb = c.GetComponent<Rigidbody2D>()) {
    auto it = w.bodyOf.find(rb);
    if (it != w.bodyOf.end()) body = it->second;
  }
  bool own = body == nullptr;
  if (own) {
    b2BodyDef def;
    def.type = b2_staticBody;
    Placement(c.transform(), def.position, def.angle);
    body = w.box.CreateBody(&def);
  }
  Vector3 s = glm::abs(c.transform().lossyScale());
  b2Vec2 offset(c.offset.x * s.x, c.offset.y * s.y);
  b2FixtureDef fd;
  fd.isSensor = c.isTrigger;
  fd.density = 1.0f;
  fd.friction = 0.0f;
  // Queue and Step turn this back into a collider, so the fixture must be gone before the collider
  // is. The destructor sees to that through Remove.
  fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  // Both shapes live on the stack; CreateFixture makes its own copy.
  b2CircleShape circle;
  b2PolygonShape box;
  if (auto* cc = dynamic_cast<CircleCollider2D*>(&c)) {
    // A circle cannot be stretched, so the larger scale wins: radius 0.5 scaled by (2, 1) becomes
    // 1.
    circle.m_radius = std::max(std::fabs(cc->radius) * std::max(s.x, s.y), kSmallest);
    circle.m_p = offset;
    fd.shape = &circle;
  } else if (auto* bc = dynamic_cast<BoxCollider2D*>(&c)) {
    // SetAsBox takes half widths: size 1 scaled by 2 gives 1.
    box.SetAsBox(std::max(std::fabs(bc->size.x) * s.x * 0.5f, kSmallest),
                 std::max(std::fabs(bc->size.y) * s.y * 0.5f, kSmallest), offset, 0.0f);
    fd.shape = &box;
  } else {
    Log::Error("Collider2D on '" + c.name() + "' has no shape of its own; use a circle or a box");
    // A body made for this collider above would otherwise stay in the world with no fixture or
    // owner.
    if (own) w.box.DestroyBody(body);
    c.m_world = nullptr;
    return;
  }
  w.shapes[&c] = Impl::Shape{body, body->CreateFixture(&fd), own, DescOf(c)};
  if (own) w.loose.insert(std::upper_bound(w.loose.begin(), w.loose.end(), &c, ByCreation), &c);
}

// Unregisters the collider before destroying its fixture, and tells exits last, when handlers find
// a consistent world. With `tell` false the overlaps are dropped silently, as for a reshape or a
// destructor.
void PhysicsWorld2D::Remove(Collider2D& c, bool tell) {
  Impl& w = *m_impl;
  c.m_world = nullptr;
  auto it = w.shapes.find(&c);
  if (it == w.shapes.end()) return;
  // Copied, because erasing the entry ends the iterator.
  Impl::Shape shape = it->second;
  w.shapes.erase(it);
  std::erase(w.loose, &c);
  auto exits = w.TakeOverlaps(&c);
  // Destroying a fixture makes Box2D report ends at once; those exits have already been taken from
  // `touching`.
  w.muted = true;
  if (shape.ownBody) w.box.DestroyBody(shape.body);
  else shape.body->DestroyFixture(shape.fixture);
  w.muted = false;
  if (!tell || w.world.TearingDown()) return;
  // The call may be delayed until a pair has been told, so it holds handles and is skipped if
  // either collider is gone by then.
  for (auto& [a, b] : exits)
    w.queue.Later([a = Handle<Collider2D>(a), b = Handle<Collider2D>(b)] {
      if (a && b) TellTrigger2D(*a, *b, false);
    });
}

void PhysicsWorld2D::AddBody(Rigidbody2D& rb) {
  Impl& w = *m_impl;
  if (w.bodyOf.count(&rb)) return;
  rb.m_world = this;
  b2BodyDef def;
  def.type = TypeOf(rb.bodyType);
  Placement(rb.transform(), def.position, def.angle);
  // Together with the world's zero gravity, this leaves the fall of bodies to the velocities game
  // code sets.
  def.gravityScale = 0.0f;
  // Game code moves bodies every step (by velocity or with a parent): a sleeping one would miss
  // the contacts of being carried.
  def.allowSleep = false;
  def.fixedRotation = rb.freezeRotation;
  def.enabled = rb.simulated;
  def.linearVelocity.Set(rb.velocity.x, rb.velocity.y);
  def.angularVelocity = rb.angularVelocity * Math::Deg2Rad;
  // Must come before the colliders are added again below, since Add looks the body up here.
  w.bodyOf[&rb] = w.box.CreateBody(&def);
  w.bodies.insert(std::upper_bound(w.bodies.begin(), w.bodies.end(), &rb, ByCreation), &rb);
  // Shapes that stood on their own move onto the new body.
  for (Collider2D* c : rb.GetComponents<Collider2D>())
    if (w.shapes.count(c)) {
      Remove(*c);
      Add(*c);
    }
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D& rb) {
  Impl& w = *m_impl;
  rb.m_world = nullptr;
  auto it = w.bodyOf.find(&rb);
  if (it == w.bodyOf.end()) return;
  b2Body* body = it->second;
  // Gathered first, because Remove erases from the map being walked.
  std::vector<Collider2D*> onIt;
  for (auto& [c, shape] : w.shapes)
    if (shape.body == body) onIt.push_back(c);
  std::sort(onIt.begin(), onIt.end(), ByCreation);
  // Fixtures go while the body still exists; destroying the body first would leave their entries
  // pointing at freed memory.
  for (Collider2D* c : onIt) Remove(*c);
  w.muted = true;
  w.box.DestroyBody(body);
  w.muted = false;
  // Needed before Add below, which would otherwise find the destroyed body and attach to it.
  w.bodyOf.erase(&rb);
  std::erase(w.bodies, &rb);
  // Shapes of a live object stay, fixed where they are.
  for (Collider2D* c : onIt)
    if (c->isActiveAndEnabled() && c->gameObject().activeInHierarchy() && !c->IsDestroying()) Add(*c);
}

void PhysicsWorld2D::Step(float dt) {
  Impl& w = *m_impl;
  // Changes are collected before any rebuild, since Remove and Add alter `shapes`.
  std::vector<Collider2D*> changed;
  for (auto& [c, shape] : w.shapes)
    if (!(shape.desc == DescOf(*c))) changed.push_back(c);
  std::sort(changed.begin(), changed.end(), ByCreation);
  // A reshaped collider, or one whose body changes type, keeps its overlaps; those it no longer
  // has end after the step.
  std::vector<std::pair<Impl::Key, std::pair<Collider2D*, Collider2D*>>> carried;
  for (Collider2D* c : changed) {
    std::vector<std::pair<Impl::Key, std::pair<Collider2D*, Collider2D*>>> kept;
    for (const auto& entry : w.touching)
      if (entry.second.first == c || entry.second.second == c) kept.push_back(entry);
    // Silent removal also clears the collider's overlaps, which is why they were copied to `kept`
    // and are put back after Add.
    Remove(*c, false);
    Add(*c);
    for (auto& entry : kept)
      if (w.shapes.count(entry.second.first) && w.shapes.count(entry.second.second) && w.touching.insert(entry).second)
        carried.push_back(entry);
  }
  // Exits told inside this loop may run handlers that destroy bodies or change the list, so it
  // walks a copy made of handles.
  std::vector<Handle<Rigidbody2D>> order(w.bodies.begin(), w.bodies.end());
  for (auto& h : order) {
    Rigidbody2D* rb = h.Get();
    if (!rb || !w.bodyOf.count(rb)) continue;
    b2Body* body = w.bodyOf[rb];
    if (rb->simulated != body->IsEnabled()) {
      if (rb->simulated) {
        body->SetEnabled(true);
      } else {
        std::vector<std::pair<Collider2D*, Collider2D*>> exits;
        // Every fixture's overlaps are taken before the body is disabled and before a handler
        // runs, so handlers find the body already off.
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
          for (auto& e : w.TakeOverlaps(reinterpret_cast<Collider2D*>(f->GetUserData().pointer))) exits.push_back(e);
        w.muted = true;
        body->SetEnabled(false);
        w.muted = false;
        for (auto& [a, b] : exits) TellTrigger2D(*a, *b, false);
        continue;
      }
    }
    if (!rb->simulated) continue;
    if (body->GetType() != TypeOf(rb->bodyType)) {
      // Box2D drops the body's contacts; its overlaps are kept and checked after the step.
      for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
        for (const auto& entry : w.touching)
          if (entry.second.first == c || entry.second.second == c) carried.push_back(entry);
      }
      // Muted because changing the type destroys the contacts, and the ends Box2D reports would be
      // taken for real exits.
      w.muted = true;
      body->SetType(TypeOf(rb->bodyType));
      w.muted = false;
    }
    b2Vec2 p;
    float angle;
    Placement(rb->transform(), p, angle);
    // Exact comparison: an untouched body is left alone, and one moved by game code or by a parent
    // is put where its transform stands.
    if (p != body->GetPosition() || angle != body->GetAngle()) body->SetTransform(p, angle);
    body->SetFixedRotation(rb->freezeRotation);
    body->SetLinearVelocity(b2Vec2(rb->velocity.x, rb->velocity.y));
    // Set after the type and the fixed rotation, since Box2D may zero velocities when either
    // changes.
    body->SetAngularVelocity(rb->angularVelocity * Math::Deg2Rad);
  }
  // Static bodies do not move by themselves, so these colliders follow their transforms only
  // through this loop.
  for (Collider2D* c : w.loose) {
    b2Body* body = w.shapes[c].body;
    b2Vec2 p;
    float angle;
    Placement(c->transform(), p, angle);
    if (p != body->GetPosition() || angle != body->GetAngle()) body->SetTransform(p, angle);
  }

  // Box2D runs 8 velocity and 3 position iterations per step.
  w.box.Step(dt, 8, 3);

  for (Rigidbody2D* rb : w.bodies) {
    b2Body* body = w.bodyOf[rb];
    // Static and unsimulated bodies take their placement from the transform and never write to it.
    if (!rb->simulated || body->GetType() == b2_staticBody) continue;
    Transform& t = rb->transform();
    b2Vec2 before;
    float angleBefore;
    // Read again after the step, because writing a parent's transform earlier in this loop also
    // moves its children.
    Placement(t, before, angleBefore);
    b2Vec2 p = body->GetPosition();
    // Box2D knows only x and y, so the transform keeps its own z.
    if (p != before) t.SetPosition({p.x, p.y, t.position().z});
    // This replaces the whole rotation by a turn about z, so a tilt about x or y lasts only while
    // the angle stays the same.
    if (body->GetAngle() != angleBefore) t.SetRotation(Math::AngleAxis(body->GetAngle() * Math::Rad2Deg, Math::Forward()));
    b2Vec2 v = body->GetLinearVelocity();
    rb->velocity = {v.x, v.y};
    rb->angularVelocity = body->GetAngularVelocity() * Math::Rad2Deg;
  }
  // The key is checked before the pointers are followed: a pair taken out during the loops above
  // may have lost a collider. If Box2D has also queued an end for the pair, the first one erases
  // the key and the second is ignored.
  for (auto& [key, pair] : carried)
    if (w.touching.count(key) && !w.SensorOverlap(*pair.first, *pair.second))
      w.pending.push_back({pair.first, pair.second, true, false, {}, {}});
  // Last, so that handlers see the transforms and velocities this step produced.
  w.Dispatch();
}

Rigidbody2D::~Rigidbody2D() {
  if (m_world) m_world->RemoveBody(*this);
}
void Rigidbody2D::OnEnable() { PhysicsWorld2D::Of(world()).AddBody(*this); }
void Rigidbody2D::OnDisable() {
  if (m_world) m_world->RemoveBody(*this);
}

Collider2D::~Collider2D() {
  // No exits are told from a destructor, where the collider is already partly gone; OnDisable is
  // the path that may tell them.
  if (m_world) m_world->Remove(*this, false);
}
Rigidbody2D* Collider2D::attachedRigidbody() const { return GetComponent<Rigidbody2D>(); }
void Collider2D::OnEnable() { PhysicsWorld2D::Of(world()).Add(*this); }
void Collider2D::OnDisable() {
  if (m_world) m_world->Remove(*this);
}

}  // namespace Orv::Engine

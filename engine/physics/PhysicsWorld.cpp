/*
 * Keeps a World's 3D colliders in a grid on the x-z plane and uses it for ray and sphere queries,
 * character moves, rigid body motion and contact callbacks. Enabling a collider reserves a proxy
 * slot; its shape and cells are made when a query or step first needs them, and remade when its
 * transform or fields change. Gather is the shared lookup: callers pass a box and narrow the
 * result with exact shape tests. Step syncs shapes, moves bodies, finds trigger overlaps, then
 * compares both kinds of contact with those of the step before to decide which callbacks to raise.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/physics/ContactDispatch.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Orv::Engine {

using Geometry::Aabb;
using Geometry::Separation;
using Geometry::Shape;

namespace {
// A collider covering more cells than this is kept in one list that every query reads.
constexpr int64_t kOversizeCells = 256;

// Gives the grid cell of a coordinate. Huge values and infinities are clamped to a billion either
// way, because casting a float outside the range of int is undefined; a NaN fails `c == c` and
// lands in cell 0.
int CellOf(float v) {
  float c = std::floor(v * (1.0f / PhysicsWorld::kCellSize));
  return c >= 1e9f ? 1000000000 : c <= -1e9f ? -1000000000 : c == c ? static_cast<int>(c) : 0;
}
// A collider covering more cells than this is kept in the coarse grid, whose cells are eight
// fine ones a side: a room's floor is put in a few coarse cells instead of fifty fine ones.
constexpr int64_t kFineCells = 16;
// A right shift rounds towards minus infinity, so fine cells -8 to -1 share coarse cell -1 and 0
// to 7 share coarse cell 0.
constexpr int kCoarseShift = 3;
// Cells share a fixed number of buckets: a bucket may hold colliders of several far-apart
// cells, which the bounds test of each query sorts out.
constexpr uint32_t kBuckets = 4096;
// Both bucket counts must stay powers of two: Bucket masks the hash with `buckets - 1` instead of
// dividing.
constexpr uint32_t kCoarseBuckets = 1024;
uint32_t Bucket(int x, int z, uint32_t buckets) {
  uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(z) * 19349663u;
  return (h ^ (h >> 13)) & (buckets - 1);
}
// Both ends are inclusive, so a box inside one cell counts 1. The sums are 64-bit because the
// clamped cells of CellOf can be two billion apart, and the product of two such widths still fits.
int64_t CellCount(int x0, int z0, int x1, int z1) {
  return (static_cast<int64_t>(x1) - x0 + 1) * (static_cast<int64_t>(z1) - z0 + 1);
}

enum class Kind { Enter, Stay, Exit };

// Both objects hear of the pair, `a` first, and each is handed the other's collider.
void TellTrigger(Collider& a, Collider& b, Kind kind) {
  const Component::TriggerHook hook = kind == Kind::Enter  ? Component::kTriggerEnter
                                      : kind == Kind::Stay ? Component::kTriggerStay
                                                           : Component::kTriggerExit;
  // Most components of a mover keep the base's empty hooks: a stay in a volume is told each step.
  auto call = [hook](Component& c, Collider& other) {
    if (!c.HandlesTrigger(hook)) return;
    if (hook == Component::kTriggerEnter) c.OnTriggerEnter(other);
    else if (hook == Component::kTriggerStay) c.OnTriggerStay(other);
    else c.OnTriggerExit(other);
  };
  TellComponents(a.gameObject(), [&](Component& c) { call(c, b); });
  TellComponents(b.gameObject(), [&](Component& c) { call(c, a); });
}

// `data` is written from the side of `body`. The other object gets a copy that names `body` as the
// collider and has the normal turned round, so each listener sees the normal from its own side.
void TellCollision(Collider& body, Collider& other, const Collision& data, bool enter) {
  Collision mirrored = data;
  mirrored.collider = &body;
  mirrored.contact.normal = -data.contact.normal;
  TellComponents(body.gameObject(), [&](Component& c) { enter ? c.OnCollisionEnter(data) : c.OnCollisionExit(data); });
  TellComponents(other.gameObject(), [&](Component& c) { enter ? c.OnCollisionEnter(mirrored) : c.OnCollisionExit(mirrored); });
}

// A kinematic body counts as standing still here, whatever its velocity field says. The controller
// is tested first, as its velocity comes from its last Move and not from a body.
Vector3 VelocityOf(const Collider& c) {
  if (auto* cc = dynamic_cast<const CharacterController*>(&c)) return cc->velocity();
  if (auto* rb = c.attachedRigidbody(); rb && !rb->isKinematic) return rb->velocity;
  return Vector3(0.0f);
}

// Only colliders that move by the physics or by a controller meet triggers: fixed volumes
// never tell each other about fixed level geometry.
bool IsMover(const Collider& c) {
  // The answer is stored in the proxy, not asked again each step, which is why MarkMovers has to
  // run when a body joins or leaves an object.
  return c.ClassId() == TypeId<CharacterController>() || c.GetComponent<Rigidbody>() != nullptr;
}

// Removes the entries that `pred` picks and returns them in key order.
template <class Map, class Pred>
std::vector<typename Map::mapped_type> TakeIf(Map& map, Pred pred) {
  std::vector<typename Map::mapped_type> out;
  for (auto it = map.begin(); it != map.end();) {
    if (pred(it->second)) {
      // The value is copied out before the erase frees its node, and erase hands back the next
      // iterator, so the loop carries on without a restart.
      out.push_back(it->second);
      it = map.erase(it);
    } else {
      ++it;
    }
  }
  return out;
}

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

struct LayerTable {
  std::string names[32];
  LayerTable() {
    names[LayerMask::kDefault] = "Default";
    names[LayerMask::kLevel] = "Level";
  }
};
// Built on first use, so layers can be named or looked up even while other static objects are
// being set up.
LayerTable& Layers() {
  static LayerTable table;
  return table;
}
}  // namespace

// ---------------------------------------------------------------- layers

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed slots hold an empty string, so an empty name is refused outright; otherwise it would
  // match the first unnamed layer.
  for (int i = 0; i < 32; ++i)
    if (!name.empty() && Layers().names[i] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) { return layer >= 0 && layer < 32 ? Layers().names[layer] : ""; }

bool LayerMask::Define(int layer, std::string name) {
  if (layer < 0 || layer >= 32 || name.empty()) {
    Log::Error("LayerMask.Define: layer " + std::to_string(layer) + " must be 0 to 31 and named");
    return false;
  }
  // A name may belong to one layer at most, or NameToLayer would hide the second. Giving a layer
  // the name it already has is accepted, and a new name replaces the old one.
  int taken = NameToLayer(name);
  if (taken >= 0 && taken != layer) {
    Log::Error("LayerMask.Define: the name '" + name + "' already belongs to layer " + std::to_string(taken));
    return false;
  }
  Layers().names[layer] = std::move(name);
  return true;
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (std::string_view n : names) {
    int layer = NameToLayer(n);
    // An unknown name is logged and left out while the others still count. If none is known the
    // mask is 0, which matches no layer in the queries.
    if (layer < 0) Log::Error("LayerMask.GetMask: no layer named '" + std::string(n) + "'");
    else mask |= Of(layer);
  }
  return mask;
}

// ---------------------------------------------------------------- components

Collider::~Collider() {
  // No exits are told from here: the derived part of the collider is already gone, so callbacks
  // must not be handed it. A collider that OnDisable has removed has proxy -1 and is skipped.
  if (m_world && m_proxy >= 0) m_world->Remove(*this, false);
}
int Collider::layer() const { return gameObject().layer(); }
Rigidbody* Collider::attachedRigidbody() const { return GetComponent<Rigidbody>(); }
void Collider::OnEnable() { PhysicsWorld::Of(world()).Add(*this); }
void Collider::OnDisable() {
  if (m_world) m_world->Remove(*this);
}

// Walks up to the root and combines placements on the way back down, so the cost grows with the
// depth of the hierarchy. Callers with many siblings find the parent once and use Under.
WorldPlacement WorldPlacement::Of(const Transform& t) {
  const Transform* parent = t.parent();
  return parent ? Under(Of(*parent), t) : WorldPlacement{t.localPosition(), t.localRotation(), t.localScale()};
}

WorldPlacement WorldPlacement::Under(const WorldPlacement& parent, const Transform& t) {
  // The local position is scaled and then turned by the parent before the parent's position is
  // added. With a parent at x = 10, scale 2 and no rotation, a child at local x = 1 ends up at x =
  // 12.
  return {parent.position + parent.rotation * (parent.scale * t.localPosition()), parent.rotation * t.localRotation(),
          parent.scale * t.localScale()};
}

Shape Collider::WorldShape() const { return ShapeAt(WorldPlacement::Of(transform())); }

Shape BoxCollider::ShapeAt(const WorldPlacement& t) const {
  // Shape::Box is given half extents, hence the 0.5: a size of 2 at scale 3 reaches 3 from the
  // centre.
  return Shape::Box(t.position + t.rotation * (t.scale * center), glm::mat3_cast(t.rotation), size * t.scale * 0.5f);
}

Shape SphereCollider::ShapeAt(const WorldPlacement& t) const {
  // A sphere cannot become an ellipsoid, so the largest axis scale wins: radius 0.5 under scale
  // (1, 3, 2) becomes 1.5.
  Vector3 s = glm::abs(t.scale);
  return Shape::Round(t.position + t.rotation * (t.scale * center), radius * std::max({s.x, s.y, s.z}), 0.0f);
}

Shape CapsuleCollider::ShapeAt(const WorldPlacement& t) const {
  Vector3 s = glm::abs(t.scale);
  // The capsule stands along its local y: x and z scale the radius, y the height. Round takes the
  // half length between the cap centres, so radius 0.5 and height 2 at scale 1 give 1 - 0.5 = 0.5.
  float r = std::fabs(radius) * std::max(s.x, s.z);
  float half = std::fabs(height) * s.y * 0.5f;
  return Shape::Round(t.position + t.rotation * (t.scale * center), r, half - r);
}

CollisionFlags CharacterController::Move(Vector3 motion) {
  // Without a physics world nothing moves, and the results of an earlier move are cleared so that
  // they are not read as new.
  if (!physicsWorld()) {
    m_flags = CollisionFlags::None;
    m_velocity = Vector3(0.0f);
    return m_flags;
  }
  return physicsWorld()->Move(*this, motion);
}

void CharacterController::Teleport(Vector3 position) {
  // Going through the world also remakes the controller's shape at once, so queries later in the
  // frame find it at the new place.
  if (physicsWorld()) physicsWorld()->Teleport(*this, position);
  else transform().SetPosition(position);
}

Rigidbody::~Rigidbody() {
  if (m_world) m_world->RemoveBody(*this);
}
void Rigidbody::OnEnable() { PhysicsWorld::Of(world()).AddBody(*this); }
void Rigidbody::OnDisable() {
  if (m_world) m_world->RemoveBody(*this);
}

// ---------------------------------------------------------------- queries for game code

Vector3 Physics::gravity() { return PhysicsWorld::Of(World::Current()).gravity; }
void Physics::SetGravity(Vector3 g) { PhysicsWorld::Of(World::Current()).gravity = g; }
bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggers triggers) {
  return PhysicsWorld::Of(World::Current()).Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}
std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask, QueryTriggers triggers) {
  return PhysicsWorld::Of(World::Current()).OverlapSphere(center, radius, layerMask, triggers);
}
void Physics::SyncTransforms() { PhysicsWorld::Of(World::Current()).SyncTransforms(); }

// ---------------------------------------------------------------- registry and grid

PhysicsWorld::PhysicsWorld(World& world) : m_world(world), m_buckets(kBuckets), m_coarseBuckets(kCoarseBuckets) {
  // The hook holds `this`, so this object must stay at the same address for as long as the world
  // can run its fixed steps.
  world.AddPhaseHook(FramePhase::FixedStep, [this] { Step(m_world.fixedDeltaTime); });
}

PhysicsWorld& PhysicsWorld::Of(World& world) { return world.System<PhysicsWorld>(); }

void PhysicsWorld::Add(Collider& c) {
  // Adding a registered collider again changes nothing. Freed slots are reused, and a slot's index
  // never shifts while in use, because the buckets and the collider itself store it.
  if (c.m_proxy >= 0) return;
  int i;
  if (!m_free.empty()) {
    i = m_free.back();
    m_free.pop_back();
  } else {
    i = static_cast<int>(m_proxies.size());
    // Growing the array can move every proxy, so no reference or shape pointer into it may be kept
    // across an Add.
    m_proxies.emplace_back();
  }
  Proxy& p = m_proxies[static_cast<size_t>(i)];
  p = Proxy{};
  p.collider = &c;
  // Slots are reused in any order, so results are sorted by this creation index instead of by
  // slot.
  p.seq = c.CreationIndex();
  p.mover = IsMover(c);
  c.m_proxy = i;
  c.m_world = this;
  // No shape is made yet. A slot that is freed and reused before placing can be listed twice;
  // PlaceAdded skips the second entry because the first has given it cells.
  m_added.push_back(i);
}

void PhysicsWorld::PlaceAdded() {
  // The pieces of one room come in a row: their parent's placement is found once for them all
  // (nothing moves while they are placed).
  const Transform* parent = nullptr;
  // Holds the placement of `parent` and is valid only while `parent` is not null; root objects
  // take the branch above and leave it alone.
  WorldPlacement parentPlacement;
  // A proxy outside the grid has no cells (x1 < x0); one removed again has no collider.
  for (int i : m_added) {
    const Proxy& p = m_proxies[static_cast<size_t>(i)];
    if (!p.collider || p.x1 >= p.x0) continue;
    const Transform& t = p.collider->transform();
    if (!t.parent()) {
      Refresh(i, p.collider->ShapeAt(WorldPlacement::Of(t)));
      continue;
    }
    if (t.parent() != parent) {
      parent = t.parent();
      parentPlacement = WorldPlacement::Of(*parent);
    }
    Refresh(i, p.collider->ShapeAt(WorldPlacement::Under(parentPlacement, t)));
  }
  m_added.clear();
}

void PhysicsWorld::Remove(Collider& c, bool tell) {
  if (c.m_proxy < 0) return;
  int i = c.m_proxy;
  // Must come before the proxy is reset, since the cell range and level in it say which buckets
  // hold the index. A collider that was never placed is found in none.
  GridErase(i);
  m_proxies[static_cast<size_t>(i)] = Proxy{};
  m_free.push_back(i);
  c.m_proxy = -1;
  // Overlaps and contacts end with the collider; their exits are told now, while both live.
  auto exits = TakeIf(m_triggers, [&](const TriggerPair& e) { return e.a == &c || e.b == &c; });
  // The pairs leave both maps even when nobody is told, so that the maps keep no pointer to a
  // collider that is going away.
  auto ended = TakeIf(m_contacts, [&](const Contact& e) { return e.body == &c || e.other == &c; });
  if (!tell || m_world.TearingDown()) return;
  // The callbacks carry handles, tested when they run, because either collider may be destroyed in
  // between.
  for (const TriggerPair& e : exits)
    m_queue.Later([a = Handle<Collider>(e.a), b = Handle<Collider>(e.b)] {
      if (a && b) TellTrigger(*a, *b, Kind::Exit);
    });
  for (const Contact& e : ended)
    m_queue.Later([body = Handle<Collider>(e.body), other = Handle<Collider>(e.other), data = e.data] {
      if (body && other) TellCollision(*body, *other, data, false);
    });
}

void PhysicsWorld::AddBody(Rigidbody& b) {
  if (b.m_world) return;
  b.m_world = this;
  MarkMovers(b.gameObject());
  // The list stays sorted by creation, so bodies are integrated in the same order however they
  // were enabled or re-enabled.
  auto at = std::upper_bound(m_bodies.begin(), m_bodies.end(), &b, [](const Rigidbody* x, const Rigidbody* y) {
    return x->CreationIndex() < y->CreationIndex();
  });
  m_bodies.insert(at, &b);
}

void PhysicsWorld::RemoveBody(Rigidbody& b) {
  std::erase(m_bodies, &b);
  b.m_world = nullptr;
  MarkMovers(b.gameObject());
}

void PhysicsWorld::MarkMovers(GameObject& go) {
  // Covers colliders that were registered before the body came; those registered later get their
  // flag in Add.
  for (Collider* c : go.GetComponents<Collider>())
    if (Registered(c)) m_proxies[static_cast<size_t>(c->m_proxy)].mover = IsMover(*c);
}

void PhysicsWorld::GridInsert(int index) {
  Proxy& p = m_proxies[static_cast<size_t>(index)];
  // The grid ignores height: colliders stacked above each other share cells, and the box test in
  // Gather tells them apart.
  p.x0 = CellOf(p.box.min.x);
  p.z0 = CellOf(p.box.min.z);
  p.x1 = CellOf(p.box.max.x);
  p.z1 = CellOf(p.box.max.z);
  const int64_t cells = CellCount(p.x0, p.z0, p.x1, p.z1);
  // A range of 3 by 5 cells (15) is fine, 4 by 5 (20) is coarse and 17 by 16 (272) is oversize.
  // The range itself is kept in fine cells at each level, so GridErase can work out the same
  // buckets again.
  p.level = cells > kOversizeCells ? Level::Oversize : cells > kFineCells ? Level::Coarse : Level::Fine;
  if (p.level == Level::Oversize) {
    m_oversize.push_back(index);
  } else if (p.level == Level::Coarse) {
    // Fine cells -3 to 12 become coarse cells -1 to 1, three columns.
    for (int x = p.x0 >> kCoarseShift; x <= p.x1 >> kCoarseShift; ++x)
      for (int z = p.z0 >> kCoarseShift; z <= p.z1 >> kCoarseShift; ++z)
        m_coarseBuckets[Bucket(x, z, kCoarseBuckets)].push_back(index);
  } else {
    // Two cells of one collider may hash to the same bucket, which then holds the index twice.
    // GridErase visits the same cells and takes one out per visit, and Gather's stamp drops the
    // repeats.
    for (int x = p.x0; x <= p.x1; ++x)
      for (int z = p.z0; z <= p.z1; ++z) m_buckets[Bucket(x, z, kBuckets)].push_back(index);
  }
  // The bounds grow with each insert and do not shrink on removal; Raycast uses them to give an
  // endless ray a finite length.
  if (!m_hasBounds) m_bounds = p.box;
  m_bounds = m_bounds.Merged(p.box);
  m_hasBounds = true;
}

void PhysicsWorld::GridErase(int index) {
  Proxy& p = m_proxies[static_cast<size_t>(index)];
  if (p.level == Level::Oversize) {
    std::erase(m_oversize, index);
    return;
  }
  auto erase = [index](std::vector<int>& list) {
    auto at = std::find(list.begin(), list.end(), index);
    if (at != list.end()) {
      *at = list.back();
      // Moving the last entry into the gap avoids shifting the rest. The order inside a bucket
      // does not matter, because Gather sorts what it finds.
      list.pop_back();
    }
  };
  if (p.level == Level::Coarse) {
    for (int x = p.x0 >> kCoarseShift; x <= p.x1 >> kCoarseShift; ++x)
      for (int z = p.z0 >> kCoarseShift; z <= p.z1 >> kCoarseShift; ++z)
        erase(m_coarseBuckets[Bucket(x, z, kCoarseBuckets)]);
    return;
  }
  for (int x = p.x0; x <= p.x1; ++x)
    for (int z = p.z0; z <= p.z1; ++z) erase(m_buckets[Bucket(x, z, kBuckets)]);
}

void PhysicsWorld::Refresh(int index) { Refresh(index, m_proxies[static_cast<size_t>(index)].collider->WorldShape()); }

void PhysicsWorld::Refresh(int index, const Shape& shape) {
  Proxy& p = m_proxies[static_cast<size_t>(index)];
  p.shape = shape;
  p.box = p.shape.Bounds();
  // The clock and the field values are noted with the shape: RefreshIfChanged compares against
  // them to tell whether the shape is out of date.
  p.madeAt = m_world.TransformClock();
  p.fields = p.collider->CurrentShapeFields();
  int x0 = CellOf(p.box.min.x), z0 = CellOf(p.box.min.z), x1 = CellOf(p.box.max.x), z1 = CellOf(p.box.max.z);
  // Moving within the same cells leaves the buckets right as they are. A proxy not yet placed has
  // an inverted range, which differs from that of an ordinary box, so its first refresh goes on to
  // insert it.
  if (x0 == p.x0 && z0 == p.z0 && x1 == p.x1 && z1 == p.z1) return;
  GridErase(index);
  GridInsert(index);
}

void PhysicsWorld::RefreshObject(GameObject& go) {
  // Colliders on child objects are not remade here; they follow at the next SyncTransforms.
  for (Collider* c : go.GetComponents<Collider>())
    if (c->m_proxy >= 0) Refresh(c->m_proxy);
}

void PhysicsWorld::Gather(const Aabb& box, std::vector<int>& out) {
  if (!m_added.empty()) PlaceAdded();
  out.clear();
  // A new stamp for each call marks the proxies already looked at, so one found through several
  // cells, or twice in a bucket, is reported once without clearing any flags.
  ++m_stamp;
  auto take = [&](int i) {
    Proxy& p = m_proxies[static_cast<size_t>(i)];
    if (!p.collider || p.stamp == m_stamp) return;
    p.stamp = m_stamp;
    if (p.box.Overlaps(box)) out.push_back(i);
  };
  int x0 = CellOf(box.min.x), z0 = CellOf(box.min.z), x1 = CellOf(box.max.x), z1 = CellOf(box.max.z);
  // A box over more cells than there are colliders is cheaper to answer by testing each proxy: 40
  // by 40 cells are 1600 visits, against perhaps 300 colliders.
  if (CellCount(x0, z0, x1, z1) > static_cast<int64_t>(ColliderCount())) {
    for (size_t i = 0; i < m_proxies.size(); ++i) take(static_cast<int>(i));
  } else {
    for (int x = x0; x <= x1; ++x)
      for (int z = z0; z <= z1; ++z) {
        for (int i : m_buckets[Bucket(x, z, kBuckets)]) take(i);
      }
    for (int x = x0 >> kCoarseShift; x <= x1 >> kCoarseShift; ++x)
      for (int z = z0 >> kCoarseShift; z <= z1 >> kCoarseShift; ++z) {
        for (int i : m_coarseBuckets[Bucket(x, z, kCoarseBuckets)]) take(i);
      }
    for (int i : m_oversize) take(i);
  }
  // Creation order makes the result independent of slots and buckets; Raycast relies on it to
  // settle ties.
  std::sort(out.begin(), out.end(), [this](int a, int b) {
    return m_proxies[static_cast<size_t>(a)].seq < m_proxies[static_cast<size_t>(b)].seq;
  });
}

void PhysicsWorld::RefreshIfChanged(int index, uint64_t parentsChanged) {
  const Proxy& p = m_proxies[static_cast<size_t>(index)];
  // Checks the object's own stamp and the latest one among its parents, since a moved parent moves
  // the shape without touching the child's transform.
  if (std::max(p.collider->transform().ChangeStamp(), parentsChanged) > p.madeAt) return Refresh(index);
  // The same bits make the same shape (a NaN included), so a bitwise match is enough.
  const Collider::ShapeFields now = p.collider->CurrentShapeFields();
  if (std::memcmp(&now, &p.fields, sizeof now) != 0) Refresh(index);
}

void PhysicsWorld::SyncTransforms() {
  PlaceAdded();
  // The pieces of one room sit side by side: the latest change up their parent's chain is found
  // once for the run of them (remaking shapes moves nothing).
  const Transform* parent = nullptr;
  uint64_t parentsChanged = 0;
  for (size_t i = 0; i < m_proxies.size(); ++i) {
    if (!m_proxies[i].collider) continue;
    const Transform* up = m_proxies[i].collider->transform().parent();
    if (up != parent) {
      parent = up;
      parentsChanged = 0;
      // The latest stamp in the chain stands for all of it: stamps 4, 9 and 2 give 9, so a shape
      // made at 7 is remade and one made at 9 is kept. A root object gets 0.
      for (; up; up = up->parent()) parentsChanged = std::max(parentsChanged, up->ChangeStamp());
    }
    RefreshIfChanged(static_cast<int>(i), parentsChanged);
  }
  m_syncedFrame = m_world.FrameCount();
}

void PhysicsWorld::EnsureSynced() {
  if (!m_added.empty()) PlaceAdded();
  // The full check runs at most once per frame from here. Transforms changed later in that frame
  // are seen by queries after an explicit SyncTransforms, a fixed step or a refresh of that
  // collider.
  if (m_syncedFrame != m_world.FrameCount()) SyncTransforms();
}

bool PhysicsWorld::Registered(Collider* c) const {
  // The slot has to point back at the collider, so an index alone is not taken as proof.
  return c && c->m_proxy >= 0 && m_proxies[static_cast<size_t>(c->m_proxy)].collider == c;
}

// ---------------------------------------------------------------- queries

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                           QueryTriggers triggers) {
  float len = glm::length(direction);
  // The comparisons are written so that a NaN fails them too. An infinite distance is let through
  // and handled below.
  if (!(len > 0.0f) || !std::isfinite(len) || !Finite(origin) || !(maxDistance >= 0.0f)) return false;
  EnsureSynced();
  if (!m_hasBounds) return false;
  Vector3 dir = direction / len;
  float reach = maxDistance;
  // No point of the bounds is farther from the origin than the distance to their centre plus half
  // their diagonal, so this length reaches past them. With a diagonal of 50 and an origin 100 from
  // the centre the ray is 150 long.
  if (!std::isfinite(reach))
    reach = glm::length(m_bounds.max - m_bounds.min) + glm::length(origin - (m_bounds.min + m_bounds.max) * 0.5f);
  Vector3 end = origin + dir * reach;
  Gather({glm::min(origin, end), glm::max(origin, end)}, m_scratch);
  bool found = false;
  float best = reach;
  for (int i : m_scratch) {
    const Proxy& p = m_proxies[static_cast<size_t>(i)];
    if (!(layerMask & LayerMask::Of(p.collider->layer()))) continue;
    if (p.collider->isTrigger && triggers == QueryTriggers::Ignore) continue;
    float t;
    Vector3 n;
    // `best` shrinks with each hit, so later shapes are tested over a shorter ray. The first hit
    // is accepted even at exactly full reach; after that only a nearer one wins, so the earliest
    // created collider keeps a tie. Without a hit, `hit` is left as it was.
    if (Geometry::Raycast(p.shape, origin, dir, best, t, n) && (!found || t < best)) {
      found = true;
      best = t;
      hit.collider = p.collider;
      hit.distance = t;
      hit.normal = n;
      hit.point = origin + dir * t;
    }
  }
  return found;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, int layerMask, QueryTriggers triggers) {
  std::vector<Collider*> out;
  // A radius of 0 is allowed and tests a point; a negative, infinite or NaN one gives an empty
  // list.
  if (!Finite(center) || !(radius >= 0.0f) || !std::isfinite(radius)) return out;
  EnsureSynced();
  Shape sphere = Shape::Round(center, radius, 0.0f);
  Gather(sphere.Bounds(), m_scratch);
  for (int i : m_scratch) {
    const Proxy& p = m_proxies[static_cast<size_t>(i)];
    if (!(layerMask & LayerMask::Of(p.collider->layer()))) continue;
    if (p.collider->isTrigger && triggers == QueryTriggers::Ignore) continue;
    // Merely touching counts here, unlike in the trigger tests of Step, which need a real overlap.
    if (Geometry::Separate(sphere, p.shape).distance <= 0.0f) out.push_back(p.collider);
  }
  return out;
}

// ---------------------------------------------------------------- character controllers

CollisionFlags PhysicsWorld::Move(CharacterController& cc, Vector3 motion) {
  // Cleared first, so each early return reports no contact and no speed.
  cc.m_flags = CollisionFlags::None;
  cc.m_velocity = Vector3(0.0f);
  if (!Registered(&cc)) return cc.m_flags;
  if (!Finite(motion)) {
    Log::Error("CharacterController.Move on '" + cc.name() + "': the motion is not a finite vector; not moved");
    return cc.m_flags;
  }
  EnsureSynced();
  Transform& t = cc.transform();
  Vector3 start = t.position();
  Shape shape = cc.WorldShape();
  // The collider's centre may sit away from the transform's position. The solver works on the
  // centre and takes this offset off again at the end.
  Vector3 offset = shape.center - start;
  float skin = std::max(0.0f, cc.skinWidth);
  Aabb sweep = shape.Bounds().Merged(shape.MovedTo(shape.center + motion).Bounds()).Inflated(skin + 0.01f);
  Gather(sweep, m_scratch);
  // These point into the proxy array, so they are good only within this call.
  std::vector<const Shape*>& others = m_scratchShapes;
  others.clear();
  for (int i : m_scratch) {
    const Proxy& p = m_proxies[static_cast<size_t>(i)];
    if (Solid(p) && &p.collider->gameObject() != &cc.gameObject()) others.push_back(&p.shape);
  }
  // With a limit of 45 degrees the cosine is about 0.71: a surface whose normal has y = 0.8 is
  // ground, one with 0.6 is a side. The extra sign tests in `classify` keep a vertical wall from
  // passing as ground or ceiling at a limit of 90.
  float cosSlope = std::cos(Math::Clamp(cc.slopeLimit, 0.0f, 90.0f) * Math::Deg2Rad);
  auto classify = [&](Vector3 n) {
    if (n.y >= cosSlope && n.y > 0.0f) return CollisionFlags::Below;
    if (n.y <= -cosSlope && n.y < 0.0f) return CollisionFlags::Above;
    return CollisionFlags::Sides;
  };
  CollisionFlags flags = CollisionFlags::None;
  Vector3 c = shape.center;
  // Short sub-steps (half the radius) so that no wall is crossed between two settles.
  float stepLength = std::max(shape.radius * 0.5f, 1e-3f);
  // A radius of 0.5 gives steps of at most 0.25, so a motion of 1.1 is cut into 5 steps of 0.22.
  // At least one step runs, so a controller told to move by zero is still pushed out of overlaps.
  int steps = std::clamp(Math::CeilToInt(glm::length(motion) / stepLength), 1, 256);
  Vector3 step = motion / static_cast<float>(steps);
  for (int k = 0; k < steps; ++k) {
    c += step;
    // Pushing out of one shape can push into another, so the shapes are gone over again until a
    // pass finds nothing, four times at most.
    for (int pass = 0; pass < 4; ++pass) {
      bool pushed = false;
      for (const Shape* other : others) {
        Separation s = Geometry::Separate(shape.MovedTo(c), *other);
        // The small tolerance keeps rounding left over from the last push from counting as a new
        // overlap.
        if (s.distance >= -1e-5f) continue;
        pushed = true;
        // On ground the rise is depth / normal.y, because only that share of a vertical move goes
        // along the normal: depth 0.08 with normal.y 0.8 lifts by 0.1, and 0.1 * 0.8 is 0.08
        // again.
        float depth = -s.distance;
        CollisionFlags kind = classify(s.normal);
        flags = flags | kind;
        // Ground holds the capsule: it rises straight up instead of sliding down the slope.
        if (kind == CollisionFlags::Below) c.y += depth / s.normal.y;
        else c += s.normal * depth;
      }
      if (!pushed) break;
    }
  }
  // After the pushes the capsule may just touch the ground without overlapping it. Anything nearer
  // than the skin still sets its flag, so a gap of 0.03 under a skin of 0.08 counts as standing.
  for (const Shape* other : others) {
    Separation s = Geometry::Separate(shape.MovedTo(c), *other);
    if (s.distance < skin) flags = flags | classify(s.normal);
  }
  Vector3 end = c - offset;
  t.SetPosition(end);
  Refresh(cc.m_proxy);
  cc.m_flags = flags;
  float dt = m_world.deltaTime();
  // Taken from the distance really covered, so a move stopped by a wall reports the lower speed. A
  // frame without time gives zero instead of a division by zero.
  cc.m_velocity = dt > 0.0f ? (end - start) / dt : Vector3(0.0f);
  return flags;
}

void PhysicsWorld::Teleport(CharacterController& cc, Vector3 position) {
  cc.transform().SetPosition(position);
  if (Registered(&cc)) Refresh(cc.m_proxy);
  cc.m_flags = CollisionFlags::None;
  // The jump is not travel, so it must not show up as speed or keep contacts from the old place.
  cc.m_velocity = Vector3(0.0f);
}

// ---------------------------------------------------------------- rigid bodies

void PhysicsWorld::Integrate(Rigidbody& body, float dt, std::map<Key, Contact>& touched) {
  // Moves the body along its gravity arc up to the first contact, changes the velocity there and
  // goes on with the time left, for at most four contacts a step. Contacts are noted in `touched`
  // and told later by DispatchCollisions.
  Transform& t = body.transform();
  Vector3 x = t.position();
  Vector3 v = body.velocity;
  if (!Finite(v)) {
    Log::Error("Rigidbody of '" + body.name() + "' has a velocity that is not finite; stopped");
    v = Vector3(0.0f);
  }
  Vector3 g = body.useGravity ? gravity : Vector3(0.0f);
  // Position `s` seconds after `x`. It reads x, v and g by reference, so after each contact it
  // describes the new arc: from rest with gravity -10, 0.02 seconds give a drop of 0.002.
  auto at = [&](float s) { return x + v * s + g * (0.5f * s * s); };
  Collider* col = nullptr;
  // The first registered solid collider stands for the whole body in the sweep; triggers do not
  // stop it. Without one the body flies freely.
  for (Collider* c : body.gameObject().GetComponents<Collider>())
    if (Registered(c) && !c->isTrigger) {
      col = c;
      break;
    }
  Sweep sweep{&body.gameObject(), {x}};
  if (!col) {
    t.SetPosition(at(dt));
    body.velocity = v + g * dt;
    sweep.path.push_back(t.position());
    m_sweeps.push_back(std::move(sweep));
    RefreshObject(body.gameObject());
    return;
  }
  Shape shape = col->WorldShape();
  Vector3 offset = shape.center - x;
  // For gravity 10 and a step of 0.02 this is 10 * 0.0004 / 8 = 0.0005. The box around the two
  // ends is widened by it so that nothing beside the arc is missed.
  float bow = glm::length(g) * dt * dt * 0.125f;  // how far the arc strays from its chord
  Aabb reach = shape.Bounds().Merged(shape.MovedTo(at(dt) + offset).Bounds()).Inflated(bow + 0.01f);
  Gather(reach, m_scratch);
  std::vector<int> others;
  for (int i : m_scratch) {
    const Proxy& p = m_proxies[static_cast<size_t>(i)];
    if (Solid(p) && &p.collider->gameObject() != &body.gameObject()) others.push_back(i);
  }
  // The deepest overlap at centre position p, if any.
  auto overlap = [&](Vector3 p, Separation* out, int* who) {
    // Without `out` the first overlap settles the question, which is enough for the search. An
    // exact touch is no overlap, so a body lying against a surface can move along it.
    bool any = false;
    for (int i : others) {
      Separation s = Geometry::Separate(shape.MovedTo(p + offset), m_proxies[static_cast<size_t>(i)].shape);
      if (s.distance >= 0.0f) continue;
      if (!out) return true;
      if (!any || s.distance < out->distance) {
        *out = s;
        *who = i;
      }
      any = true;
    }
    return any;
  };
  // A body that starts inside something is pushed out first.
  for (int pass = 0; pass < 4; ++pass) {
    // Each pass moves the body out of the deepest overlap, by its full depth along the normal.
    Separation s;
    int who = -1;
    if (!overlap(x, &s, &who)) break;
    x += s.normal * (-s.distance);
  }
  // The speed gravity adds in two steps: 0.4 for gravity 10 and a step of 0.02. A slower bounce is
  // dropped below, or a body at rest would hop on the spot.
  float restSpeed = glm::length(g) * dt * 2.0f;
  float maxStep = std::max(shape.SmallestExtent() * 0.5f, 1e-3f);
  float remaining = dt;
  for (int iter = 0; iter < 4 && remaining > 0.0f; ++iter) {
    Vector3 end = at(remaining);
    int steps = std::clamp(Math::CeilToInt(glm::length(end - x) / maxStep), 1, 64);
    float t0 = 0.0f, t1 = 0.0f;
    bool hit = false;
    for (int k = 1; k <= steps; ++k) {
      // `t1` runs ahead in equal parts of the time left and `t0` follows as the last moment found
      // clear, so a hit lies between the two.
      t1 = remaining * static_cast<float>(k) / static_cast<float>(steps);
      if (overlap(at(t1), nullptr, nullptr)) {
        hit = true;
        break;
      }
      t0 = t1;
    }
    if (!hit) {
      x = end;
      v += g * remaining;
      remaining = 0.0f;
      break;
    }
    // The moment of first touch, to a few ten-thousandths of the sub-step.
    for (int b = 0; b < 12; ++b) {
      // Each halving keeps `t1` at an overlapping moment, while `t0` only moves to clear ones; the
      // body is later put at `t0`, on the outer side.
      float mid = (t0 + t1) * 0.5f;
      if (overlap(at(mid), nullptr, nullptr)) t1 = mid;
      else t0 = mid;
    }
    Separation s;
    int who = -1;
    // `t1` is a moment at which an overlap was found, so this call finds one too and fills in
    // `who`.
    overlap(at(t1), &s, &who);
    Collider* other = m_proxies[static_cast<size_t>(who)].collider;
    Vector3 hitVelocity = v + g * t0;
    // Has to come before g and v change below, because at() reads both.
    x = at(t0);
    sweep.path.push_back(x);
    Vector3 rel = hitVelocity - VelocityOf(*other);
    // Negative when the two are closing in on each other; a body already moving away keeps its
    // velocity.
    float vn = glm::dot(rel, s.normal);
    if (vn < 0.0f) {
      float bounce = -vn * std::max(col->bounciness, other->bounciness);
      if (bounce < restSpeed) bounce = 0.0f;
      // Replaces the closing speed by the bounce and leaves sliding alone: vn = -4 with bounciness
      // 0.5 gives a bounce of 2, and adding 2 + 4 along the normal turns -4 into +2.
      hitVelocity += s.normal * (bounce - vn);
    }
    // Resting on a surface: the surface takes the part of gravity that presses into it.
    float press = glm::dot(g, s.normal);
    if (press < 0.0f && glm::dot(hitVelocity - VelocityOf(*other), s.normal) <= 0.0f) g -= s.normal * press;
    v = hitVelocity;
    Key key{col->CreationIndex(), other->CreationIndex()};
    // emplace keeps the first contact of a pair, so hitting the same collider again in this step
    // does not replace the velocity at which they met.
    touched.emplace(key, Contact{col, other, Collision{other, rel, {s.point, s.normal}}});
    remaining -= t0;
  }
  t.SetPosition(x);
  body.velocity = v;
  // The last point must be the final position: SweptTriggers measures the colliders' offsets from
  // it.
  sweep.path.push_back(x);
  m_sweeps.push_back(std::move(sweep));
  RefreshObject(body.gameObject());
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::Step(float dt) {
  // Takes in what game code has moved since the last sync, so the bodies sweep against current
  // shapes.
  SyncTransforms();
  std::map<Key, Contact> touched;
  auto bodies = m_bodies;
  m_sweeps.clear();
  // Handles let the loop pass over a body that no longer exists, where a plain pointer would
  // dangle.
  std::vector<Handle<Rigidbody>> alive(bodies.begin(), bodies.end());
  for (auto& h : alive) {
    Rigidbody* b = h.Get();
    if (b && b->m_world == this && !b->isKinematic && b->isActiveAndEnabled()) Integrate(*b, dt, touched);
  }

  // Every overlap with a trigger that has a mover in it, looked for around the movers only (a
  // few, against the many fixed volumes of a floor). The trigger's shape is measured against the
  // other's, the earlier of two triggers first; a pair of two movers is found twice and kept once.
  // A solid mover only meets triggers: where they are few against the grid cells it covers,
  // they are read from their list instead of the grid (the same set either way).
  std::vector<std::pair<Key, TriggerPair>> now;
  std::vector<int>& near = m_near;
  std::vector<int>& triggers = m_triggerList;
  std::vector<int>& movers = m_moverList;
  triggers.clear();
  movers.clear();
  for (size_t i = 0; i < m_proxies.size(); ++i) {
    const Proxy& p = m_proxies[i];
    if (!p.collider) continue;
    if (p.collider->isTrigger) triggers.push_back(static_cast<int>(i));
    if (p.mover) movers.push_back(static_cast<int>(i));
  }
  // No trigger means no pair to look for. The dispatch below still runs, so overlaps from the step
  // before get their exits.
  if (triggers.empty()) movers.clear();
  for (int i : movers) {
    const Proxy& m = m_proxies[static_cast<size_t>(i)];
    const auto fewTriggers = [&] {
      const int64_t count = static_cast<int64_t>(triggers.size());
      // With 30 triggers, a mover over 9 cells reads the list (30 <= 36), while one over 4 cells
      // uses the grid (30 > 16).
      return count <= 16 || count <= 4 * CellCount(CellOf(m.box.min.x), CellOf(m.box.min.z), CellOf(m.box.max.x),
                                                    CellOf(m.box.max.z));
    };
    // A mover that is itself a trigger also meets solid colliders, which are not in the list, so
    // it needs the grid.
    if (!m.collider->isTrigger && fewTriggers()) {
      near.clear();
      for (int j : triggers)
        if (m_proxies[static_cast<size_t>(j)].box.Overlaps(m.box)) near.push_back(j);
    } else {
      Gather(m.box, near);
    }
    for (int j : near) {
      const Proxy& n = m_proxies[static_cast<size_t>(j)];
      // Colliders of one object do not trigger each other.
      if (&n == &m || &n.collider->gameObject() == &m.collider->gameObject()) continue;
      const bool mTrigger = m.collider->isTrigger, nTrigger = n.collider->isTrigger;
      if (!mTrigger && !nTrigger) continue;
      const bool mFirst = mTrigger && (!nTrigger || m.seq < n.seq);
      const Proxy& p = mFirst ? m : n;  // the trigger
      const Proxy& q = mFirst ? n : m;
      if (Geometry::Separate(p.shape, q.shape).distance >= 0.0f) continue;
      // The earlier created collider comes first in the pair, so finding it from either side gives
      // the same key. Removing duplicates and matching with the last step both depend on that.
      bool first = p.seq < q.seq;
      Collider* a = first ? p.collider : q.collider;
      Collider* b = first ? q.collider : p.collider;
      now.push_back({Key{a->CreationIndex(), b->CreationIndex()}, TriggerPair{a, b}});
    }
  }
  SweptTriggers(now);
  // The swept search adds pairs that may be here already. Sorting brings equal keys together for
  // `unique`, and DispatchTriggers needs the sorted order for its merge.
  std::sort(now.begin(), now.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  now.erase(std::unique(now.begin(), now.end(), [](const auto& x, const auto& y) { return x.first == y.first; }),
            now.end());
  // Callbacks begin here, after all detection, so what they move or destroy cannot change which
  // pairs were found in this step.
  DispatchCollisions(touched);
  DispatchTriggers(now);
}

// A body fast enough to cross a volume within one step would never be seen inside it at the
// step's end: its path is walked in steps of half its collider's smallest extent, so the volume
// is entered (and left at the next step) all the same.
void PhysicsWorld::SweptTriggers(std::vector<std::pair<Key, TriggerPair>>& now) {
  std::vector<int> near;
  for (const Sweep& sweep : m_sweeps) {
    if (sweep.path.size() < 2) continue;
    for (Collider* c : sweep.body->GetComponents<Collider>()) {
      if (!Registered(c)) continue;
      const Proxy& q = m_proxies[static_cast<size_t>(c->m_proxy)];
      // The proxy's shape is already at the end of the path; the offset lets it be moved back to
      // any point on the way, with the rotation it has now.
      const Vector3 offset = q.shape.center - sweep.path.back();
      Aabb reach = q.box;
      for (const Vector3& at : sweep.path) reach = reach.Merged(q.shape.MovedTo(at + offset).Bounds());
      Gather(reach, near);
      const float step = std::max(q.shape.SmallestExtent() * 0.5f, 1e-3f);
      for (int j : near) {
        const Proxy& p = m_proxies[static_cast<size_t>(j)];
        if (&p == &q || !p.collider || &p.collider->gameObject() == sweep.body) continue;
        if (!p.collider->isTrigger && !q.collider->isTrigger) continue;
        bool touched = false;
        for (size_t k = 1; k < sweep.path.size() && !touched; ++k) {
          const Vector3 from = sweep.path[k - 1], to = sweep.path[k];
          // A stretch 3 long walked in steps of 0.25 is tested at 13 points, both ends included.
          const int steps = std::clamp(Math::CeilToInt(glm::length(to - from) / step), 1, 256);
          for (int i = 0; i <= steps && !touched; ++i) {
            const Vector3 at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
            touched = Geometry::Separate(q.shape.MovedTo(at + offset), p.shape).distance < 0.0f;
          }
        }
        if (!touched) continue;
        const bool first = p.seq < q.seq;
        Collider* a = first ? p.collider : q.collider;
        Collider* b = first ? q.collider : p.collider;
        // Pairs that Step has found as well are added again here and dropped by its `unique`.
        now.push_back({Key{a->CreationIndex(), b->CreationIndex()}, TriggerPair{a, b}});
      }
    }
  }
}

void PhysicsWorld::DispatchCollisions(std::map<Key, Contact>& touched) {
  // Events hold copies and handles because a callback may destroy colliders or change `m_contacts`
  // while the list is being worked through.
  struct Event {
    Key key;
    Handle<Collider> body, other;
    Contact contact;
    bool enter;
  };
  std::vector<Event> events;
  for (auto& [key, c] : touched) {
    // A contact that goes on raises no event, but its data is renewed, so the exit told later
    // carries the latest values.
    auto it = m_contacts.find(key);
    if (it == m_contacts.end()) events.push_back({key, c.body, c.other, c, true});
    else it->second = c;
  }
  for (auto& [key, c] : m_contacts)
    if (!touched.count(key)) events.push_back({key, c.body, c.other, c, false});
  // Enters and exits are mixed into one order by creation index, so the order of callbacks does
  // not depend on which list an event came from.
  std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.key < b.key; });
  for (Event& e : events) {
    Collider* body = e.body.Get();
    Collider* other = e.other.Get();
    if (!body || !other) continue;
    if (e.enter) {
      // An earlier callback may have disabled one of the two; a pair without a registered collider
      // must not begin, as no Remove would end it.
      if (!Registered(body) || !Registered(other)) continue;
      // Recorded before the callback runs: if the callback disables a collider, Remove finds the
      // pair and raises its exit.
      m_contacts[e.key] = e.contact;
    } else if (m_contacts.erase(e.key) == 0) {
      // Nothing left to erase means Remove has taken the pair already, so the exit is not told a
      // second time.
      continue;
    }
    m_queue.Telling([&] { TellCollision(*body, *other, e.contact.data, e.enter); });
  }
}

void PhysicsWorld::DispatchTriggers(std::vector<std::pair<Key, TriggerPair>>& now) {
  struct Event {
    Key key;
    Handle<Collider> a, b;
    Kind kind;
  };
  std::vector<Event> events;
  auto old = m_triggers.begin();
  size_t i = 0;
  // Both lists are sorted by key: one merge gives every enter, stay and exit in pair order.
  while (old != m_triggers.end() || i < now.size()) {
    // With old pairs 1 and 3 and new pairs 2 and 3 the merge gives exit 1, enter 2, stay 3. A key
    // on the old side alone has ended, one on the new side alone has begun.
    if (i < now.size() && (old == m_triggers.end() || now[i].first < old->first)) {
      events.push_back({now[i].first, now[i].second.a, now[i].second.b, Kind::Enter});
      ++i;
    } else if (i < now.size() && old->first == now[i].first) {
      events.push_back({old->first, old->second.a, old->second.b, Kind::Stay});
      ++i;
      ++old;
    } else {
      events.push_back({old->first, old->second.a, old->second.b, Kind::Exit});
      ++old;
    }
  }
  for (Event& e : events) {
    Collider* a = e.a.Get();
    Collider* b = e.b.Get();
    if (!a || !b) continue;
    if (e.kind == Kind::Enter) {
      if (!Registered(a) || !Registered(b)) continue;
      // Entered before telling, as with collisions, so a Remove from inside the callback can end
      // the pair.
      m_triggers.emplace(e.key, TriggerPair{a, b});
    } else if (e.kind == Kind::Stay) {
      // An earlier callback may have ended this overlap; a stay must not follow its exit.
      if (!m_triggers.count(e.key)) continue;
    } else if (m_triggers.erase(e.key) == 0) {
      continue;
    }
    m_queue.Telling([&] { TellTrigger(*a, *b, e.kind); });
  }
}

}  // namespace Orv::Engine

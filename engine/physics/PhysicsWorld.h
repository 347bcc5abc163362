#pragma once
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/physics/ContactDispatch.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"

namespace Orv::Engine {

class World;

// The 3D collision world of one World, made on first use and stepped at every fixed step.
// Colliders register while they are live (enabled on an active object) and leave in their
// OnDisable, so the raw pointers below never outlive their components.
class PhysicsWorld {
 public:
  explicit PhysicsWorld(World& world);
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  static PhysicsWorld& Of(World& world);

  Vector3 gravity{0.0f, -9.81f, 0.0f};
  // Side of the broad-phase grid cells (x and z), in world units.
  static constexpr float kCellSize = 4.0f;

  void Add(Collider& c);
  // Raises the exits of the collider's overlaps and contacts unless `tell` is false.
  void Remove(Collider& c, bool tell = true);
  void AddBody(Rigidbody& b);
  void RemoveBody(Rigidbody& b);

  void Step(float dt);
  void SyncTransforms();
  bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
               QueryTriggers triggers);
  std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask, QueryTriggers triggers);
  CollisionFlags Move(CharacterController& cc, Vector3 motion);
  void Teleport(CharacterController& cc, Vector3 position);
  std::size_t ColliderCount() const { return m_proxies.size() - m_free.size(); }

 private:
  // Where a proxy is kept: the fine grid, the coarse grid, or the list every query reads.
  enum class Level : uint8_t { Fine, Coarse, Oversize };
  struct Proxy {
    // What every query reads first, together in one cache line.
    Collider* collider = nullptr;
    uint32_t stamp = 0;
    Level level = Level::Fine;
    bool mover = false;  // a controller or a collider with a rigid body
    Geometry::Aabb box;
    uint64_t seq = 0;
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;  // in fine cells, whatever the level
    Geometry::Shape shape;
    // What the shape was made from: the world's transform clock then, and the collider's fields.
    uint64_t madeAt = 0;
    Collider::ShapeFields fields;
  };
  using Key = std::pair<uint64_t, uint64_t>;
  // Where a rigid body went during the step: its start, every point it bounced at, its end.
  struct Sweep {
    GameObject* body;
    std::vector<Vector3> path;
  };
  struct TriggerPair {
    Collider* a;
    Collider* b;
  };
  struct Contact {
    Collider* body;   // the moving body's collider
    Collider* other;
    Collision data;   // as told to the body's side
  };

  void Refresh(int index);
  void Refresh(int index, const Geometry::Shape& shape);
  // Makes the shapes of the colliders added since the last call and puts them in the grid.
  void PlaceAdded();
  // Refresh, when the collider's placement or fields changed since its shape was made;
  // `parentsChanged`: the latest change stamp of its transform's parents.
  void RefreshIfChanged(int index, uint64_t parentsChanged);
  void GridInsert(int index);
  void GridErase(int index);
  void Gather(const Geometry::Aabb& box, std::vector<int>& out);
  void EnsureSynced();
  bool Solid(const Proxy& p) const { return p.collider && !p.collider->isTrigger; }
  void Integrate(Rigidbody& body, float dt, std::map<Key, Contact>& touched);
  void RefreshObject(GameObject& go);
  void MarkMovers(GameObject& go);
  bool Registered(Collider* c) const;
  // Adds the triggers that a body's colliders touched somewhere along its path of this step.
  void SweptTriggers(std::vector<std::pair<Key, TriggerPair>>& now);
  void DispatchTriggers(std::vector<std::pair<Key, TriggerPair>>& now);
  void DispatchCollisions(std::map<Key, Contact>& touched);

  World& m_world;
  std::vector<Proxy> m_proxies;
  std::vector<int> m_free;
  // Added colliders not yet in the grid: a floor's pieces are made and then moved into place,
  // so their shapes are made once, when something first asks.
  std::vector<int> m_added;
  std::vector<std::vector<int>> m_buckets;
  std::vector<std::vector<int>> m_coarseBuckets;
  std::vector<int> m_oversize;
  std::vector<int> m_scratch;
  std::vector<int> m_near;  // the step's trigger search, beside the queries' m_scratch
  std::vector<int> m_triggerList, m_moverList;  // of the step, in proxy order
  std::vector<const Geometry::Shape*> m_scratchShapes;
  uint32_t m_stamp = 0;
  int64_t m_syncedFrame = -1;
  Geometry::Aabb m_bounds;
  bool m_hasBounds = false;
  std::vector<Rigidbody*> m_bodies;  // by creation order
  std::vector<Sweep> m_sweeps;       // of the current step
  std::map<Key, TriggerPair> m_triggers;
  std::map<Key, Contact> m_contacts;
  ContactQueue m_queue;
};

}  // namespace Orv::Engine

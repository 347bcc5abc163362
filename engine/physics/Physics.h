#pragma once
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Orv::Engine {

// Layer names: a scene object's layer (0..31) is an index into this table.
namespace LayerMask {
inline constexpr int Everything = -1;
inline constexpr int kDefault = 0;
inline constexpr int kLevel = 1;  // "Level": the static level geometry
// The index of a named layer, or -1.
int NameToLayer(std::string_view name);
// The name of a layer, or "" when it has none.
std::string LayerToName(int layer);
// Names a game layer; false (and a log error) when the index is out of range or the name is
// taken by another layer.
bool Define(int layer, std::string name);
// The mask of the named layers; unknown names are logged and left out.
int GetMask(std::initializer_list<std::string_view> names);
inline int Of(int layer) { return layer >= 0 && layer < 32 ? static_cast<int>(1u << layer) : 0; }
}  // namespace LayerMask

enum class QueryTriggers { Ignore, Collide };

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point{0.0f};
  Vector3 normal{0.0f};
  float distance = 0.0f;
  Transform& transform() const { return collider->transform(); }
  GameObject& gameObject() const { return collider->gameObject(); }
};

// Queries and settings of the current world's collision world. Queries see transforms as of
// the last physics step or the first query of the frame, and every move of a character
// controller or rigid body since; SyncTransforms reads every transform again.
namespace Physics {
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
Vector3 gravity();
void SetGravity(Vector3 g);
// The nearest collider of the masked layers along the ray. A ray that starts inside a
// collider does not hit that collider.
bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
             int layerMask = LayerMask::Everything, QueryTriggers triggers = QueryTriggers::Ignore);
// Every collider of the masked layers touching the sphere, in creation order.
std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask = LayerMask::Everything,
                                     QueryTriggers triggers = QueryTriggers::Ignore);
void SyncTransforms();
}  // namespace Physics

}  // namespace Orv::Engine

#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace Orv::Common {

// A list of reusable scene objects: an inactive one is free to take. The pool never makes
// objects; callers make one from their template and append it.
class ObjectPooler {
 public:
  std::vector<Engine::Handle<Engine::GameObject>> pooledObjects;

  // Drops destroyed entries, then activates and returns the first object not active in the
  // hierarchy; nullptr when every object is in use.
  Engine::GameObject* GetPooledObject();
  void Add(Engine::GameObject& object) { pooledObjects.emplace_back(object); }
};

// Offers the take-or-make step to components that keep a pool.
class ObjectPoolerOwner : public Engine::Component {
 public:
  ObjectPoolerOwner() { DoesNotStep(); }
  // Makes `pool` when empty; returns a free pooled object, or a new instance of the template
  // (no parent) appended to the pool. nullptr, with an error, for an unknown template.
  static Engine::GameObject* Create(std::unique_ptr<ObjectPooler>& pool, std::string_view prefab);
};

}  // namespace Orv::Common

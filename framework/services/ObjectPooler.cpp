/*
 * Lends out scene objects by their active state, so deactivating an object is what returns it.
 */
#include "framework/services/ObjectPooler.h"

#include <algorithm>

namespace Orv::Common {

using Engine::GameObject;

GameObject* ObjectPooler::GetPooledObject() {
  // Runs first so that the loop below can dereference each handle that is left.
  std::erase_if(pooledObjects, [](const auto& h) { return !h || h->IsDestroying(); });
  for (auto& h : pooledObjects) {
    if (!h->activeInHierarchy()) {
      // Activation marks the object as taken.
      h->SetActive(true);
      return h.Get();
    }
  }
  return nullptr;
}

GameObject* ObjectPoolerOwner::Create(std::unique_ptr<ObjectPooler>& pool, std::string_view prefab) {
  if (!pool) pool = std::make_unique<ObjectPooler>();
  if (GameObject* free = pool->GetPooledObject()) return free;
  GameObject* made = GameObject::Instantiate(prefab);
  if (made) pool->Add(*made);
  return made;
}

}  // namespace Orv::Common

#pragma once
#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace Orv::Common {

namespace SingletonLookup {
// The cached component while it lives, else the first active and enabled one of type T in the
// loaded scenes (nullptr when there is none). One being destroyed counts as gone, so that a
// reloaded scene's component takes its place at once.
template <class T>
T* Find(Engine::Handle<T>& cache) {
  T* cached = cache.Get();
  if (cached && !cached->IsDestroying()) return cached;
  cached = Engine::World::HasCurrent() ? Engine::FindObjectOfType<T>() : nullptr;
  cache = cached;
  return cached;
}
}  // namespace SingletonLookup

// Base of scene-wide components that are found on first use: `class Shop : public
// Singleton<Shop>`. Nothing registers; Instance() looks the component up again once the cached
// one is destroyed.
template <class T>
class Singleton : public Engine::Component {
 public:
  static T* Instance() { return SingletonLookup::Find(m_Instance); }

 protected:
  static inline Engine::Handle<T> m_Instance;
};

}  // namespace Orv::Common

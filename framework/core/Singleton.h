#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeId.h"
#include "engine/core/World.h"

namespace Orv::Common {

namespace SingletonLookup {
// The instance handles of one world, one per singleton type, so a fresh world starts with none.
class Slots {
 public:
  template <class T>
  Engine::Handle<T>& Of() {
    const uint32_t id = Engine::TypeId<T>();
    if (m_slots.size() <= id) m_slots.resize(id + 1);
    auto& slot = m_slots[id];
    if (!slot) slot = std::make_shared<Engine::Handle<T>>();
    return *static_cast<Engine::Handle<T>*>(slot.get());
  }

 private:
  std::vector<std::shared_ptr<void>> m_slots;  // by TypeId
};

template <class T>
Engine::Handle<T>& Slot(Engine::World& world) {
  return world.System<Slots>().template Of<T>();
}

// The current world's registered instance of T; nullptr without a world.
template <class T>
T* Registered() {
  return Engine::World::HasCurrent() ? Slot<T>(Engine::World::Current()).Get() : nullptr;
}

// For components that register themselves: `self` becomes its world's instance of T unless
// another one is registered, in which case self's object is destroyed and Claim is false.
// Release (from OnDestroy) clears the registration when it is self's.
template <class T>
bool Claim(T& self) {
  Engine::Handle<T>& slot = Slot<T>(self.world());
  if (slot && slot.Get() != &self) {
    Engine::Destroy(&self.gameObject());
    return false;
  }
  slot = &self;
  return true;
}
template <class T>
void Release(T& self) {
  Engine::Handle<T>& slot = Slot<T>(self.world());
  if (slot.Get() == &self) slot.Reset();
}

// The cached component while it lives, else the first active and enabled one of type T in the
// loaded scenes (nullptr when there is none). One being destroyed counts as gone, so that a
// reloaded scene's component takes its place at once.
template <class T>
T* Find() {
  if (!Engine::World::HasCurrent()) return nullptr;
  Engine::World& world = Engine::World::Current();
  Engine::Handle<T>& cache = Slot<T>(world);
  T* cached = cache.Get();
  if (cached && !cached->IsDestroying()) return cached;
  cached = world.FindObjectOfType<T>();
  cache = cached;
  return cached;
}
}  // namespace SingletonLookup

// Base of scene-wide components that are found on first use: `class Shop : public
// Singleton<Shop>`. Nothing registers; Instance() looks the component up again once the cached
// one is destroyed. The cache belongs to the current world.
template <class T>
class Singleton : public Engine::Component {
 public:
  static T* Instance() { return SingletonLookup::Find<T>(); }

 protected:
  // This world's cached instance.
  Engine::Handle<T>& InstanceSlot() const { return SingletonLookup::Slot<T>(world()); }
};

}  // namespace Orv::Common

#pragma once
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace Orv::Engine {

// A multicast callback. Listeners are added and removed by identity: an object and a member
// function, or an owner pointer and a key. Raising runs over a snapshot, so a handler may add
// or remove listeners (that takes effect from the next raise), and a listener whose object has
// been destroyed is never called.
template <class... Args>
class Event {
 public:
  using Function = std::function<void(Args...)>;

  // Adds obj->method; when T is an engine object, the call is skipped once obj is destroyed.
  template <class T>
  void Add(T* obj, void (T::*method)(Args...)) {
    Push(Key(obj, method), [obj, method](Args... args) { (obj->*method)(args...); }, LifeOf(obj));
  }
  template <class T>
  void Remove(T* obj, void (T::*method)(Args...)) {
    Erase(Key(obj, method));
  }

  // Adds a callable under (owner, tag); removing with the same pair takes it off again.
  void Add(const void* owner, int tag, Function fn) { Push(IdKey{owner, tag, {}}, std::move(fn), nullptr); }
  void Remove(const void* owner, int tag) { Erase(IdKey{owner, tag, {}}); }
  // Adds a callable tied to an engine object's life; removed with RemoveAll(owner).
  void Add(const Object* owner, Function fn) {
    Push(IdKey{owner, 0, {}}, std::move(fn), owner ? owner->Life() : nullptr);
  }

  // Takes off every listener registered with this owner or object.
  void RemoveAll(const void* owner) {
    std::erase_if(m_entries, [owner](const auto& e) { return e->key.owner == owner; });
  }
  void Clear() { m_entries.clear(); }

  bool HasListeners() const { return !m_entries.empty(); }
  explicit operator bool() const { return HasListeners(); }
  std::size_t Count() const { return m_entries.size(); }

  void Invoke(Args... args) {
    if (m_entries.empty()) return;
    auto snapshot = m_entries;
    for (auto& e : snapshot) {
      if (e->life && !e->life->object) continue;
      e->fn(args...);
    }
  }
  void operator()(Args... args) { Invoke(args...); }

 private:
  struct IdKey {
    const void* owner;
    int tag;
    unsigned char method[2 * sizeof(void*)];
    bool operator==(const IdKey& o) const {
      return owner == o.owner && tag == o.tag && std::memcmp(method, o.method, sizeof(method)) == 0;
    }
  };
  struct Entry {
    IdKey key;
    Function fn;
    std::shared_ptr<LifeToken> life;
  };

  template <class T, class M>
  static IdKey Key(T* obj, M method) {
    static_assert(sizeof(M) <= sizeof(IdKey::method));
    IdKey k{obj, -1, {}};
    std::memcpy(k.method, &method, sizeof(M));
    return k;
  }
  template <class T>
  static std::shared_ptr<LifeToken> LifeOf(T* obj) {
    if constexpr (std::is_base_of_v<Object, T>) return obj ? obj->Life() : nullptr;
    else return nullptr;
  }
  void Push(IdKey key, Function fn, std::shared_ptr<LifeToken> life) {
    m_entries.push_back(std::make_shared<Entry>(Entry{key, std::move(fn), std::move(life)}));
  }
  void Erase(const IdKey& key) {
    // Like a multicast delegate: removes the last matching registration only.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
      if ((*it)->key == key) {
        m_entries.erase(std::next(it).base());
        return;
      }
    }
  }

  std::vector<std::shared_ptr<Entry>> m_entries;
};

}  // namespace Orv::Engine

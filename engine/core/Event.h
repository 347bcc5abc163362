#pragma once
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace Orv::Engine {

namespace detail {
struct ListenerSlot {
  bool connected = true;
};
}  // namespace detail

// Keeps one listener of an Event subscribed while it lives: destroying it, assigning over it or
// calling Disconnect takes the listener off. Move-only; it may outlive its event.
class Connection {
 public:
  Connection() = default;
  Connection(Connection&&) noexcept = default;
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      Disconnect();
      m_slot = std::move(other.m_slot);
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { Disconnect(); }

  void Disconnect() {
    if (auto slot = m_slot.lock()) slot->connected = false;
    m_slot.reset();
  }
  bool Connected() const {
    auto slot = m_slot.lock();
    return slot && slot->connected;
  }

 private:
  template <class, class...>
  friend class Event;
  explicit Connection(std::weak_ptr<detail::ListenerSlot> slot) : m_slot(std::move(slot)) {}
  std::weak_ptr<detail::ListenerSlot> m_slot;
};

// A multicast callback raised by its Owner only (Owner is a friend; everyone else listens).
// Listeners come two ways: `Add(fn)` returns a Connection that keeps fn subscribed while it is
// held; `Add(obj, &T::Method)` / `Remove(obj, &T::Method)` pair up by identity. Raising runs over
// a snapshot, so a handler may add or remove listeners (that takes effect from the next raise).
// Two kinds of listener are never called, even by a raise under way: one whose connection has
// been dropped (its holder may be gone with it) and one whose engine object has been destroyed.
// Dropped and dead listeners are pruned as the event is raised or grows.
template <class Owner, class... Args>
class Event {
 public:
  using Function = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  [[nodiscard("the listener is dropped with the connection")]] Connection Add(Function fn) {
    return Connection(Push(Key{}, std::move(fn), nullptr));
  }

  // Adds obj->method; when T is an engine object, the call is skipped once obj is destroyed.
  template <class T>
  void Add(T* obj, void (T::*method)(Args...)) {
    Push(KeyOf(obj, method), [obj, method](Args... args) { (obj->*method)(args...); }, LifeOf(obj));
  }
  // Like a multicast delegate: takes off the last matching registration only, and a raise under
  // way still calls it.
  template <class T>
  void Remove(T* obj, void (T::*method)(Args...)) {
    const Key key = KeyOf(obj, method);
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
      if ((*it)->connected && (*it)->key == key) {
        m_entries.erase(std::next(it).base());
        return;
      }
    }
  }

  bool HasListeners() const { return std::any_of(m_entries.begin(), m_entries.end(), Live); }
  explicit operator bool() const { return HasListeners(); }
  std::size_t Count() const { return static_cast<std::size_t>(std::count_if(m_entries.begin(), m_entries.end(), Live)); }

 private:
  friend Owner;

  struct Key {
    const void* object = nullptr;
    unsigned char method[2 * sizeof(void*)] = {};
    bool operator==(const Key& o) const {
      return object == o.object && std::memcmp(method, o.method, sizeof(method)) == 0;
    }
  };
  struct Entry : detail::ListenerSlot {
    Key key;
    Function fn;
    std::shared_ptr<LifeToken> life;
  };

  void Invoke(Args... args) {
    Prune();
    if (m_entries.empty()) return;
    auto snapshot = m_entries;
    for (auto& e : snapshot) {
      if (!e->connected || (e->life && !e->life->object)) continue;
      e->fn(args...);
    }
  }
  void Clear() {
    for (auto& e : m_entries) e->connected = false;
    m_entries.clear();
  }

  static bool Live(const std::shared_ptr<Entry>& e) { return e->connected && (!e->life || e->life->object); }
  template <class T, class M>
  static Key KeyOf(T* obj, M method) {
    static_assert(sizeof(M) <= sizeof(Key::method));
    Key k;
    k.object = obj;
    std::memcpy(k.method, &method, sizeof(M));
    return k;
  }
  template <class T>
  static std::shared_ptr<LifeToken> LifeOf(T* obj) {
    if constexpr (std::is_base_of_v<Object, T>) return obj ? obj->Life() : nullptr;
    else return nullptr;
  }
  std::shared_ptr<Entry> Push(Key key, Function fn, std::shared_ptr<LifeToken> life) {
    if (m_entries.size() >= m_pruneAt) {
      Prune();
      m_pruneAt = std::max<std::size_t>(8, 2 * m_entries.size());
    }
    auto e = std::make_shared<Entry>();
    e->key = key;
    e->fn = std::move(fn);
    e->life = std::move(life);
    m_entries.push_back(e);
    return e;
  }
  void Prune() { std::erase_if(m_entries, [](const auto& e) { return !Live(e); }); }

  std::vector<std::shared_ptr<Entry>> m_entries;
  std::size_t m_pruneAt = 8;
};

}  // namespace Orv::Engine

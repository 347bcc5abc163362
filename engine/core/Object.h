#pragma once
#include <memory>
#include <string>

namespace Orv::Engine {

class Object;

// Shared by an object and every handle to it; cleared when the object is destroyed, so a handle
// outliving its object reads as null instead of dangling.
struct LifeToken {
  Object* object = nullptr;
};

// Base of scene objects and components: something that can be destroyed and referred to by handle.
class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() {
    if (m_life) m_life->object = nullptr;
  }

  // Made on first use, so an object nothing refers to by handle needs no block for it.
  const std::shared_ptr<LifeToken>& Life() const {
    if (!m_life) m_life = std::make_shared<LifeToken>(LifeToken{const_cast<Object*>(this)});
    return m_life;
  }
  // True once destruction was asked for; the object goes away at the end of the frame.
  bool IsDestroying() const { return m_destroying; }

 protected:
  friend class World;
  void MarkDestroying() { m_destroying = true; }

 private:
  mutable std::shared_ptr<LifeToken> m_life;
  bool m_destroying = false;
};

// A reference to an object that reads as null once the object is destroyed.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* object) {
    if (object) m_life = static_cast<const Object*>(object)->Life();
  }
  Handle(T& object) : Handle(&object) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}

  T* Get() const { return m_life && m_life->object ? static_cast<T*>(m_life->object) : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  void Reset() { m_life.reset(); }

 private:
  std::shared_ptr<LifeToken> m_life;
};

}  // namespace Orv::Engine

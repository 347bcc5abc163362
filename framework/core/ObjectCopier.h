#pragma once
#include <concepts>
#include <memory>

namespace Orv::Common {

// A type whose plain copy would share parts (polymorphic items, objects holding shared state)
// copies itself whole through Clone.
template <class T>
concept Clonable = requires(const T& t) {
  { t.Clone() } -> std::convertible_to<std::shared_ptr<T>>;
};

// Independent copies of shared objects: a Clonable type through its Clone, any other type
// through its copy constructor, which is deep for records made of values and value containers.
// A type that is neither does not compile.
class ObjectCopier {
 public:
  template <class T>
    requires Clonable<T> || std::copy_constructible<T>
  static std::shared_ptr<T> DeepCopy(const std::shared_ptr<T>& source) {
    if (!source) return nullptr;
    if constexpr (Clonable<T>) return source->Clone();
    else return std::make_shared<T>(*source);
  }
};

}  // namespace Orv::Common

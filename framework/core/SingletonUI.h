#pragma once
#include "framework/core/Singleton.h"

namespace Orv::Common {

// The same first-use lookup for interface components (menu stack, dialogs, fader, dialogue box).
template <class T>
class SingletonUI : public Engine::Component {
 public:
  static T* Instance() { return SingletonLookup::Find(s_Instance); }

 protected:
  static inline Engine::Handle<T> s_Instance;
};

}  // namespace Orv::Common

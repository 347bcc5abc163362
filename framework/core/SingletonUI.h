#pragma once
#include "framework/core/Singleton.h"

namespace Orv::Common {

// The same first-use lookup for interface components (menu stack, dialogs, fader, dialogue box).
template <class T>
using SingletonUI = Singleton<T>;

}  // namespace Orv::Common

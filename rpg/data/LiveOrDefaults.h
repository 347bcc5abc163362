#pragma once
#include "engine/core/World.h"

namespace Orv::Rpg {

// The record of the live scene-wide component T (which derives from Data), else Data's defaults.
template <class T, class Data>
const Data& LiveOrDefaults() {
  static const Data defaults;
  if (!Engine::World::HasCurrent()) return defaults;
  const T* live = T::Instance();
  return live ? static_cast<const Data&>(*live) : defaults;
}

}  // namespace Orv::Rpg

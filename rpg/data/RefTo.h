#pragma once
#include "engine/core/Assets.h"

namespace Orv::Rpg {

// A reference bound to an asset that is already at hand (loot rolls, tests, save loading).
template <class T>
Engine::AssetRef<T> RefTo(const T* asset) {
  Engine::AssetRef<T> ref;
  if (asset) {
    ref.SetName(asset->name);
    ref.Bind(asset);
  }
  return ref;
}

}  // namespace Orv::Rpg

#pragma once
#include <cstdint>

namespace Orv::Engine {

namespace Detail {
uint32_t NextTypeId();
}  // namespace Detail

// A small number for the C++ type T, the same for the whole process and handed out on first use
// (process-wide like the other type registries): per-world tables keyed by type index by it
// instead of hashing or comparing type names.
template <class T>
uint32_t TypeId() {
  static const uint32_t id = Detail::NextTypeId();
  return id;
}

}  // namespace Orv::Engine

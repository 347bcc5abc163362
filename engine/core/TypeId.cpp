/*
 * Hands out type numbers from 0 up, unique even across threads.
 */
#include "engine/core/TypeId.h"

#include <atomic>

namespace Orv::Engine::Detail {

uint32_t NextTypeId() {
  static std::atomic<uint32_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace Orv::Engine::Detail

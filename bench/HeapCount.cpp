/*
 * Replaces the program's global operator new and delete to keep count of heap use. Allocations
 * come from malloc or posix_memalign and pass through Counted; the deletes end in Release, which
 * hands the block to free. Both share three atomic counters that Heap() reads. Memory taken by
 * calling malloc directly is not counted.
 */
#include "bench/HeapCount.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Relaxed order is enough for plain tallies, but while other threads allocate, the three values
// read may belong to slightly different moments.
std::atomic<int64_t> g_allocations{0};
std::atomic<int64_t> g_blocks{0};
std::atomic<int64_t> g_bytes{0};

// Throws on null before counting, so failed requests leave no trace. Bytes are the block's usable
// size, which can exceed the request; Release subtracts the same measure, so the two cancel out.
void* Counted(void* p) {
  if (!p) throw std::bad_alloc();
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  g_blocks.fetch_add(1, std::memory_order_relaxed);
  g_bytes.fetch_add(static_cast<int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
  return p;
}
void Release(void* p) noexcept {
  if (!p) return;
  // The size has to be read before free. g_allocations is not lowered, as it is a running total.
  g_blocks.fetch_sub(1, std::memory_order_relaxed);
  g_bytes.fetch_sub(static_cast<int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
  std::free(p);
}
void* Aligned(std::size_t size, std::align_val_t align) {
  void* p = nullptr;
  // posix_memalign refuses alignments below a pointer's size, so 4 becomes 8 on a 64-bit system.
  std::size_t a = std::max(static_cast<std::size_t>(align), sizeof(void*));
  if (posix_memalign(&p, a, size ? size : 1) != 0) p = nullptr;
  return Counted(p);
}
}  // namespace

namespace Orv::Bench {
HeapCount Heap() {
  return {g_allocations.load(std::memory_order_relaxed), g_blocks.load(std::memory_order_relaxed),
          g_bytes.load(std::memory_order_relaxed)};
}
}  // namespace Orv::Bench

// malloc(0) may return null, which Counted would take for exhausted memory; asking for 1 byte
// avoids that.
void* operator new(std::size_t size) { return Counted(std::malloc(size ? size : 1)); }
void* operator new[](std::size_t size) { return Counted(std::malloc(size ? size : 1)); }
// Goes through the throwing form to be counted once, and turns its exception into null.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return operator new(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return operator new[](size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t align) { return Aligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return Aligned(size, align); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Release(p); }

#pragma once
#include <cstdint>

namespace Orv::Bench {

// What the heap holds and has handed out so far, counted by the benchmarks' own operator new and
// delete: differences of two readings give the blocks and bytes a piece of work keeps and the
// allocations it made.
struct HeapCount {
  int64_t allocations = 0;  // blocks handed out so far
  int64_t blocks = 0;       // blocks live now
  int64_t bytes = 0;        // bytes live now, as the allocator rounds them
};

HeapCount Heap();

}  // namespace Orv::Bench

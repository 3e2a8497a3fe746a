#pragma once

#include <cstdint>

namespace bench {
// Heap allocations made by this process so far, counted at the C allocator (the malloc family is
// replaced in the benchmark programs), so those of operator new, aligned new, std::pmr and Bullet
// are all seen.
[[nodiscard]] std::uint64_t AllocationCount();
}  // namespace bench

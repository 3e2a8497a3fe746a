#pragma once

#include <cstdint>

namespace bench {
// Heap allocations made by this process so far (operator new is replaced in the benchmarks).
[[nodiscard]] std::uint64_t AllocationCount();
}  // namespace bench

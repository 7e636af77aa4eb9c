#pragma once
// Counts heap allocations made through the global operator new in the bench
// program, so a benchmark can report allocations per operation.

#include <cstddef>

namespace bench {

// Allocations since the program started.
std::size_t AllocationCount();

}  // namespace bench

#pragma once

#include <cstdint>

// Number of heap allocations since the program started: global operator new
// calls (the benchmark binary replaces operator new to count them) and blocks
// taken from the engine's block pool, which are allocations just the same.
std::uint64_t AllocationCount();

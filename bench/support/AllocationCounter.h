#pragma once

#include <cstdint>

// Number of global operator new calls since the program started; the
// benchmark binary replaces operator new to count them.
std::uint64_t AllocationCount();

#pragma once
// Counts SDL's heap allocations (through SDL_SetMemoryFunctions) and the
// program's own (a replaced global operator new).
#include <cstdint>

namespace bench {

// Must run before SDL allocates anything, first thing in main.
void InstallSdlAllocationCounter();
std::uint64_t SdlAllocations();
std::uint64_t CppAllocations();

} // namespace bench

/*
 * Wraps SDL's memory functions so that each request adds one to a shared counter before going on
 * to the original function.
 */
#include "bench/desktop/SdlAllocationCounter.h"

#include "bench/support/AllocationCounter.h"

#include <SDL.h>

#include <atomic>

namespace {

// Relaxed order is enough: threads share only the total, and no other data depends on it.
std::atomic<std::uint64_t> g_sdl{0};
SDL_malloc_func g_malloc = nullptr;
SDL_calloc_func g_calloc = nullptr;
SDL_realloc_func g_realloc = nullptr;
SDL_free_func g_free = nullptr;

void* SDLCALL countedMalloc(size_t size) {
    g_sdl.fetch_add(1, std::memory_order_relaxed);
    return g_malloc(size);
}
void* SDLCALL countedCalloc(size_t n, size_t size) {
    g_sdl.fetch_add(1, std::memory_order_relaxed);
    return g_calloc(n, size);
}
// Counts as one allocation, whether the block moves or not.
void* SDLCALL countedRealloc(void* p, size_t size) {
    g_sdl.fetch_add(1, std::memory_order_relaxed);
    return g_realloc(p, size);
}
void SDLCALL countedFree(void* p) { g_free(p); }

} // namespace

namespace bench {

void InstallSdlAllocationCounter() {
    // The originals must be saved before the swap; a second call would save the wrappers
    // themselves and recurse endlessly.
    SDL_GetMemoryFunctions(&g_malloc, &g_calloc, &g_realloc, &g_free);
    SDL_SetMemoryFunctions(countedMalloc, countedCalloc, countedRealloc, countedFree);
}

std::uint64_t SdlAllocations() { return g_sdl.load(std::memory_order_relaxed); }
// The program's own count comes from the shared replaced operator new.
std::uint64_t CppAllocations() { return AllocationCount(); }

} // namespace bench

#include "bench/desktop/SdlAllocationCounter.h"

#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::uint64_t> g_sdl{0};
std::atomic<std::uint64_t> g_cpp{0};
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
void* SDLCALL countedRealloc(void* p, size_t size) {
  g_sdl.fetch_add(1, std::memory_order_relaxed);
  return g_realloc(p, size);
}
void SDLCALL countedFree(void* p) { g_free(p); }

}  // namespace

// Replaced operators pair malloc with free; GCC cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  g_cpp.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size != 0 ? size : 1)) {
    return p;
  }
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace bench {

void InstallSdlAllocationCounter() {
  SDL_GetMemoryFunctions(&g_malloc, &g_calloc, &g_realloc, &g_free);
  SDL_SetMemoryFunctions(countedMalloc, countedCalloc, countedRealloc, countedFree);
}

std::uint64_t SdlAllocations() { return g_sdl.load(std::memory_order_relaxed); }
std::uint64_t CppAllocations() { return g_cpp.load(std::memory_order_relaxed); }

}  // namespace bench

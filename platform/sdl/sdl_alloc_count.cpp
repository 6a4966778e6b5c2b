// SDL's allocations counted through its own memory hooks: every call still
// goes to the functions SDL had before, so memory taken before counting
// began is given back the same way.
#include <SDL.h>

#include <atomic>

#include "platform/sdl/sdl_probe.h"

namespace {

SDL_malloc_func realMalloc = nullptr;
SDL_calloc_func realCalloc = nullptr;
SDL_realloc_func realRealloc = nullptr;
SDL_free_func realFree = nullptr;
std::atomic<std::uint64_t> allocations{0};

void* CountedMalloc(size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return realMalloc(size);
}

void* CountedCalloc(size_t count, size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return realCalloc(count, size);
}

void* CountedRealloc(void* memory, size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return realRealloc(memory, size);
}

void CountedFree(void* memory) { realFree(memory); }

}  // namespace

void KitSdlCountAllocations() {
  if (realMalloc) return;
  SDL_GetMemoryFunctions(&realMalloc, &realCalloc, &realRealloc, &realFree);
  SDL_SetMemoryFunctions(CountedMalloc, CountedCalloc, CountedRealloc, CountedFree);
}

std::uint64_t KitSdlAllocations() { return allocations.load(std::memory_order_relaxed); }

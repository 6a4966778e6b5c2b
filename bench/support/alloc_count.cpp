/*
 * Replaces the global new and delete operators, so that plain and aligned requests raise one
 * shared counter before the C heap serves them. Memory from both paths goes back through free,
 * which is why the delete forms are alike. Callers read the running total before and after a
 * stretch of work and subtract.
 */
#include "bench/support/alloc_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/sdl/sdl_probe.h"

namespace {

std::atomic<std::uint64_t> cxxAllocations{0};

void* Take(std::size_t size) {
  cxxAllocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would be taken for a failure here, so an empty request asks
  // for one byte.
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}

void* TakeAligned(std::size_t size, std::align_val_t alignment) {
  cxxAllocations.fetch_add(1, std::memory_order_relaxed);
  const auto a = static_cast<std::size_t>(alignment);
  // aligned_alloc is given a multiple of the alignment: 100 bytes at 64 become 163 / 64 * 64 =
  // 128. Size 0 rounds to 0, so one whole alignment unit is requested instead.
  const std::size_t rounded = (size + a - 1) / a * a;
  if (void* memory = std::aligned_alloc(a, rounded ? rounded : a)) return memory;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Take(size); }
void* operator new[](std::size_t size) { return Take(size); }
void* operator new(std::size_t size, std::align_val_t a) { return TakeAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return TakeAligned(size, a); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }

namespace bench {

std::uint64_t CxxAllocations() { return cxxAllocations.load(std::memory_order_relaxed); }
std::uint64_t AllAllocations() { return CxxAllocations() + KitSdlAllocations(); }

}  // namespace bench

#include "services/slot_pool.h"

#include <array>
#include <memory>
#include <new>
#include <vector>

namespace pravonel {
namespace {

constexpr std::size_t kStep = alignof(std::max_align_t);  // slot sizes go up in these
constexpr std::size_t kLargestSlot = 256;
constexpr std::size_t kBlockBytes = 64 * 1024;

// Under AddressSanitizer every thing comes from the general heap, so that a
// use after delete is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

struct FreeSlot {
  FreeSlot* next;
};

// The slots of one size: the free ones chained through their own memory.
struct SizeClass {
  FreeSlot* free = nullptr;
};

struct Pool {
  std::array<SizeClass, kLargestSlot / kStep + 1> classes{};
  std::vector<std::unique_ptr<std::byte[]>> blocks;  // kept for the whole run

  // A fresh block cut into slots of `slot` bytes, all free.
  void Grow(SizeClass& sizeClass, std::size_t slot) {
    blocks.push_back(std::make_unique<std::byte[]>(kBlockBytes));
    std::byte* block = blocks.back().get();
    // Chained from the end, so the block is handed out front to back.
    for (std::size_t offset = kBlockBytes / slot * slot; offset >= slot; offset -= slot) {
      auto* free = reinterpret_cast<FreeSlot*>(block + offset - slot);
      free->next = sizeClass.free;
      sizeClass.free = free;
    }
  }
};

// Never destroyed: a bullet deleted while the program exits (after static
// objects are torn down) must still find its pool.
Pool& ThePool() {
  static Pool* const pool = new Pool;
  return *pool;
}

std::size_t SlotBytes(std::size_t size) { return (size + kStep - 1) / kStep * kStep; }

}  // namespace

void* TakeSlot(std::size_t size) {
  if (!kPooled || size == 0 || size > kLargestSlot) return ::operator new(size);
  const std::size_t slot = SlotBytes(size);
  Pool& pool = ThePool();
  SizeClass& sizeClass = pool.classes[slot / kStep];
  if (!sizeClass.free) pool.Grow(sizeClass, slot);
  FreeSlot* taken = sizeClass.free;
  sizeClass.free = taken->next;
  return taken;
}

void GiveSlot(void* memory, std::size_t size) noexcept {
  if (!memory) return;
  if (!kPooled || size == 0 || size > kLargestSlot) {
    ::operator delete(memory);
    return;
  }
  SizeClass& sizeClass = ThePool().classes[SlotBytes(size) / kStep];
  auto* free = static_cast<FreeSlot*>(memory);
  free->next = sizeClass.free;
  sizeClass.free = free;
}

}  // namespace pravonel

/*
 * Keeps old address ranges in a map sorted by start, and shifts pointers that fall inside one.
 */
#include "services/relocation.h"

namespace pravonel {

void Relocation::Note(const void* from, std::size_t size, void* to) {
  const auto start = reinterpret_cast<std::uintptr_t>(from);
  places_[start] = {start + size, reinterpret_cast<std::uintptr_t>(to)};
}

void* Relocation::Moved(void* pointer) const {
  if (pointer == nullptr) return nullptr;
  const auto address = reinterpret_cast<std::uintptr_t>(pointer);
  // Only the last range starting at or before the address can hold it. With 40 bytes noted from
  // 1000 to 5000, 1020 becomes 5020, while 1040 is past the end and stays.
  auto after = places_.upper_bound(address);
  if (after == places_.begin()) return pointer;
  const auto& [start, place] = *std::prev(after);
  if (address >= place.end) return pointer;
  return reinterpret_cast<void*>(place.to + (address - start));
}

}  // namespace pravonel

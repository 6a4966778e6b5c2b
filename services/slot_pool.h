// Memory for the small things made and deleted by the hundred every frame:
// bullets and their drawables. Taken from the general heap one by one, each
// bullet would lie between its drawable and the next bullet, so a pass over
// the bullets would read twice the memory it needs, and with thousands of
// bullets that would not fit in the processor's cache. Here things of one
// size share large blocks, and a slot given back is the next one taken.
#pragma once

#include <cstddef>

namespace pravonel {

// Memory for one thing of `size` bytes (aligned for any type); sizes beyond
// the pool's largest slot come from the general heap.
void* TakeSlot(std::size_t size);
// Gives back what TakeSlot(size) returned, with the same size.
void GiveSlot(void* memory, std::size_t size) noexcept;

// The class-specific allocation functions that place a class hierarchy in
// the pool. A virtual destructor makes delete pass the size of the whole
// object, whatever the pointer's static type.
#define PRAVONEL_IN_SLOT_POOL                                                          \
  static void* operator new(std::size_t size) { return ::pravonel::TakeSlot(size); } \
  static void operator delete(void* memory, std::size_t size) noexcept {              \
    ::pravonel::GiveSlot(memory, size);                                                \
  }

}  // namespace pravonel

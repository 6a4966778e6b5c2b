// Heap allocations counted: a benchmark linked with alloc_count.cpp replaces
// the global operator new, so every C++ allocation in the process (the
// game's and the kit's) is counted; SDL's own come from the kit's probe.
#pragma once

#include <cstdint>

namespace bench {

std::uint64_t CxxAllocations();
// C++ and SDL allocations together.
std::uint64_t AllAllocations();

}  // namespace bench

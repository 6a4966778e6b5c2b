// What the process itself uses, for long runs that must stay flat: the
// resident memory now and at its highest, and the heap the program holds.
// Tools and tests read them here so that nothing outside the platform layer
// asks the operating system or the C library.
#pragma once

#include <cstdint>

namespace process_stats {

// Resident memory in bytes now; -1 when it cannot be read.
std::int64_t ResidentBytes();
// The highest resident memory of the process so far, in bytes; -1 when it
// cannot be read.
std::int64_t PeakResidentBytes();
// Bytes the program holds allocated on the heap now, as the allocator in use
// counts them (the sanitizer's under AddressSanitizer, which leaves out what
// it keeps in quarantine); -1 when they cannot be read.
std::int64_t LiveHeapBytes();
// Whether the program runs under AddressSanitizer, whose shadow memory and
// quarantine make the resident memory much larger and slower to settle.
bool UnderAddressSanitizer();

}  // namespace process_stats

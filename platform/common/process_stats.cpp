/*
 * Reports the process's memory use in bytes: resident sizes from /proc/self/status and live heap
 * from the allocator in use. A figure that cannot be had is -1, so callers must check for it
 * before doing sums.
 */
#include "platform/process_stats.h"

#include <malloc.h>

#include <cstddef>
#include <cstdio>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#define PRAVONEL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PRAVONEL_ASAN 1
#endif
#endif

#if defined(PRAVONEL_ASAN)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace process_stats {
namespace {

// A "Name:   1234 kB" line of /proc/self/status, in bytes.
std::int64_t StatusKilobytes(const char* name) {
  std::FILE* file = std::fopen("/proc/self/status", "r");
  if (!file) return -1;
  const std::size_t length = std::strlen(name);
  std::int64_t bytes = -1;
  char line[256];
  while (std::fgets(line, sizeof line, file)) {
    // The colon check keeps a longer name with the same start from matching.
    if (std::strncmp(line, name, length) != 0 || line[length] != ':') continue;
    long long kilobytes = 0;
    // The kernel's kB here are 1024 bytes: 2048 kB gives 2097152.
    if (std::sscanf(line + length + 1, "%lld", &kilobytes) == 1) bytes = kilobytes * 1024;
    break;
  }
  std::fclose(file);
  return bytes;
}

}  // namespace

std::int64_t ResidentBytes() { return StatusKilobytes("VmRSS"); }
std::int64_t PeakResidentBytes() { return StatusKilobytes("VmHWM"); }

std::int64_t LiveHeapBytes() {
#if defined(PRAVONEL_ASAN)
  return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
#elif defined(__GLIBC__)
  const struct mallinfo2 info = mallinfo2();
  // glibc counts blocks it maps separately in hblkhd, outside uordblks, so both are added.
  return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
#else
  return -1;
#endif
}

bool UnderAddressSanitizer() {
#if defined(PRAVONEL_ASAN)
  return true;
#else
  return false;
#endif
}

}  // namespace process_stats

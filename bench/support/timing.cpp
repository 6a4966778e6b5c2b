/*
 * Turns clock readings into milliseconds and sets of samples into a Summary. Summarise sorts its
 * own copy once, then reads both percentiles and the two extremes from it.
 */
#include "bench/support/timing.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace bench {

double MsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

double MsSince(Clock::time_point from) { return MsBetween(from, Clock::now()); }

double CpuMs() { return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

double Percentile(const std::vector<double>& sorted, double fraction) {
  if (sorted.empty()) return 0.0;
  const double last = static_cast<double>(sorted.size() - 1);
  // Adding 0.5 before the cut rounds to the nearest rank: for the median of 24 samples, 0.5 * 23 +
  // 0.5 = 12, the upper of the two middle ones.
  const auto rank = static_cast<std::size_t>(fraction * last + 0.5);
  return sorted[std::min(rank, sorted.size() - 1)];
}

Summary Summarise(std::vector<double> samples) {
  Summary s;
  // No samples give a count of 0 and zeros throughout.
  if (samples.empty()) return s;
  std::sort(samples.begin(), samples.end());
  s.count = samples.size();
  s.median = Percentile(samples, 0.5);
  s.p99 = Percentile(samples, 0.99);
  s.min = samples.front();
  s.max = samples.back();
  return s;
}

double Median(std::vector<double> samples) { return Summarise(std::move(samples)).median; }

void PrintSummary(const std::string& name, const Summary& s, const char* unit) {
  std::printf("%-34s median %8.3f %s  p99 %8.3f  min %8.3f  max %8.3f  (%zu)\n", name.c_str(),
              s.median, unit, s.p99, s.min, s.max, s.count);
}

}  // namespace bench

// Timing for the benchmarks: a steady clock, and the summary of a set of
// measurements (median, 99th percentile, extremes) that every figure uses.
// Medians rather than means: this machine is shared, and a neighbour's
// burst shows up as a few long samples, not as a shifted middle.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

double MsBetween(Clock::time_point from, Clock::time_point to);
double MsSince(Clock::time_point from);
// The processor time the process has used, in ms (microsecond steps): what
// a piece of work costs, without the time a busy machine kept it waiting.
double CpuMs();

struct Summary {
  std::size_t count = 0;
  double median = 0.0, p99 = 0.0, min = 0.0, max = 0.0;
};

// The value at `fraction` (0..1) of the sorted samples, nearest rank.
double Percentile(const std::vector<double>& sorted, double fraction);
Summary Summarise(std::vector<double> samples);
double Median(std::vector<double> samples);

// "name  median 0.123 ms  p99 ...  max ...  (n samples)" on stdout.
void PrintSummary(const std::string& name, const Summary& s, const char* unit = "ms");

}  // namespace bench

// How evenly the game's frames come out: a real window, the game's pacing
// step between clearing and flipping, and the period between flips measured
// on the C++ steady clock (not on the kit's own clock). The frames should
// last 16.0 ms: never less, and only a little more. (A frame that wakes up
// late on a busy machine is not followed by a shorter one: the kit's clock
// starts the pacing step's millisecond at the flip, see
// platform/sdl/sdl_clock.cpp.)
//
//   pacing_bench [frames]     (3,000 by default)
//
// Runs under whatever video driver SDL finds (an X server, Xvfb); with no
// display, name the off-screen driver: SDL_VIDEODRIVER=offscreen.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

#include "app/loop/pacing.h"
#include "platform/kit.h"
#include "platform/sdl/sdl_probe.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWarmUpFrames = 10;

bool OpenWindow() {
  KitSetWindowTitle("Pravonel pacing");
  if (KitInit() == 0) return true;
  std::fprintf(stderr, "pacing_bench: %s\n", KitInitError());
  return false;
}

// Times of the flips of `frames` + 1 frames after a short warm-up.
std::vector<Clock::time_point> RunFrames(int frames) {
  pravonel::FramePacer pacer;
  std::vector<Clock::time_point> flips;
  flips.reserve(frames + 1);
  for (int frame = 0; frame < kWarmUpFrames + frames + 1; ++frame) {
    if (KitProcessMessages() != 0) break;
    KitClearScreen();
    pacer.Pace();
    if (frame >= kWarmUpFrames) flips.push_back(Clock::now());
    KitFlip();
  }
  return flips;
}

std::vector<double> PeriodsMs(const std::vector<Clock::time_point>& flips) {
  std::vector<double> periods;
  for (std::size_t i = 1; i < flips.size(); ++i)
    periods.push_back(std::chrono::duration<double, std::milli>(flips[i] - flips[i - 1]).count());
  return periods;
}

double Percentile(const std::vector<double>& sorted, double fraction) {
  const std::size_t rank = static_cast<std::size_t>(fraction * (sorted.size() - 1) + 0.5);
  return sorted[std::min(rank, sorted.size() - 1)];
}

void Report(std::vector<double> periods, const std::string& where) {
  std::sort(periods.begin(), periods.end());
  const double mean = std::accumulate(periods.begin(), periods.end(), 0.0) / periods.size();
  // The steady clock and the kit's clock may run a few parts per million
  // apart, so "under 16 ms" allows them 10 microseconds.
  const auto below = std::count_if(periods.begin(), periods.end(),
                                   [](double p) { return p < pravonel::kFrameMs - 0.01; });
  const auto late = std::count_if(periods.begin(), periods.end(),
                                  [](double p) { return p > pravonel::kFrameMs + 0.5; });
  std::printf("%s, %zu periods\n", where.c_str(), periods.size());
  std::printf("median %.3f ms  p99 %.3f ms  min %.3f ms  max %.3f ms  mean %.3f ms\n",
              Percentile(periods, 0.5), Percentile(periods, 0.99), periods.front(),
              periods.back(), mean);
  std::printf("periods under %d ms: %ld, over %d.5 ms: %ld\n", pravonel::kFrameMs,
              static_cast<long>(below), pravonel::kFrameMs, static_cast<long>(late));
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(2, std::atoi(argv[1])) : 3000;
  if (!OpenWindow()) return 1;
  const std::string where = std::string("video driver ") + KitSdlVideoDriver() +
                            ", renderer " + KitSdlRendererName();
  const std::vector<double> periods = PeriodsMs(RunFrames(frames));
  KitEnd();
  if (periods.empty()) {
    std::fprintf(stderr, "pacing_bench: the window closed before any frame\n");
    return 1;
  }
  Report(periods, where);

  return 0;
}

// Watching a replay as a film, over the headless kit: how soon a seek shows
// the frame sought (the committed full clear, and a ten-minute autoplayed
// run recorded here first), what the kept moments of the ten-minute run
// cost in memory, how long the theatre takes to go through a replay ahead,
// and what a display frame costs at 8× and how fast "max" goes. Goals: a
// seek within 100 ms in the full clear and 150 ms in ten minutes, the
// moments under 64 MiB, a display frame at 8× within the 16 ms frame.
//
//   theatre_bench [--root DIR]
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/replay/theatre.h"
#include "app/replay/watcher.h"
#include "app/run_world.h"
#include "app/startup.h"
#include "bench/support/timing.h"
#include "bench/support/world.h"
#include "platform/headless/headless.h"
#include "tools/headless/runner.h"

namespace {

namespace fs = std::filesystem;
using pravonel::Theatre;

constexpr std::int64_t kTenMinutes = 37500;  // frames of 16 ms
constexpr int kSeeks = 24;
constexpr int kFastFrames = 300;
constexpr double kShortSeekGoalMs = 100.0, kLongSeekGoalMs = 150.0, kFrameGoalMs = 16.0;
constexpr double kMomentsGoalMiB = 64.0;

bool failed = false;

void Verdict(const char* what, double value, double goal, const char* unit) {
  const bool ok = value <= goal;
  failed = failed || !ok;
  std::printf("  %-44s %8.2f %s   goal <= %.0f %s   %s\n", what, value, unit, goal, unit,
              ok ? "ok" : "MISSED");
}

double HeapMiB() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }

// Ten minutes under the first form's fire: START GAME, then the ship sways
// left and right a second each way, never defeating it.
void WriteTenMinutesUnderFire(const fs::path& file) {
  std::ofstream out(file);
  out << "# run: --seed 1 --frames " << kTenMinutes << "\n0 pointer 320 362\n0 button left down\n"
      << "1 button left up\n";
  constexpr int kSway = 62, kLeft = 203, kRight = 205;
  for (std::int64_t frame = 10; frame + kSway < kTenMinutes; frame += 2 * kSway) {
    out << frame << " key " << kLeft << " down\n" << frame + kSway << " key " << kLeft << " up\n";
    out << frame + kSway << " key " << kRight << " down\n"
        << frame + 2 * kSway - 1 << " key " << kRight << " up\n";
  }
}

// The autoplayer's ten minutes (a clear, then its results), recorded as a
// demo the theatre can load.
bool RecordTenMinutes(const fs::path& file) {
  std::ostringstream out, err;
  const int status = pravonel::runner::Main(
      {"--autoplay", "--frames", std::to_string(kTenMinutes), "--record", file.string()}, out, err);
  if (status != pravonel::runner::kExitDone) std::fprintf(stderr, "%s", err.str().c_str());
  return status == pravonel::runner::kExitDone;
}

void Measure(const char* name, const fs::path& demo, double seekGoalMs) {
  std::string problem, warning;
  std::unique_ptr<pravonel::Watcher> watcher = pravonel::Watcher::Load(demo.string(), problem, warning);
  if (!watcher) {
    std::fprintf(stderr, "theatre_bench: %s: %s\n", demo.c_str(), problem.c_str());
    failed = true;
    return;
  }
  std::printf("%s (%s)\n", name, demo.filename().c_str());
  const double heapBefore = HeapMiB();
  pravonel::RunWorld::Setup setup;
  setup.seed = watcher->Seed();
  setup.watcher = watcher.get();
  pravonel::RunWorld shown(setup);
  Theatre theatre(shown, *watcher);
  theatre.Pause(true);
  const bench::Clock::time_point analysing = bench::Clock::now();
  while (!theatre.Analysed()) {
    if (!theatre.Step(false)) break;
    headless::AdvanceClock(16);
  }
  const double analysedMs = bench::MsSince(analysing);
  std::printf("  gone through ahead in %.0f ms (%lld frames, %zu moments kept)\n", analysedMs,
              static_cast<long long>(theatre.Length()), theatre.Moments());
  Verdict("the world and its kept moments", HeapMiB() - heapBefore, kMomentsGoalMiB, "MiB");

  // Seeks spread over the whole replay, back and forth, each timed from the
  // request to the frame shown.
  std::vector<double> seeks;
  const std::int64_t length = theatre.Length();
  for (int i = 0; i < kSeeks; ++i) {
    const std::int64_t to = (i % 2 == 0 ? i : kSeeks - i) * (length - 1) / kSeeks + (i * 97) % 250;
    const bench::Clock::time_point from = bench::Clock::now();
    theatre.Seek(std::min(to, length - 1));
    theatre.Step(false);
    seeks.push_back(bench::MsSince(from));
    headless::AdvanceClock(16);
  }
  const bench::Summary seek = bench::Summarise(seeks);
  bench::PrintSummary("  seek to a frame", seek);
  Verdict("the slowest seek", seek.max, seekGoalMs, "ms");

  // At 8×, from the middle: eight frames simulated a display frame.
  theatre.Seek(length / 3);
  theatre.Step(false);
  theatre.Pause(false);
  theatre.SetSpeed(Theatre::kFastest - 1);
  std::vector<double> fast;
  for (int i = 0; i < kFastFrames; ++i) {
    const bench::Clock::time_point from = bench::Clock::now();
    if (!theatre.Step(false)) break;
    fast.push_back(bench::MsSince(from));
    headless::AdvanceClock(16);
  }
  const bench::Summary eight = bench::Summarise(fast);
  bench::PrintSummary("  a display frame at 8x", eight);
  Verdict("the median display frame at 8x", eight.median, kFrameGoalMs, "ms");
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path root = bench::DataRoot(argc, argv);
  const fs::path dir = fs::temp_directory_path() / ("theatre-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path tenMinutes = dir / "ten_minutes.dem";
  const fs::path underFire = dir / "under_fire.dem";
  WriteTenMinutesUnderFire(underFire);
  headless::Reset();
  if (!RecordTenMinutes(tenMinutes)) return 1;
  headless::Reset();
  headless::SetRecording(false);
  if (pravonel::StartServices(root.string()) != 0) return 1;
  Measure("the full clear", root / "tests/demos/full_clear.dem", kShortSeekGoalMs);
  Measure("ten minutes of the autoplayer (a clear, then its results)", tenMinutes, kLongSeekGoalMs);
  Measure("ten minutes under the first form's fire", underFire, kLongSeekGoalMs);
  pravonel::EndServices();
  fs::remove_all(dir);
  return failed ? 1 : 0;
}

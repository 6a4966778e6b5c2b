// The simulation step alone (the stage's Update and LateUpdate) over the
// headless kit, at the game's heaviest moments and at a synthetic scale of
// 1,000 to 100,000 live bullets. The frame around the step runs as in the
// game; only the step is timed.
//
//   sim_bench [--root DIR] [--quick]
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bench/support/frame_parts.h"
#include "bench/support/peaks.h"
#include "bench/support/timing.h"
#include "bench/support/world.h"
#include "platform/headless/headless.h"

namespace {

constexpr double kBudgetMs = 16.0;

struct Steps {
  bench::Summary wall, cpu;   // the simulation step, every frame
  double worstWall = 0.0;     // the median over the runs of each run's slowest step
  double worstCpu = 0.0;
  bench::Summary drawPass;    // the object manager's draw pass (headless: the walk)
};

// Builds the moment `runs` times and times `frames` frames from each; only
// the stage's Update and LateUpdate count as the step. Both the time on the
// clock and the processor time the step used are kept: on a shared machine
// the first also holds whatever time the process was kept waiting.
Steps Measure(const std::function<void()>& build, int runs, int frames) {
  std::vector<double> wall, cpu, draws, worstWall, worstCpu;
  for (int run = 0; run < runs; ++run) {
    build();
    double slowestWall = 0.0, slowestCpu = 0.0;
    for (int f = 0; f < frames; ++f) {
      const bench::FrameParts parts = bench::TimedFrame();
      headless::AdvanceClock(16);
      wall.push_back(parts.Step());
      cpu.push_back(parts.stepCpu);
      draws.push_back(parts.draw);
      slowestWall = std::max(slowestWall, parts.Step());
      slowestCpu = std::max(slowestCpu, parts.stepCpu);
    }
    worstWall.push_back(slowestWall);
    worstCpu.push_back(slowestCpu);
  }
  return {bench::Summarise(wall), bench::Summarise(cpu), bench::Median(worstWall),
          bench::Median(worstCpu), bench::Summarise(draws)};
}

void Print(const std::string& name, const Steps& m) {
  bench::PrintSummary(name, m.wall);
  std::printf("%-34s worst %.3f ms = %.2f %% of the 16 ms frame (goal 2 %%); processor time: "
              "median %.3f, worst %.3f ms; draw pass %.3f ms\n",
              "", m.worstWall, 100.0 * m.worstWall / kBudgetMs, m.cpu.median, m.worstCpu,
              m.drawPass.median);
}

void Peak(const char* name, const std::function<void()>& build, int runs) {
  build();
  const int bullets = bench::LiveBullets();
  Print(std::string(name) + " (" + std::to_string(bullets) + " bullets)", Measure(build, runs, 60));
}

void Defeat(int runs) {
  const Steps m = Measure([] {
    bench::BuildPeak2c();
    bench::PlaceDefeatingBullet();
  }, runs, 1);
  Print("stage-2 defeat frame (" + std::to_string(bench::LiveBullets()) + " after)", m);
}

// Per-bullet cost of the step with `count` live bullets and a mirror.
double PerBulletNs(int count, int runs) {
  const Steps m = Measure([count] { bench::BuildScale(count); }, runs, 20);
  const double ns = m.cpu.median * 1e6 / count;
  std::printf("scale %6d bullets: step median %7.3f ms (processor %7.3f ms), %6.1f ns a bullet; "
              "draw pass %6.1f ns a bullet\n",
              count, m.wall.median, m.cpu.median, ns, m.drawPass.median * 1e6 / count);
  return ns;
}

}  // namespace

int main(int argc, char** argv) {
  bool quick = false;
  for (int i = 1; i < argc; ++i) quick |= std::strcmp(argv[i], "--quick") == 0;
  headless::Reset();
  headless::SetRecording(false);  // the record is for tests; the game does not keep it
  headless::RecordSounds(false);
  if (!bench::StartWorld(bench::DataRoot(argc, argv))) return 1;
  const int runs = quick ? 3 : 15;
  std::printf("== simulation step (stage Update + LateUpdate), headless, %d runs x 60 frames\n",
              runs);
  Peak("2c peak", bench::BuildPeak2c, runs);
  Peak("3c peak", bench::BuildPeak3c, runs);
  Defeat(runs * 4);
  std::printf("== scale: the step per live bullet\n");
  const double at1k = PerBulletNs(1000, quick ? 3 : 9);
  const double at10k = PerBulletNs(10000, quick ? 3 : 7);
  PerBulletNs(100000, 3);
  std::printf("per-bullet cost (processor time) at 10,000 / at 1,000: %.2f (goal at most 1.5)\n",
              at10k / at1k);
  bench::EndWorld();
  return 0;
}

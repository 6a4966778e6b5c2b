// Start-up as the player meets it: the game's own GameMain with the real
// SDL2 backend, from the launch of the process to the first presented frame,
// then, after the title has shown for a second (the run prepares the
// stage's pictures meanwhile), the frame of the first START GAME, which
// builds the stage and loads the twenty pictures. One start per process, so
// scripts/bench.sh runs it several times.
//
//   startup_bench LAUNCH_NS [--root DIR]
//
// LAUNCH_NS is the wall clock, in nanoseconds since 1970, just before the
// process was started (`date +%s%N`); without it only the time from main on
// is printed.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/game.h"
#include "bench/support/timing.h"
#include "bench/support/world.h"

namespace {

using bench::Clock;
using Wall = std::chrono::system_clock;

struct Marks {
  Wall::time_point mainWall;
  Clock::time_point main;
  double firstFrame = 0.0;  // ms from main to the end of the first flip
  double startGame = 0.0;   // ms of the first START GAME frame
};

Marks marks;

// A second of the title, quicker than any player's click.
constexpr std::int64_t kTitleFrames = 62;

bool BeforeFrame(std::int64_t frame) {
  if (frame < kTitleFrames) return true;
  // START GAME as a click would press it, timed as the loop runs a frame
  // but without its pacing sleep; then the run ends.
  bench::PressStartGame();
  const Clock::time_point start = Clock::now();
  bench::Frame();
  marks.startGame = bench::MsSince(start);
  return false;
}

void AfterFrame(std::int64_t frame) {
  if (frame == 0) marks.firstFrame = bench::MsSince(marks.main);
}

}  // namespace

int main(int argc, char** argv) {
  marks.main = Clock::now();
  marks.mainWall = Wall::now();
  const long long launchNs = argc > 1 ? std::atoll(argv[1]) : 0;
  pravonel::GameOptions options;
  options.startupDirectory = bench::DataRoot(argc, argv);
  options.hooks.beforeFrame = BeforeFrame;
  options.hooks.afterFrame = AfterFrame;
  if (pravonel::GameMain(options) != 0) return 1;
  double launchToMain = 0.0;
  if (launchNs > 0) {
    const auto mainNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            marks.mainWall.time_since_epoch()).count();
    launchToMain = static_cast<double>(mainNs - launchNs) / 1e6;
  }
  std::printf("startup launch-to-main %.3f ms  main-to-first-frame %.3f ms  "
              "launch-to-first-frame %.3f ms  first-start-game-frame %.3f ms\n",
              launchToMain, marks.firstFrame, launchToMain + marks.firstFrame, marks.startGame);
  return 0;
}

// A whole game with the real SDL2 backend, for the peak resident memory
// (read by scripts/bench.sh with /usr/bin/time) and the spread of frame
// times over a game: START GAME, then each of the nine forms fights for a
// while (the ship standing still, so it is hit now and then) and is
// defeated by a five-times reflected bullet, then the clear.
//
//   full_game_bench [--root DIR] [--frames-per-form N]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/frame_parts.h"
#include "bench/support/peaks.h"
#include "bench/support/timing.h"
#include "bench/support/world.h"
#include "characters/character_manager.h"

namespace {

int FramesPerForm(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--frames-per-form") return std::atoi(argv[i + 1]);
  return 600;
}

}  // namespace

int main(int argc, char** argv) {
  if (!bench::StartWorld(bench::DataRoot(argc, argv))) return 1;
  const int perForm = FramesPerForm(argc, argv);
  std::vector<double> frames;
  bench::PressStartGame();
  frames.push_back(bench::TimedFrame().Total());  // builds the stage
  int forms = 0;
  while (pravonel::CharacterManager::Instance().enemy) {
    for (int f = 0; f < perForm; ++f) frames.push_back(bench::TimedFrame().Total());
    bench::PlaceDefeatingBullet();
    frames.push_back(bench::TimedFrame().Total());
    ++forms;
  }
  for (int f = 0; f < 300; ++f) frames.push_back(bench::TimedFrame().Total());
  std::printf("== a whole game, real backend: %d forms, %zu frames, %d hits on the ship\n", forms,
              frames.size(), pravonel::CharacterManager::Instance().player->hitCount);
  bench::PrintSummary("frame over the game", bench::Summarise(frames));
  bench::EndWorld();
  return 0;
}

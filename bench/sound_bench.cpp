// How soon an effect is heard: the time from the game asking for it
// (KitPlaySound, as the frame of its event ends) to the mixer's first
// buffer that carries it, over many starts; the device then plays that
// buffer within one buffer's length. Goal: heard within 2 frames (32 ms).
//
//   sound_bench [--root DIR] [--quick]
//
// Runs on the audio driver the environment names (scripts/bench.sh: SDL's
// dummy device, which takes buffers at the real rate, when none is named).
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "bench/support/timing.h"
#include "bench/support/world.h"
#include "platform/kit.h"
#include "platform/sdl/sdl_probe.h"
#include "services/resource_dir.h"

namespace {

constexpr double kGoalMs = 32.0;
constexpr auto kSilence = std::chrono::milliseconds(150);  // the last start has died away

std::int64_t SteadyNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Milliseconds from the start to its first mixed buffer; negative if it never came.
double OneStart(int effect) {
  std::this_thread::sleep_for(kSilence);
  KitSdlWatchForSound();
  const std::int64_t asked = SteadyNs();
  KitPlaySound(effect, KIT_VOLUME_FULL);
  std::int64_t mixed = 0;
  for (int wait = 0; wait < 1000 && !KitSdlSoundMixedAt(&mixed); ++wait)
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  return mixed > 0 ? static_cast<double>(mixed - asked) / 1e6 : -1.0;
}

}  // namespace

int main(int argc, char** argv) {
  bool quick = false;
  for (int i = 1; i < argc; ++i) quick |= std::strcmp(argv[i], "--quick") == 0;
  if (!bench::StartWorld(bench::DataRoot(argc, argv))) return 1;
  int rate = 0, buffer = 0;
  if (!KitSdlSoundFormat(&rate, &buffer)) {
    std::printf("no sound device: %s\n", KitSoundError());
    bench::EndWorld();
    return 1;
  }
  KitPlayMusic(-1, 0, 0);  // the title's music would hide the start
  const int effect = KitLoadSound(pravonel::DataPath("data/sound/strike.ogg").c_str());
  std::vector<double> starts;
  for (int i = 0; i < (quick ? 10 : 40); ++i) {
    const double ms = OneStart(effect);
    if (ms >= 0.0) starts.push_back(ms);
  }
  const double bufferMs = 1000.0 * buffer / rate;
  if (starts.empty()) {
    std::printf("no start was heard\n");
    bench::EndWorld();
    return 1;
  }
  // A piece started in place of another, as a new stage's frame does.
  const int pieces[] = {KitLoadMusic(pravonel::DataPath("data/sound/stage1.ogg").c_str()),
                        KitLoadMusic(pravonel::DataPath("data/sound/stage2.ogg").c_str())};
  std::vector<double> switches;
  for (int i = 0; i < (quick ? 6 : 20); ++i) {
    const bench::Clock::time_point start = bench::Clock::now();
    KitPlayMusic(pieces[i % 2], 1, 0);
    switches.push_back(bench::MsSince(start));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  KitPlayMusic(-1, 0, 0);
  const bench::Summary mixed = bench::Summarise(starts);
  std::printf("audio: %d Hz, %d samples a buffer (%.1f ms)\n", rate, buffer, bufferMs);
  bench::PrintSummary("effect asked to first mixed buffer", mixed);
  bench::PrintSummary("a piece started in another's place", bench::Summarise(switches));
  std::printf("%-34s heard within %.1f ms at worst (the slowest start %.1f + one buffer "
              "%.1f; goal %.0f)\n",
              "", mixed.max + bufferMs, mixed.max, bufferMs, kGoalMs);
  bench::EndWorld();
  return 0;
}

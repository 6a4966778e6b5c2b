// How soon the REPLAYS list opens whatever the folder holds, and what each
// frame after it spends checking the replays' checksums: a folder of thirty
// hour-long kept replays and one 63 MB file of blank lines. Goals: the list
// opens within a frame (16 ms); a frame's checking takes a quarter of one
// at most (4 ms), the median frame's (the worst frames are the machine's
// other work, as p99 shows beside it).
//
//   replays_bench [--dir DIR]    (a folder of its own under /tmp by default)
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/progress/game_results.h"
#include "app/replay/replay_seal.h"
#include "app/replay/replay_shelf.h"
#include "bench/support/timing.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLongReplays = 30;
// An hour of play: 225,000 frames, a pointer move and a key most frames.
constexpr int kHourFrames = 225000;
constexpr std::size_t kBlankBytes = 63u << 20;
constexpr double kOpenGoalMs = 16.0, kFrameGoalMs = 4.0;

void WriteHourLongReplay(const fs::path& file, int n) {
  pravonel::GameResult game;
  game.hits = n;
  game.frames = kHourFrames;
  std::string text = "# version: " PRAVONEL_VERSION "\n";
  for (const std::string& line : pravonel::GameHeaderLines(0, pravonel::kOutcomeExit, game))
    text += "# " + line + "\n";
  text += "# run: --seed 1 --frames " + std::to_string(kHourFrames) + "\n";
  for (int frame = 0; frame < kHourFrames; ++frame)
    text += std::to_string(frame) + " pointer " + std::to_string(frame % 640) + " 300\n";
  std::ofstream(file, std::ios::binary) << pravonel::SealReplay(std::move(text));
}

}  // namespace

int main(int argc, char** argv) {
  fs::path dir = fs::temp_directory_path() / "pravonel-replays-bench";
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--dir") == 0) dir = argv[i + 1];
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (int n = 0; n < kLongReplays; ++n) {
    char name[64];
    std::snprintf(name, sizeof name, "2026-12-10_10-%02d-00_exit_%dhits.dem", n, n);
    WriteHourLongReplay(dir / name, n);
  }
  {
    std::ofstream blank(dir / "2026-12-10_11-00-00_exit_0hits.dem", std::ios::binary);
    const std::string megabyte(1u << 20, '\n');
    for (std::size_t written = 0; written < kBlankBytes; written += megabyte.size()) blank << megabyte;
  }
  std::uintmax_t bytes = 0;
  for (const auto& entry : fs::directory_iterator(dir)) bytes += entry.file_size();

  pravonel::ReplayShelf shelf(dir);
  const auto start = bench::Clock::now();
  std::vector<pravonel::ReplayRow> rows = shelf.Rows();
  const double openMs = bench::MsSince(start);
  std::vector<double> frameMs;
  const auto checking = [&rows] {
    return std::any_of(rows.begin(), rows.end(), [](const pravonel::ReplayRow& row) {
      return row.standing == pravonel::ReplayStanding::kChecking;
    });
  };
  while (checking()) {
    const auto frame = bench::Clock::now();
    shelf.CheckFurther(rows, 0);
    frameMs.push_back(bench::MsSince(frame));
  }
  std::sort(frameMs.begin(), frameMs.end());
  const double median = frameMs.empty() ? 0.0 : frameMs[frameMs.size() / 2];
  const double p99 = frameMs.empty() ? 0.0 : frameMs[frameMs.size() * 99 / 100];
  std::printf("replays %zu files, %.0f MB: the list opens in %.2f ms (goal %.0f); checked over "
              "%zu frames: median %.2f ms (goal %.0f), p99 %.2f ms\n",
              rows.size(), static_cast<double>(bytes) / (1u << 20), openMs, kOpenGoalMs,
              frameMs.size(), median, kFrameGoalMs, p99);
  fs::remove_all(dir);
  return openMs <= kOpenGoalMs && median <= kFrameGoalMs ? 0 : 1;
}

// The command line of pravonel-headless.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pravonel::runner {

constexpr std::int64_t kDefaultFrameLimit = 200'000;

struct Options {
  std::string demoPath;    // --demo FILE
  bool autoplay = false;   // --autoplay (after the demo's last event, if there is a demo)
  std::string recordPath;  // --record FILE
  std::uint32_t seed = 1;  // --seed N
  bool seedGiven = false;
  std::int64_t frames = -1;  // --frames N; -1: until the game is cleared
  std::string tracePath;   // --trace FILE, "-" for stdout
  int traceEvery = 0;      // --trace-every K
  bool sounds = false;     // --sounds: the sounds started, in the trace
  std::string root;        // --root DIR: the start-up directory
  std::string autoplayLog; // --autoplay-log FILE: the autoplayer's reasoning, a line a frame
  bool help = false;       // --help
};

// The options, or nullopt with `problem` saying what is wrong.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& problem);
const char* Usage();

}  // namespace pravonel::runner

// What the fuzz target has seen, for the replay driver to print.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pravonel::fuzz {

struct Tally {
  std::int64_t malformed = 0;  // demos the parser turned down
  std::int64_t demos = 0;      // demos that parsed and were played
  std::int64_t programs = 0;   // input programs played
  std::int64_t links = 0;      // inputs read as links
  std::int64_t linksRead = 0;  // links that read as a demo
  std::int64_t frames = 0;     // frames played, replays included
  std::vector<std::string> messages;  // the first few messages of malformed demos
};

const Tally& Seen();

// The most frames one run of an input plays (its replay as many again).
// libFuzzer keeps the defaults; the replay driver lowers them for its
// mutations, which would otherwise take most of a sanitizer build's test.
struct Limits {
  std::int64_t demoFrames = 1200;
  std::int64_t programFrames = 1200;
};
void SetLimits(const Limits& limits);

}  // namespace pravonel::fuzz

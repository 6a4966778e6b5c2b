// The wheel turns gathered between two reads. Events and demo lines can each
// bring up to a million turns, and thousands of them can come before the game
// reads the sum: it stops at the int range instead of overflowing.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace kitwheel {

// `sum` + `turns`, held within the int range.
constexpr int Add(int sum, std::int64_t turns) {
  const std::int64_t total = static_cast<std::int64_t>(sum) + turns;
  return static_cast<int>(std::clamp<std::int64_t>(total, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

}  // namespace kitwheel

// The player's record as the title shows it, once there is a clear: the
// best clear time and the fewest hits in a clear. Set by whoever keeps the
// progress; the title only draws it.
#pragma once

#include <cstdint>
#include <optional>

namespace pravonel {

struct TitleRecord {
  std::int64_t clearFrames;
  int fewestHits;
};

void ShowTitleRecord(std::optional<TitleRecord> record);
std::optional<TitleRecord> ShownTitleRecord();

// Frames as minutes, seconds and hundredths ("0:48.54") of 16 ms frames.
void FormatPlayTime(std::int64_t frames, char* out, int size);

}  // namespace pravonel

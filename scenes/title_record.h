// The player's record as the title shows it, once there is a clear: the
// best clear time and the fewest hits in a clear. Set by whoever keeps the
// progress; the title only draws it. Each world shows its own.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "characters/forms.h"

namespace pravonel {

struct TitleRecord {
  std::int64_t clearFrames;
  int fewestHits;
};

void ShowTitleRecord(std::optional<TitleRecord> record);
std::optional<TitleRecord> ShownTitleRecord();
// The bests of assisted games, once one was cleared, on a line of their own.
void ShowAssistedRecord(std::optional<TitleRecord> record);
std::optional<TitleRecord> ShownAssistedRecord();

// What the practice screen shows: which forms are reached, and each
// form's best time.
struct PracticeRecord {
  int furthestForm = kFormCount - 1;  // forms after it are locked
  int opened = -1;  // a form open all the same (a link's practice offered), -1: none
  std::array<std::optional<std::int64_t>, kFormCount> bestFormFrames{};
};

void ShowPracticeRecord(const PracticeRecord& record);
const PracticeRecord& ShownPracticeRecord();

// A split, as the stage shows it for a while after a form's defeat: the
// form, the time at its defeat (since the game began; in a practice, the
// form's own time) and its difference to the record's at the same defeat,
// below zero when ahead. Set by whoever keeps the progress, as the rest.
struct Split {
  int form = -1;
  std::int64_t frames = 0;
  std::optional<std::int64_t> versusRecord;  // none: no record to race
  std::int64_t shownAt = 0;                   // the session's frame it came on
  bool newBest = false;  // the form itself took less time than ever before
};
void ShowSplit(std::optional<Split> split);
std::optional<Split> ShownSplit();
// "2b 1:32.40 -0:01.12" ("+" when behind); "2b 1:32.40" without a record.
void FormatSplit(const Split& split, char* out, int size);

// Frames as minutes, seconds and hundredths ("0:48.54") of 16 ms frames.
void FormatPlayTime(std::int64_t frames, char* out, int size);

}  // namespace pravonel

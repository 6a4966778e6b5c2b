// The split over the stage: for two seconds after a form's defeat, in the
// top right corner (the enemy keeps to the middle and the ship below it),
// the form, the time and how far ahead (green) or behind (red) the record
// it is, in gold when the form itself went faster than ever. Drawn when the player wants it, from what the progress keeper
// showed (title_record.h); it reads the game alone.
#pragma once

#include <cstdint>

#include "services/assist_settings.h"

namespace pravonel {

inline constexpr std::int64_t kSplitShownFrames = 125;  // two seconds of 16 ms frames

void DrawSplit(const AssistSettings& assist);
// The colour of a time ahead of the record (behind it: red).
int SplitAheadColour();

}  // namespace pravonel

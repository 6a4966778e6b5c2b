// What the player may ask of the game to make it easier to play: the one
// place for these settings and their defaults. The options screen changes
// them, the settings file keeps them in [assist]. None of them changes
// what happens in a frame: they act on the input before the game reads it
// (and a recording holds what it read), or on the drawing alone.
#pragma once

#include <algorithm>

namespace pravonel {

// The game's speed in percent of its own pace: the frames are the same,
// they only come slower (a frame every 16 ms at 100, every 32 at 50).
inline constexpr int kGameSpeedMin = 50;
inline constexpr int kFullSpeed = 100;
inline constexpr int kGameSpeedStep = 10;  // one press on the options screen

struct AssistSettings {
  // The window losing the focus (or the browser's tab hiding) during play
  // opens the pause menu, as Escape does.
  bool pauseWhenAway = true;
  // "Move slowly" turns on with a press and off with the next, instead of
  // lasting while held (the touch screen's SLOW button always toggles).
  bool slowToggles = false;
  // Drawn over the stage: the ship's hit circle; an outline of its own
  // shape round each class of shot (scenes/assist_marks.h).
  bool showHitPoint = false;
  bool shotOutlines = false;
  // Drawn over the stage at each form's defeat: the time and how far ahead
  // of the record it is (scenes/split_mark.h).
  bool splits = true;
  // A game played below full speed at any moment is assisted: its replay,
  // its results and its bests say so, apart from the others.
  int gameSpeed = kFullSpeed;
  bool operator==(const AssistSettings&) const = default;
};

// A speed `steps` presses up (or down, below zero), within the range.
inline int SteppedSpeed(int speed, int steps) {
  return std::clamp(speed + steps * kGameSpeedStep, kGameSpeedMin, kFullSpeed);
}
inline bool IsGameSpeed(int speed) {
  return speed >= kGameSpeedMin && speed <= kFullSpeed && speed % kGameSpeedStep == 0;
}

}  // namespace pravonel

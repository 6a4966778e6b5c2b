// What the player may ask of the game to make it easier to play: the one
// place for these settings and their defaults. The options screen changes
// them, the settings file keeps them in [assist]. None of them changes
// what happens in a frame: they act on the input before the game reads it
// (and a recording holds what it read), or on the drawing alone.
#pragma once

namespace pravonel {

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
  bool operator==(const AssistSettings&) const = default;
};

}  // namespace pravonel

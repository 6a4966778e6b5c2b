// How loud the game is: the one place for the sound's settings, their
// defaults and their ranges. The options screen steps them, the sound
// director plays by them, the settings file keeps them in [sound]. The mute
// itself is held by the kit alone (M, the options screen and the browser
// page's Sound button all switch it there); a SoundSettings value carries
// it to and from the file and the screen.
#pragma once

#include <algorithm>

namespace pravonel {

inline constexpr int kVolumeMin = 0;
inline constexpr int kVolumeMax = 100;
inline constexpr int kVolumeStep = 10;  // one press on the options screen

struct SoundSettings {
  // The effects sit clearly over the music.
  int effectsVolume = 80;
  int musicVolume = 50;
  bool mute = false;               // M in the game, --mute on the command line
  bool muteWhenUnfocused = true;   // silent while another window has the focus
  bool operator==(const SoundSettings&) const = default;
};

// A volume `steps` presses up (or down, below zero), within the range.
inline int SteppedVolume(int volume, int steps) {
  return std::clamp(volume + steps * kVolumeStep, kVolumeMin, kVolumeMax);
}

}  // namespace pravonel

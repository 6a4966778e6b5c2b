// How loud the game is: the one place for the sound's settings, their
// defaults and their ranges. The settings file keeps them in [sound].
#pragma once

namespace pravonel {

inline constexpr int kVolumeMin = 0;
inline constexpr int kVolumeMax = 100;

struct SoundSettings {
  // The effects sit clearly over the music.
  int effectsVolume = 80;
  int musicVolume = 50;
  bool mute = false;               // M in the game, --mute on the command line
  bool muteWhenUnfocused = true;   // silent while another window has the focus
  bool operator==(const SoundSettings&) const = default;
};

}  // namespace pravonel

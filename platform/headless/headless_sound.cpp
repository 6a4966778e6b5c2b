// Sound without a device: a load only checks that the file is there, so a
// missing sound is silent here as on the desktop, and every start is kept
// with the frame it belongs to, for tests to compare with what happened.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/headless/headless_sound.h"
#include "platform/kit.h"

namespace headless {
namespace {

struct Loaded {
  std::string name;
  bool music = false;
};

// ResetSound assigns a new SoundState, so these defaults are the fresh state. `error` starts with
// a text so that KitSoundError has a reason to give before the first KitOpenSound.
struct SoundState {
  bool open = false;
  std::string failOpen;
  std::string error = "sound not opened";
  std::vector<Loaded> loaded;
  std::vector<SoundStart> started;
  std::string musicPlaying;
  int musicVolume = KIT_VOLUME_FULL;
  bool recording = true;
  bool muted = false;
  bool silentWhenInactive = false;
};

SoundState& Sound() {
  static SoundState state;
  return state;
}

int Load(const char* path, bool music) {
  // Opened only to see that it can be read; the contents are not checked. Loading works before
  // KitOpenSound too, but Find refuses the handle until sound is open.
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return -1;
  std::fclose(file);
  // Effects and music share one list and so one run of handles: an effect, a piece and an effect
  // get 0, 1 and 2. "a/hit.wav" is kept as "hit".
  Sound().loaded.push_back({std::filesystem::path(path).stem().string(), music});
  return static_cast<int>(Sound().loaded.size()) - 1;
}

const Loaded* Find(int handle, bool music) {
  const auto& loaded = Sound().loaded;
  if (!Sound().open || handle < 0 || handle >= static_cast<int>(loaded.size())) return nullptr;
  // A handle of the other kind counts as unknown. The pointer leads into the list, so it must not
  // be kept past the next load or EndSound.
  return loaded[handle].music == music ? &loaded[handle] : nullptr;
}

int Clamped(int volume) { return volume < 0 ? 0 : volume > KIT_VOLUME_FULL ? KIT_VOLUME_FULL : volume; }

}  // namespace

void ResetSound() { Sound() = SoundState{}; }

int SoundsLoaded() { return static_cast<int>(Sound().loaded.size()); }

// The recorded starts, the volume and the mute setting stay, so tests can still read them after
// KitEnd.
void EndSound() {
  Sound().loaded.clear();
  Sound().open = false;
  Sound().musicPlaying.clear();
}

const std::vector<SoundStart>& SoundsStarted() { return Sound().started; }
void FailSound(const std::string& reason) { Sound().failOpen = reason; }
void RecordSounds(bool on) {
  Sound().recording = on;
  if (!on) Sound().started.clear();
}
bool SoundOpen() { return Sound().open; }
std::string MusicPlaying() { return Sound().musicPlaying; }
int MusicVolume() { return Sound().musicVolume; }
bool SilentWhenInactive() { return Sound().silentWhenInactive; }

}  // namespace headless

using headless::Sound;

int KitOpenSound() {
  // A scripted failure is used up by one call. Success is 1 and failure 0 here, unlike KitInit,
  // where 0 is success.
  if (!Sound().failOpen.empty()) {
    Sound().error = Sound().failOpen;
    Sound().failOpen.clear();
    return 0;
  }
  Sound().open = true;
  Sound().error.clear();
  return 1;
}

const char* KitSoundError() { return Sound().error.c_str(); }
int KitLoadSound(const char* path) { return headless::Load(path, false); }
int KitLoadMusic(const char* path) { return headless::Load(path, true); }

void KitPlaySound(int handle, int volume) {
  const headless::Loaded* sound = headless::Find(handle, false);
  if (!sound || Sound().muted || !Sound().recording) return;  // not heard, so not recorded
  Sound().started.push_back({sound->name, headless::Flips(), headless::Clamped(volume), false, false});
}

void KitPlayMusic(int handle, int loop, int /*fadeMs*/) {
  const headless::Loaded* piece = headless::Find(handle, true);
  // Set before the recording check, so MusicPlaying is right in long runs too. A handle that is
  // not a loaded piece leaves nothing playing.
  Sound().musicPlaying = piece ? piece->name : std::string();
  // Muting is not asked about here, unlike for effects: a muted piece still plays and its start is
  // recorded.
  if (!piece || !Sound().recording) return;
  Sound().started.push_back({piece->name, headless::Flips(), Sound().musicVolume, true, loop != 0});
}

void KitPlayMusicFrom(int handle, int loop, double seconds) {
  const headless::Loaded* piece = headless::Find(handle, true);
  Sound().musicPlaying = piece ? piece->name : std::string();
  if (!piece || !Sound().recording) return;
  Sound().started.push_back(
      {piece->name, headless::Flips(), Sound().musicVolume, true, loop != 0, seconds});
}

// Starts already recorded keep the volume they began with.
void KitSetMusicVolume(int volume) { Sound().musicVolume = headless::Clamped(volume); }
void KitSetMuted(int muted) { Sound().muted = muted != 0; }
int KitIsMuted() { return Sound().muted ? 1 : 0; }
void KitSetSilentWhenInactive(int on) { Sound().silentWhenInactive = on != 0; }

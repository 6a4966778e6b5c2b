// Sound through SDL_mixer: effects held whole in memory and mixed on a few
// channels, one piece of music streamed from its file. The device is opened
// in one fixed format and SDL converts to whatever the hardware takes, so
// the effects, converted once when loaded, stay right for any device that
// replaces it.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/sdl/sdl_state.h"

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kMixChannels = 24;
// A device that goes away this often (a disk device on a full disk fails at
// its first write, every time) is given up: the game goes on silently.
constexpr int kMostReopens = 3;
constexpr Uint32 kReopenSpanMs = 10000;  // effects heard at once; a further one waits out nothing and is dropped
// Samples per buffer: 512 at 44.1 kHz is 11.6 ms, so an effect starts within
// a frame of being asked for. A browser's audio runs on the page's own
// thread and needs more in hand.
#ifdef __EMSCRIPTEN__
constexpr int kBufferFrames = 1024;
#else
constexpr int kBufferFrames = 512;
#endif

struct ChunkFree {
  void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
struct MusicFree {
  void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};

struct SoundState {
  bool audioStarted = false;  // SDL's audio part
  bool open = false;          // a device plays
  std::string error = "sound not opened";
  std::vector<std::unique_ptr<Mix_Chunk, ChunkFree>> effects;
  std::vector<std::unique_ptr<Mix_Music, MusicFree>> music;
  int playing = -1;  // the music handle playing, -1 for none
  bool looping = false;
  int musicVolume = KIT_VOLUME_FULL;
  bool muted = false;
  bool silentWhenInactive = false;
  bool paused = false;
  int deviceOpens = 0;  // the devices opened, the first included (for the tests)
  std::vector<Uint32> reopenTicks;  // when the device was last reopened, oldest first
};

SoundState& Sound() {
  static SoundState state;
  return state;
}

// The kit's volume in SDL_mixer's, squared so that the scale's middle
// sounds half as loud rather than nearly full.
int MixVolume(int volume) {
  if (volume <= 0) return 0;
  if (volume >= KIT_VOLUME_FULL) return MIX_MAX_VOLUME;
  return volume * volume * MIX_MAX_VOLUME / (KIT_VOLUME_FULL * KIT_VOLUME_FULL);
}

std::string SdlError(const char* what) {
  const char* detail = SDL_GetError();
  return std::string(what) + " (" + (detail && *detail ? detail : "unknown error") + ")";
}

void ApplyMusicVolume() {
  Mix_VolumeMusic(Sound().muted ? 0 : MixVolume(Sound().musicVolume));
}

bool OpenDevice() {
  // Asking a system without a sound card for its default device fills
  // stderr with the sound library's complaints; counting them is quiet.
  if (SDL_GetNumAudioDevices(0) == 0) {
    Sound().error = "no audio device found";
    return false;
  }
  // No format change allowed: SDL converts, and the loaded effects keep theirs.
  if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, kChannels, kBufferFrames, nullptr, 0) != 0) {
    Sound().error = SdlError("the audio device cannot be opened");
    return false;
  }
  Mix_AllocateChannels(kMixChannels);
  ApplyMusicVolume();
  Sound().open = true;
  Sound().paused = false;
  Sound().error.clear();
  return true;
}

void StartMusic(int fadeMs) {
  SoundState& s = Sound();
  if (!s.open || s.playing < 0) return;
  Mix_FadeInMusic(s.music[s.playing].get(), s.looping ? -1 : 1, fadeMs);
  if (s.paused) Mix_PauseMusic();
}

// Whether the device has gone away too often of late to be tried again.
bool ReopenedTooOften() {
  std::vector<Uint32>& ticks = Sound().reopenTicks;
  const Uint32 now = SDL_GetTicks();
  std::erase_if(ticks, [now](Uint32 tick) { return now - tick > kReopenSpanMs; });
  if (static_cast<int>(ticks.size()) >= kMostReopens) return true;
  ticks.push_back(now);
  return false;
}

void CloseDevice() {
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  Mix_CloseAudio();
  Sound().open = false;
}

// Headphones pulled out: the mixer goes on with the default device, the
// music from its beginning.
void ReopenDevice() {
  SoundState& s = Sound();
  // A piece that had ended (the clear's fanfare) is not played again.
  const bool musicOn = Mix_PlayingMusic() != 0;
  const bool paused = s.paused;
  CloseDevice();
  if (ReopenedTooOften()) {
    s.error = "the audio device keeps failing";
    std::fprintf(stderr,
                 "pravonel: the audio device failed %d times in %u s; the game goes on silently\n",
                 kMostReopens + 1, static_cast<unsigned>(kReopenSpanMs / 1000));
    return;
  }
  if (!OpenDevice()) {
    std::fprintf(stderr, "pravonel: the audio device went away; the game goes on silently: %s\n",
                 s.error.c_str());
    return;
  }
  ++s.deviceOpens;
  s.paused = paused;  // an inactive window stays silent
  if (paused) Mix_Pause(-1);
  if (musicOn) StartMusic(0);
}

}  // namespace

namespace kitsdl {

// Only the mixer opens a device in this program; a device it never opened
// (a headset switched off unused) comes with id 0 and changes nothing.
void HandleSoundEvent(const SDL_Event& event) {
  if (event.type != SDL_AUDIODEVICEREMOVED || event.adevice.iscapture || event.adevice.which == 0 ||
      !Sound().open)
    return;
  ReopenDevice();
}

void SoundFollowWindow(bool active) {
  SoundState& s = Sound();
  const bool pause = s.silentWhenInactive && !active;
  if (!s.open || pause == s.paused) return;
  s.paused = pause;
  if (pause) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

int SoundBufferFrames() { return Sound().open ? kBufferFrames : 0; }
int SoundDeviceOpens() { return Sound().deviceOpens; }

void CloseSound() {
  SoundState& s = Sound();
  if (s.open) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
  }
  s.effects.clear();
  s.music.clear();
  if (s.open) Mix_CloseAudio();
  if (s.audioStarted) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  s = SoundState{};
}

}  // namespace kitsdl

int KitOpenSound() {
  SoundState& s = Sound();
  if (s.open) return 1;
  if (!kitsdl::Sdl().sdlStarted) {
    s.error = "the kit has not started";
    return 0;
  }
  if (!s.audioStarted) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      s.error = SdlError("no audio device");
      return 0;
    }
    s.audioStarted = true;
    Mix_Init(MIX_INIT_OGG);
  }
  if (!OpenDevice()) return 0;
  ++s.deviceOpens;
  return 1;
}

const char* KitSoundError() { return Sound().error.c_str(); }

int KitLoadSound(const char* path) {
  if (!Sound().open) return -1;
  Mix_Chunk* chunk = Mix_LoadWAV(path);
  if (!chunk) return -1;
  Sound().effects.emplace_back(chunk);
  return static_cast<int>(Sound().effects.size()) - 1;
}

int KitLoadMusic(const char* path) {
  if (!Sound().open) return -1;
  Mix_Music* music = Mix_LoadMUS(path);
  if (!music) return -1;
  Sound().music.emplace_back(music);
  return static_cast<int>(Sound().music.size()) - 1;
}

void KitPlaySound(int handle, int volume) {
  SoundState& s = Sound();
  if (!s.open || s.muted || handle < 0 || handle >= static_cast<int>(s.effects.size()) ||
      volume <= 0)
    return;
  // The channel's volume is set before it starts, so no sample goes out louder.
  const int channel = Mix_GroupAvailable(-1);
  if (channel < 0) return;  // every channel busy: this one is not heard
  Mix_Volume(channel, MixVolume(volume));
  Mix_PlayChannel(channel, s.effects[handle].get(), 0);
}

void KitPlayMusic(int handle, int loop, int fadeMs) {
  SoundState& s = Sound();
  if (!s.open) return;
  if (handle < 0 || handle >= static_cast<int>(s.music.size())) {
    s.playing = -1;
    Mix_FadeOutMusic(fadeMs);
    return;
  }
  s.playing = handle;
  s.looping = loop != 0;
  StartMusic(fadeMs);
}

void KitPlayMusicFrom(int handle, int loop, double seconds) {
  SoundState& s = Sound();
  if (!s.open || handle < 0 || handle >= static_cast<int>(s.music.size())) return;
  s.playing = handle;
  s.looping = loop != 0;
  Mix_Music* music = s.music[handle].get();
  const double length = Mix_MusicDuration(music);
  if (s.looping && length > 0.0) seconds = std::fmod(seconds, length);
  Mix_HaltMusic();
  Mix_PlayMusic(music, s.looping ? -1 : 1);
  if (seconds > 0.0 && (!s.looping || length > 0.0)) Mix_SetMusicPosition(seconds);
  if (s.paused) Mix_PauseMusic();
}

void KitSetMusicVolume(int volume) {
  Sound().musicVolume = volume;
  if (Sound().open) ApplyMusicVolume();
}

void KitSetMuted(int muted) {
  SoundState& s = Sound();
  if (s.muted == (muted != 0)) return;
  s.muted = muted != 0;
  if (s.open) {
    if (s.muted) Mix_HaltChannel(-1);  // silence at once, not when the effects end
    ApplyMusicVolume();
  }
  kitsdl::HostSoundMuted(s.muted);
}

int KitIsMuted() { return Sound().muted ? 1 : 0; }

void KitSetSilentWhenInactive(int on) { Sound().silentWhenInactive = on != 0; }

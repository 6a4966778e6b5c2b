// What the player hears: after each frame the director takes the frame's
// cues and looks at where the game stands (the scene, the stage, the pause
// menu, the clear), and starts the effects and the music that go with them.
// It only listens: nothing it does reaches the game, so a silent game, a
// muted one and one without a device play the same frames.
#pragma once

#include <array>
#include <cstdint>

#include "services/sound_settings.h"
#include "app/sound/sound_table.h"
#include "services/singletons.h"

namespace pravonel {

class Object;

class SoundDirector {
 public:
  static SoundDirector& Instance();
  static SoundDirector*& InstanceSlot();
  static bool Exists() { return InstanceSlot() != nullptr; }

  // Opens the device and loads every sound. Without a device the game is
  // silent and one line on stderr says why. `readsMuteKey`: M toggles mute
  // (not while a replay is watched, whose keys are the recorded game's).
  // `soundsLater` (the browser page, whose first frame should come soon):
  // the device is opened on the second frame; the music is not there yet
  // (the page brings it once the title shows), MusicArrived takes it; and
  // the effects are decoded one a frame from the second frame on, so that
  // none holds back the first.
  void Open(const SoundSettings& settings, bool readsMuteKey, bool soundsLater = false);
  // Music files have come: they are loaded, and the piece the game is at
  // starts, from its beginning, if it is among them.
  void MusicArrived();
  bool Heard() const { return opened_; }

  // How much of a frame is heard: everything; the music but no effect (a
  // replay watched at a speed sound would only garble); nothing, the
  // director only following what goes on (frames run unseen).
  enum class Hearing { kAll, kMusicOnly, kNothing };
  // Called once a frame, after the scene switch.
  void Listen(Hearing hearing = Hearing::kAll);
  // A world built anew (a replay watched from the game, and back): follow
  // it from its start, M read or not as for Open.
  void Follow(bool readsMuteKey);

  // What the director has followed of the world on screen, as a value: a
  // replay sought to another frame takes the one followed to that frame,
  // and its music plays on from the point it had reached there.
  struct Following {
    std::int64_t frame = 0;
    std::int64_t lastFireFrame = -kFireGapFrames;
    int stage = 0;            // the stage of the form on screen, as of the last frame
    bool playing = true;      // the pause menu closed, as of the last frame
    bool cleared = false;     // the last form of all fell in this game
    int gamesBuilt = -1;
    int piece = -1;           // the piece the game is at, -1 before the first frame
    std::int64_t pieceFrom = 0;  // the frame it started
    // What decides the piece playing; a change starts it afresh.
    struct Music {
      int scene = -1;
      int stage = 0;       // 1 to 3 in a game, 0 elsewhere
      int gamesBuilt = -1;  // RETRY GAME starts the stage's music again
      bool cleared = false;
      bool operator==(const Music&) const = default;
    } music;
  };
  const Following& Followed() const { return following_; }
  // Follows on from `at`, starting nothing (a second world stepped unseen
  // beside the one on screen takes its turn).
  void SetFollowed(const Following& at) { following_ = at; }
  // Follows on from `at`, its piece playing from the point it had reached.
  void Resume(const Following& at);
  // M read from now on, or not (a replay taken over becomes the player's).
  void ReadMuteKey(bool reads) { readsMuteKey_ = reads; }

  // As the player has them now (M, or the page's Sound button, may have
  // changed the mute).
  SoundSettings Settings() const;
  void ChangeSettings(const SoundSettings& settings);
  void ToggleMute();

  // Enemy fire starts its sound at most once in this many frames.
  static constexpr int kFireGapFrames = 6;
  // The music while the pause menu is open, in percent of its volume.
  static constexpr int kPausedMusicPercent = 35;
  static constexpr int kMusicFadeMs = 400;

 private:
  template <class T>
  friend T& LazyInstance(T*&);
  SoundDirector();


  void OpenDevice(const SoundSettings& settings, bool soundsLater);
  void TakeCues(int stageAfter);
  void Play(Effect effect);
  void FollowPause();
  void FollowPointer();
  void FollowMusic(int stage, Hearing hearing);
  void ApplyMusicVolume();
  int EffectVolume(Effect effect) const;

  // The player's settings but the mute, which the kit alone holds.
  struct Levels {
    int effectsVolume, musicVolume;
    bool muteWhenUnfocused;
  } levels_ = {SoundSettings{}.effectsVolume, SoundSettings{}.musicVolume,
               SoundSettings{}.muteWhenUnfocused};
  bool opened_ = false;
  bool deviceDue_ = false;  // the page's device opens on the second frame
  bool musicBeforeDevice_ = false;  // the page brought music before it opened
  bool readsMuteKey_ = false;
  std::array<int, static_cast<int>(Effect::kCount)> effects_{};
  int effectsDue_ = static_cast<int>(Effect::kCount);  // the next effect to load; kCount: all loaded
  std::array<int, static_cast<int>(Piece::kCount)> pieces_{};
  std::array<bool, static_cast<int>(Effect::kCount)> playedThisFrame_{};
  Following following_;
  Hearing hearing_ = Hearing::kAll;  // this frame's
  // The button under the pointer as of the last frame, or null; only ever
  // compared, never followed (the button may be gone since).
  const Object* hovered_ = nullptr;
};

}  // namespace pravonel

#include "app/sound/sound_director.h"

#include <algorithm>
#include <string>

#include "app/loop/pacing.h"
#include "app/scene_manager.h"
#include "app/sound/sound_files.h"
#include "characters/character_manager.h"
#include "characters/enemy1.h"
#include "characters/enemy2.h"
#include "characters/enemy3.h"
#include "objects/object_manager.h"
#include "platform/kit.h"
#include "services/cues.h"
#include "services/geometry.h"
#include "services/input_manager.h"
#include "services/say.h"
#include "services/session.h"

namespace pravonel {
namespace {

// The stage of the form on screen: 0 on the title, before the first form
// and after the clear.
int StageNow() {
  if (!SceneManager::Exists() || SceneManager::Instance().sceneNumber != SCENE_STAGE) return 0;
  if (!CharacterManager::Exists()) return 0;
  const EnemyCharacter* enemy = CharacterManager::Instance().enemy.get();
  if (dynamic_cast<const Enemy1Character*>(enemy)) return 1;
  if (dynamic_cast<const Enemy2Character*>(enemy)) return 2;
  if (dynamic_cast<const Enemy3Character*>(enemy)) return 3;
  return 0;
}

// The button under the pointer, or null.
const Object* ButtonUnderPointer() {
  if (!ObjectManager::Exists() || !InputManager::Exists()) return nullptr;
  return ObjectManager::Instance().ButtonAt(InputManager::Instance().GetMousePos());
}

Effect ReflectEffect(int count) {
  const int step = std::clamp(count, 1, 5) - 1;
  return static_cast<Effect>(static_cast<int>(Effect::kReflect1) + step);
}

}  // namespace

SoundDirector*& SoundDirector::InstanceSlot() {
  static SoundDirector* slot = nullptr;
  return slot;
}

SoundDirector& SoundDirector::Instance() { return LazyInstance(InstanceSlot()); }

SoundDirector::SoundDirector() {
  effects_.fill(-1);
  pieces_.fill(-1);
}

void SoundDirector::Open(const SoundSettings& settings, bool readsMuteKey, bool soundsLater) {
  readsMuteKey_ = readsMuteKey;
  if (soundsLater) {
    // Opening the page's audio takes a good part of its first frame's wait,
    // and a page cannot sound before the player's first press anyway.
    deviceDue_ = true;
    ChangeSettings(settings);  // the mute holds at once, for the page to show
    return;
  }
  OpenDevice(settings, false);
}

void SoundDirector::OpenDevice(const SoundSettings& settings, bool soundsLater) {
  deviceDue_ = false;
  if (KitOpenSound() == 0) {
    Say(std::string("no sound: ") + KitSoundError() + "; the game plays silently");
    ChangeSettings(settings);  // the mute still holds, for the page to show and to keep
    return;
  }
  opened_ = true;
  const LoadedSounds loaded = LoadSounds(!soundsLater, !soundsLater);
  effects_ = loaded.effects;
  effectsDue_ = soundsLater ? 0 : static_cast<int>(Effect::kCount);
  pieces_ = loaded.pieces;
  if (musicBeforeDevice_) {
    LoadArrivedPieces(pieces_);  // what the page brought before the device opened
    following_.music = {};  // followed afresh after this frame: the piece of the moment starts
  }
  ChangeSettings(settings);
}

void SoundDirector::MusicArrived() {
  if (deviceDue_) musicBeforeDevice_ = true;
  if (!opened_) return;
  const bool silentNow = following_.piece >= 0 && pieces_[following_.piece] < 0;
  LoadArrivedPieces(pieces_);
  // Followed afresh after this frame: the piece of the moment starts.
  if (silentNow && pieces_[following_.piece] >= 0) following_.music = {};
}

void SoundDirector::Follow(bool readsMuteKey) {
  readsMuteKey_ = readsMuteKey;
  playedThisFrame_ = {};
  following_ = {};
  hovered_ = nullptr;
}

// The kit holds the mute, which the browser page's Sound button switches
// too (and shows, with or without a device).
void SoundDirector::ChangeSettings(const SoundSettings& settings) {
  levels_ = {settings.effectsVolume, settings.musicVolume, settings.muteWhenUnfocused};
  KitSetMuted(settings.mute ? 1 : 0);
  if (!opened_) return;
  KitSetSilentWhenInactive(levels_.muteWhenUnfocused ? 1 : 0);
  ApplyMusicVolume();
}

void SoundDirector::ToggleMute() {
  SoundSettings changed = Settings();
  changed.mute = !changed.mute;
  ChangeSettings(changed);
}

SoundSettings SoundDirector::Settings() const {
  return {levels_.effectsVolume, levels_.musicVolume, KitIsMuted() != 0, levels_.muteWhenUnfocused};
}

void SoundDirector::Listen(Hearing hearing) {
  hearing_ = hearing;
  ++following_.frame;
  // The browser page's effects, one a frame once the first frame is shown
  // (an effect due before it is loaded is not heard).
  if (deviceDue_ && following_.frame > 1) OpenDevice(Settings(), true);
  if (opened_ && effectsDue_ < static_cast<int>(Effect::kCount) && following_.frame > 1) {
    effects_[effectsDue_] = LoadEffect(static_cast<Effect>(effectsDue_));
    ++effectsDue_;
  }
  playedThisFrame_.fill(false);
  if (readsMuteKey_ && InputManager::Exists() && InputManager::Instance().IsKeyReleased(KIT_KEY_M))
    ToggleMute();
  const int gamesBuilt = SceneManager::Exists() ? SceneManager::Instance().stagesBuilt : -1;
  if (gamesBuilt != following_.gamesBuilt) {
    // A new game: its pause menu starts closed (RETRY GAME was pressed in
    // it, with the music lowered), no form is on yet and it is not cleared.
    following_.gamesBuilt = gamesBuilt;
    following_.playing = true;
    following_.stage = 0;
    following_.cleared = false;
    ApplyMusicVolume();
  }
  // The frame is over: the form on screen now, against the last frame's.
  const int stageAfter = StageNow();
  TakeCues(stageAfter);  // also without a device, so that no cue outlives its frame
  // The forms are gone from a stage that had one: the game is cleared.
  if (following_.stage != 0 && stageAfter == 0) following_.cleared = true;
  FollowPause();
  FollowPointer();
  FollowMusic(stageAfter, hearing);
  following_.stage = stageAfter;
}

void SoundDirector::TakeCues(int stageAfter) {
  Cues::Instance().TakeAll([&](const PostedCue& posted) {
    switch (posted.cue) {
      case Cue::kMirrorPlaced: Play(Effect::kMirror); break;
      case Cue::kReflected:
        Play(ReflectEffect(posted.detail));
        if (posted.detail == 5) Play(Effect::kStar);  // it now hurts the form
        break;
      case Cue::kStrike: Play(Effect::kStrike); break;
      case Cue::kDefeat:
        // A stage's last form: the next form is of another stage, or none.
        Play(stageAfter != following_.stage ? Effect::kDefeatLast : Effect::kDefeat);
        break;
      case Cue::kEnemyFire:
        // A ring of fifty shots is one sound, and a stream of them a few (docs/quirks.md).
        if (following_.frame - following_.lastFireFrame < kFireGapFrames) break;
        following_.lastFireFrame = following_.frame;
        Play(Effect::kFire);
        break;
      case Cue::kShipHit: Play(Effect::kHit); break;
      case Cue::kButtonPress: Play(Effect::kPress); break;
    }
  });
}

int SoundDirector::EffectVolume(Effect effect) const {
  return kEffects[static_cast<int>(effect)].volume * levels_.effectsVolume / kVolumeMax;
}

// Each effect starts once a frame at most, however often its cue came.
void SoundDirector::Play(Effect effect) {
  const int index = static_cast<int>(effect);
  const int volume = EffectVolume(effect);
  if (!opened_ || hearing_ != Hearing::kAll || playedThisFrame_[index] || volume <= 0) return;
  playedThisFrame_[index] = true;
  KitPlaySound(effects_[index], volume);
}

void SoundDirector::FollowPause() {
  const bool inStage = SceneManager::Exists() && SceneManager::Instance().sceneNumber == SCENE_STAGE;
  const bool playing = !inStage || Session::Instance().isPlaying;
  if (playing == following_.playing) return;
  following_.playing = playing;
  Play(playing ? Effect::kResume : Effect::kPause);
  ApplyMusicVolume();
}

// A blip when the pointer comes onto a button, not when a menu opens under it.
void SoundDirector::FollowPointer() {
  const Object* under = ButtonUnderPointer();
  if (under == hovered_) return;
  const InputManager& input = InputManager::Instance();
  // The first frame has no pointer before it: the title opening under it is no move.
  const bool moved =
      following_.frame > 1 && (input.mouseX != input.prevMouseX || input.mouseY != input.prevMouseY);
  if (under && moved) Play(Effect::kHover);
  hovered_ = under;
}

void SoundDirector::FollowMusic(int stage, Hearing hearing) {
  const int scene = SceneManager::Exists() ? SceneManager::Instance().sceneNumber : -1;
  Following::Music now{scene, stage, following_.gamesBuilt, following_.cleared};
  if (scene == SCENE_STAGE && now.stage == 0 && !now.cleared) now.stage = 1;  // before the first form
  if (now == following_.music) return;
  Piece piece = Piece::kTitle;
  if (scene == SCENE_STAGE)
    piece = now.cleared ? Piece::kClear
                        : static_cast<Piece>(static_cast<int>(Piece::kStage1) + now.stage - 1);
  // A new stage fades in over the fall of the last form; anything else starts at once.
  Following& f = following_;
  const bool nextStage = now.gamesBuilt == f.music.gamesBuilt && now.stage != f.music.stage && !now.cleared;
  f.music = now;
  f.piece = static_cast<int>(piece);
  f.pieceFrom = f.frame;
  if (opened_ && hearing != Hearing::kNothing)
    KitPlayMusic(pieces_[f.piece], kPieces[f.piece].loop ? 1 : 0, nextStage ? kMusicFadeMs : 0);
}

// The piece of that moment, from the point it had reached; its volume as
// the pause menu of that moment has it.
void SoundDirector::Resume(const Following& at) {
  following_ = at;
  hovered_ = nullptr;
  ApplyMusicVolume();
  if (!opened_ || at.piece < 0) return;
  const double seconds = static_cast<double>(at.frame - at.pieceFrom) * kFrameMs / 1000.0;
  KitPlayMusicFrom(pieces_[at.piece], kPieces[at.piece].loop ? 1 : 0, seconds);
}

void SoundDirector::ApplyMusicVolume() {
  if (!opened_) return;
  int volume = levels_.musicVolume;
  if (!following_.playing) volume = volume * kPausedMusicPercent / 100;
  KitSetMusicVolume(volume);
}

}  // namespace pravonel

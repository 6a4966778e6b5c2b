// What a frame gives the player to hear. The game posts a cue where a thing
// happens (a mirror laid, a shot reflected, a hit) and never reads one back;
// the sound director (app/sound/) takes the frame's cues once the frame is
// over. Nothing that decides a frame looks here, so sound can never change
// the game.
#pragma once

#include <array>
#include <cstddef>

#include "services/world_parts.h"

namespace pravonel {

enum class Cue : unsigned char {
  kMirrorPlaced,  // the ship laid its mirror
  kReflected,     // a shot left the mirror; detail: the reflections it has had now
  kStrike,        // a shot reflected five times or more struck the form
  kDefeat,        // the form fell
  kEnemyFire,     // the form's new shots joined the frame (once per frame at most)
  kShipHit,       // an enemy shot hit the ship
  kButtonPress,   // a button was clicked
};

struct PostedCue {
  Cue cue;
  int detail = 0;
};

class Cues {
 public:
  static Cues& Instance();
  static Cues*& InstanceSlot();
  static bool Exists() { return InstanceSlot() != nullptr; }

  // A cue posted twice in a frame (a ring of shots all reflected at once)
  // is kept once: it sounds the same, and a frame then never posts more
  // different ones than fit.
  static constexpr std::size_t kCapacity = 64;

  void Post(Cue cue, int detail = 0) {
    for (std::size_t i = 0; i < count_; ++i)
      if (posted_[i].cue == cue && posted_[i].detail == detail) return;
    if (count_ < kCapacity) posted_[count_++] = PostedCue{cue, detail};
  }
  // Hands each cue posted since the last call to `take`, oldest first.
  template <class F>
  void TakeAll(F&& take) {
    for (std::size_t i = 0; i < count_; ++i) take(posted_[i]);
    count_ = 0;
  }
  std::size_t Count() const { return count_; }

 private:
  template <class T>
  friend T& WorldPart(T*&);
  Cues() = default;
  std::array<PostedCue, kCapacity> posted_{};
  std::size_t count_ = 0;
};

// Posts a cue for this frame.
inline void PostCue(Cue cue, int detail = 0) { Cues::Instance().Post(cue, detail); }

}  // namespace pravonel

// What each key means to the game: the player's bindings (KitSetKeyBindings)
// turn the keys as pressed, named by their place on the keyboard, into the
// key codes the game reads and the mouse buttons keys hold, for every
// backend. Without a table every key is itself and holds no button; while
// a demo replays its keys are read as recorded, unbound. The pad layer is
// laid over what this layer gives.
#pragma once

#include "platform/kit.h"

namespace kitinput {

class KeyLayer {
 public:
  // A copy of the table is kept; null: every key is itself again.
  void Set(const KitKeyBindings* bindings);
  void SetReplaying(bool replaying) { replaying_ = replaying; }
  void Reset() { *this = KeyLayer{}; }

  // Whether the keys are bound now (a table is set and no demo replays).
  bool Binds() const { return bound_ && !replaying_; }
  // The keys the game reads from the devices' (or a demo's) table of
  // KIT_KEY_COUNT keys: `deviceKeys` itself when nothing is bound, else
  // `scratch`, filled with the bound keys.
  const unsigned char* Keys(const unsigned char* deviceKeys,
                            unsigned char scratch[KIT_KEY_COUNT]) const;
  // The KitMouseButton bits the held keys hold (0 when nothing is bound).
  int Buttons(const unsigned char* deviceKeys) const;

 private:
  KitKeyBindings table_;
  bool bound_ = false;
  bool replaying_ = false;
};

}  // namespace kitinput

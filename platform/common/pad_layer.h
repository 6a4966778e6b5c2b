// What the pads made, laid over the keyboard and the mouse: the one place
// where the pads' keys, buttons and pointer (mapped above the kit, handed
// down with KitSetPadInput) join the devices' input, for every backend.
// While a demo replays it stands in for every device: the pads lay nothing.
#pragma once

#include "platform/kit.h"

namespace kitinput {

class PadLayer {
 public:
  void Set(const KitPadInput* input) { input_ = input ? *input : KitPadInput{}; }
  void SetReplaying(bool replaying) { replaying_ = replaying; }
  void Reset() { *this = PadLayer{}; }

  // The key `code` as the game reads it, from the devices' (or a demo's)
  // table of KIT_KEY_COUNT keys.
  int Key(const unsigned char* keys, int code) const;
  void AllKeys(const unsigned char* keys, unsigned char out[KIT_KEY_COUNT]) const;
  int Buttons(int deviceButtons) const { return deviceButtons | Active().buttons; }
  // Whether the pads hold the pointer; HeldPointer also gives it, so a
  // backend reads the device's pointer only when the pads do not hold it.
  bool OwnsPointer() const { return Active().ownsPointer != 0; }
  bool HeldPointer(int* x, int* y) const;

 private:
  const KitPadInput& Active() const;

  KitPadInput input_;
  bool replaying_ = false;
};

}  // namespace kitinput

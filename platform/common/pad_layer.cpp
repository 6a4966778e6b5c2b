/*
 * Joins pad input to the devices' input by OR, so a key held on either counts as held. Reads go
 * through Active, which gives an empty input during a replay.
 */
#include "platform/common/pad_layer.h"

namespace kitinput {

const KitPadInput& PadLayer::Active() const {
  static const KitPadInput kNone{};
  return replaying_ ? kNone : input_;
}

int PadLayer::Key(const unsigned char* keys, int code) const {
  if (code < 0 || code >= KIT_KEY_COUNT) return 0;
  return keys[code] | Active().keys[code];
}

void PadLayer::AllKeys(const unsigned char* keys, unsigned char out[KIT_KEY_COUNT]) const {
  for (int code = 0; code < KIT_KEY_COUNT; ++code) out[code] = keys[code] | Active().keys[code];
}

bool PadLayer::HeldPointer(int* x, int* y) const {
  const KitPadInput& pad = Active();
  // The outputs stay untouched here, so the caller must fill them itself.
  if (!pad.ownsPointer) return false;
  *x = pad.pointerX;
  *y = pad.pointerY;
  return true;
}

}  // namespace kitinput

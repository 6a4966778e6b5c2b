/*
 * Translates a table of held keys through the player's bindings, into key codes with Keys and into
 * mouse buttons with Buttons; both read the same copied table.
 */
#include "platform/common/key_layer.h"

namespace kitinput {

void KeyLayer::Set(const KitKeyBindings* bindings) {
  bound_ = bindings != nullptr;
  table_ = bindings ? *bindings : KitKeyBindings{};
}

const unsigned char* KeyLayer::Keys(const unsigned char* deviceKeys,
                                    unsigned char scratch[KIT_KEY_COUNT]) const {
  if (!Binds()) return deviceKeys;
  for (int code = 0; code < KIT_KEY_COUNT; ++code) scratch[code] = 0;
  for (int place = 0; place < KIT_KEY_COUNT; ++place) {
    const int code = table_.key[place];
    // Code 0 marks a place that gives no key. Two places may share a code, which is held while
    // either is down.
    if (deviceKeys[place] && code != 0) scratch[code] = 1;
  }
  return scratch;
}

int KeyLayer::Buttons(const unsigned char* deviceKeys) const {
  if (!Binds()) return 0;
  int buttons = 0;
  for (int place = 0; place < KIT_KEY_COUNT; ++place)
    if (deviceKeys[place]) buttons |= table_.buttons[place];
  return buttons;
}

}  // namespace kitinput

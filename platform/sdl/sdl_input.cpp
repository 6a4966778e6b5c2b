// Keyboard, buttons, pointer and wheel as the game reads them. The keys are
// a snapshot taken after each event pump, in the game's own key codes.
#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/common/keymap.h"
#include "platform/common/viewport.h"
#include "platform/kit.h"
#include "platform/sdl/sdl_state.h"

using kitsdl::B;

namespace kitsdl {

void RefreshKeys() {
  // Keys tapped since the last pump count as held in this snapshot.
  std::memcpy(B().keys, B().tappedKeys, sizeof B().keys);
  std::memset(B().tappedKeys, 0, sizeof B().tappedKeys);
  if (!B().sdlStarted) return;
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  const int limit = std::min(count, kitkeys::ScancodeLimit());
  for (int scancode = 0; scancode < limit; ++scancode) {
    if (!state[scancode]) continue;
    const int code = kitkeys::CodeFromScancode(scancode);
    if (code > 0) B().keys[code] = 1;
  }
}

void ResetInput() {
  std::memset(B().keys, 0, sizeof B().keys);
  std::memset(B().tappedKeys, 0, sizeof B().tappedKeys);
  B().tappedButtons = 0;
  B().wheel = 0;
  B().mouseMoved = false;
  B().padLayer.Reset();
  B().cursorHidden = false;
}

}  // namespace kitsdl

namespace {

// The keys the game sees: the devices', or a demo's while it is replayed
// (the pad layer then lays nothing over them).
const unsigned char* Keys() { return B().replay.on ? B().replay.keys : B().keys; }

}  // namespace

int KitKeyDown(int code) { return B().padLayer.Key(Keys(), code); }

void KitAllKeys(unsigned char keys[KIT_KEY_COUNT]) { B().padLayer.AllKeys(Keys(), keys); }

int KitMouseButtons() {
  if (B().replay.on) return B().replay.buttons;
  if (!B().sdlStarted) return 0;
  const Uint32 held = SDL_GetMouseState(nullptr, nullptr);
  // A press released before this reading still counts once.
  const int tapped = B().tappedButtons;
  B().tappedButtons = 0;
  return B().padLayer.Buttons(tapped | ((held & SDL_BUTTON_LMASK) ? 1 : 0) |
                         ((held & SDL_BUTTON_RMASK) ? 2 : 0) |
                         ((held & SDL_BUTTON_MMASK) ? 4 : 0));
}

void KitMousePos(int* x, int* y) {
  if (B().replay.on) {
    *x = B().replay.x;
    *y = B().replay.y;
    return;
  }
  if (B().padLayer.OwnsPointer()) {
    B().padLayer.Pointer(0, 0, x, y);
    return;
  }
  int pointX = 0, pointY = 0;
  if (!B().window || !B().renderer) {
    *x = *y = 0;
    return;
  }
  SDL_GetMouseState(&pointX, &pointY);
  int windowW = 0, windowH = 0, outputW = 0, outputH = 0;
  SDL_GetWindowSize(B().window, &windowW, &windowH);
  SDL_GetRendererOutputSize(B().renderer, &outputW, &outputH);
  kitview::PointerToArea(pointX, pointY, windowW, windowH, outputW, outputH, x, y);
}

int KitWheelDelta(int reset) {
  int& wheel = B().replay.on ? B().replay.wheel : B().wheel;
  const int delta = wheel;
  if (reset) wheel = 0;
  return delta;
}

int KitMouseMoved() {
  const bool moved = B().mouseMoved;
  B().mouseMoved = false;
  return moved ? 1 : 0;
}

void KitSetPadInput(const KitPadInput* input) {
  B().padLayer.Set(input);
  // The system's arrow would point elsewhere than the game's pointer while
  // the pad holds it; it shows again as soon as the mouse takes over.
  const bool hide = B().padLayer.OwnsPointer();
  if (B().sdlStarted && hide != B().cursorHidden) SDL_ShowCursor(hide ? SDL_DISABLE : SDL_ENABLE);
  B().cursorHidden = hide;
}

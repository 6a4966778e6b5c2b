// Keyboard, buttons, pointer and wheel as the game reads them. The keys are
// a snapshot taken after each event pump, in the game's own key codes; the
// player's bindings, then the pads, are laid over them.
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/common/keymap.h"
#include "platform/common/viewport.h"
#include "platform/kit.h"
#include "platform/sdl/sdl_state.h"

using kitsdl::Sdl;

namespace kitsdl {

void RefreshKeys() {
  // Keys tapped since the last pump count as held in this snapshot.
  std::memcpy(Sdl().keys, Sdl().tappedKeys, sizeof Sdl().keys);
  std::memset(Sdl().tappedKeys, 0, sizeof Sdl().tappedKeys);
  if (!Sdl().sdlStarted) return;
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  const int limit = std::min(count, kitkeys::ScancodeLimit());
  for (int scancode = 0; scancode < limit; ++scancode) {
    if (!state[scancode]) continue;
    const int code = kitkeys::CodeFromScancode(scancode);
    if (code > 0) Sdl().keys[code] = 1;
  }
}

// Called as KitInit ends and as the kit is released (KitEnd, a failed
// start): the input at rest. The key bindings are configuration the game
// may set before KitInit, like the window's mode, so they are not touched
// here; KitEnd drops them.
void ResetInput() {
  std::memset(Sdl().keys, 0, sizeof Sdl().keys);
  std::memset(Sdl().tappedKeys, 0, sizeof Sdl().tappedKeys);
  Sdl().tappedButtons = 0;
  Sdl().wheel = 0;
  Sdl().mouseMoved = false;
  Sdl().padLayer.Reset();
  Sdl().cursorHidden = false;
}

}  // namespace kitsdl

namespace {

// The keys as pressed: the devices', or a demo's while it is replayed (the
// key and pad layers then lay nothing over them).
const unsigned char* DeviceKeys() { return Sdl().replay.on ? Sdl().replay.keys : Sdl().keys; }

// The mouse's own buttons held now, as the kit numbers them.
int HeldMouseButtons() {
  const Uint32 held = SDL_GetMouseState(nullptr, nullptr);
  return ((held & SDL_BUTTON_LMASK) ? KIT_MOUSE_LEFT : 0) |
         ((held & SDL_BUTTON_RMASK) ? KIT_MOUSE_RIGHT : 0) |
         ((held & SDL_BUTTON_MMASK) ? KIT_MOUSE_MIDDLE : 0);
}

}  // namespace

int KitKeyDown(int code) {
  unsigned char bound[KIT_KEY_COUNT];
  return Sdl().padLayer.Key(Sdl().keyLayer.Keys(DeviceKeys(), bound), code);
}

void KitAllKeys(unsigned char keys[KIT_KEY_COUNT]) {
  unsigned char bound[KIT_KEY_COUNT];
  Sdl().padLayer.AllKeys(Sdl().keyLayer.Keys(DeviceKeys(), bound), keys);
}

void KitDeviceKeys(unsigned char keys[KIT_KEY_COUNT]) {
  std::memcpy(keys, DeviceKeys(), KIT_KEY_COUNT);
}

int KitMouseButtons() {
  if (Sdl().replay.on) return Sdl().replay.buttons;
  if (!Sdl().sdlStarted) return 0;
  // A press released before this reading still counts once.
  const int tapped = Sdl().tappedButtons;
  Sdl().tappedButtons = 0;
  const int byKeys = Sdl().keyLayer.Buttons(Sdl().keys);
  return Sdl().padLayer.Buttons(tapped | byKeys | HeldMouseButtons());
}

int KitDeviceButtons() {
  if (Sdl().replay.on) return Sdl().replay.buttons;
  if (!Sdl().sdlStarted) return 0;
  return Sdl().tappedButtons | HeldMouseButtons();
}

namespace {

// The system's pointer in drawing-area pixels.
void DevicePointer(int* x, int* y) {
  int pointX = 0, pointY = 0;
  if (!Sdl().window || !Sdl().renderer) {
    *x = *y = 0;
    return;
  }
  SDL_GetMouseState(&pointX, &pointY);
  int windowW = 0, windowH = 0, outputW = 0, outputH = 0;
  SDL_GetWindowSize(Sdl().window, &windowW, &windowH);
  SDL_GetRendererOutputSize(Sdl().renderer, &outputW, &outputH);
  kitview::PointerToArea(pointX, pointY, windowW, windowH, outputW, outputH, x, y);
}

}  // namespace

void KitMousePos(int* x, int* y) {
  if (Sdl().replay.on) {
    *x = Sdl().replay.x;
    *y = Sdl().replay.y;
    return;
  }
  if (Sdl().padLayer.HeldPointer(x, y)) return;
  DevicePointer(x, y);
}

void KitReadWatcher(KitWatcher* watcher) {
  KitWatcher& since = Sdl().replay.watcher;
  *watcher = since;
  since = KitWatcher{};
  DevicePointer(&watcher->x, &watcher->y);
  watcher->buttons = Sdl().sdlStarted ? HeldMouseButtons() : 0;
}

int KitWheelDelta(int reset) {
  int& wheel = Sdl().replay.on ? Sdl().replay.wheel : Sdl().wheel;
  const int delta = wheel;
  if (reset) wheel = 0;
  return delta;
}

int KitMouseMoved() {
  const bool moved = Sdl().mouseMoved;
  Sdl().mouseMoved = false;
  return moved ? 1 : 0;
}

void KitSetPadInput(const KitPadInput* input) {
  Sdl().padLayer.Set(input);
  // The system's arrow would point elsewhere than the game's pointer while
  // the pad holds it; it shows again as soon as the mouse takes over.
  const bool hide = Sdl().padLayer.OwnsPointer();
  if (Sdl().sdlStarted && hide != Sdl().cursorHidden) SDL_ShowCursor(hide ? SDL_DISABLE : SDL_ENABLE);
  Sdl().cursorHidden = hide;
}

void KitSetKeyBindings(const KitKeyBindings* bindings) { Sdl().keyLayer.Set(bindings); }

const char* KitKeyName(int code) {
  static std::string name;
  name.clear();
  const int scancode = kitkeys::ScancodeFromCode(code);
  if (scancode == SDL_SCANCODE_UNKNOWN) return name.c_str();
  // The layout's name for the key at that place ("" when it has none).
  const char* layout = SDL_GetKeyName(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode)));
  if (layout) name = layout;
  return name.c_str();
}

// Replayed input in the real window: while a demo plays, the game reads the
// demo's keys, buttons, pointer and wheel instead of the devices'.
#include <SDL.h>

#include <cstring>

#include "platform/kit.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/sdl_state.h"

using kitsdl::Sdl;

namespace kitsdl {

bool EscapeStopsReplay() {
  Backend::Replay& replay = Sdl().replay;
  const std::uint32_t now = SDL_GetTicks();
  // SDL_GetTicks starts near 0, so a real press is never taken for "none yet".
  const bool second = replay.lastEscapeMs != 0 && now - replay.lastEscapeMs <= kReplayStopMs;
  replay.lastEscapeMs = second ? 0 : (now == 0 ? 1 : now);
  return second;
}

}  // namespace kitsdl

void KitReplayInput(int on) {
  Sdl().replay = {};
  // A press let go before the switch belongs to neither side of it.
  std::memset(Sdl().tappedKeys, 0, sizeof Sdl().tappedKeys);
  Sdl().tappedButtons = 0;
  Sdl().replay.on = on != 0;
  // A replay stands in for every device and is read as it was recorded:
  // neither the bindings nor the pads lay anything over it.
  Sdl().keyLayer.SetReplaying(on != 0);
  Sdl().padLayer.SetReplaying(on != 0);
}

int KitReplayStopAsked() {
  const bool asked = Sdl().replay.on && Sdl().replay.stopAsked;
  Sdl().replay.stopAsked = false;
  return asked ? 1 : 0;
}

void KitReplayKey(int code, int down) {
  if (code >= 0 && code < KIT_KEY_COUNT) Sdl().replay.keys[code] = down ? 1 : 0;
}

void KitReplayPointer(int x, int y) {
  Sdl().replay.x = x;
  Sdl().replay.y = y;
}

void KitReplayButton(int bit, int down) {
  int& buttons = Sdl().replay.buttons;
  buttons = down ? (buttons | bit) : (buttons & ~bit);
}

void KitReplayWheel(int amount) { Sdl().replay.wheel += amount; }

std::uint32_t KitStartSeed() { return Sdl().startSeed; }

int KitHasPlayer() { return kitsdl::HostKeepsReplays() ? 1 : 0; }

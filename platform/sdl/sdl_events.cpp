// The event pump: closing, focus and minimising, the full-screen toggle,
// the wheel, pads coming and going, and holding the pointer inside the window when asked to.
#include <SDL.h>

#include <algorithm>
#include <utility>

#include "platform/common/keymap.h"
#include "platform/common/viewport.h"
#include "platform/common/wheel_sum.h"
#include "platform/kit.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/sdl/sdl_state.h"

using kitsdl::Sdl;

namespace {

constexpr int kInactiveWaitMs = 100;

// The window's going (ws.left) is told as it comes, not as the window
// stands at the pump: a browser's tab hidden and shown again between two
// of its frames has still gone.
void HandleWindowEvent(const SDL_WindowEvent& event) {
  kitsdl::WindowState& ws = Sdl().windowState;
  if (!Sdl().window || event.windowID != SDL_GetWindowID(Sdl().window)) return;
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE: ws.closed = true; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: ws.hadFocus = ws.focused = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      ws.left = ws.left || ws.focused;
      ws.focused = false;
      break;
    case SDL_WINDOWEVENT_MINIMIZED: ws.left = ws.minimised = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: ws.minimised = false; break;
    case SDL_WINDOWEVENT_HIDDEN: ws.left = ws.hidden = true; break;
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: kitsdl::NoteWindowed(); break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED: ws.hidden = false; break;
    default: break;
  }
}

void ToggleFullscreen() {
  SDL_Window* window = Sdl().window;
  if (!window) return;
  kitsdl::SetFullscreen((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) == 0);
}

void HandleKey(const SDL_KeyboardEvent& event) {
  if (event.repeat) return;
  const SDL_Scancode key = event.keysym.scancode;
  const int code = kitkeys::CodeFromScancode(key);
  if (code > 0 && code < KIT_KEY_COUNT) Sdl().tappedKeys[code] = 1;
  if (Sdl().replay.on && code > 0 && code < KIT_KEY_COUNT) Sdl().replay.watcher.pressed[code] = 1;
  // Watching a replay, the keyboard only stops it: Escape twice in a row.
  if (Sdl().replay.on && key == SDL_SCANCODE_ESCAPE && kitsdl::EscapeStopsReplay())
    Sdl().windowState.closed = true;
  const bool alt = (event.keysym.mod & KMOD_ALT) != 0;
  const bool enter = key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER;
  // Where the host shows a fixed window, fullscreen is the host's (the page's button).
  if ((key == SDL_SCANCODE_F11 || (alt && enter)) && kitsdl::HostPlacesWindow()) ToggleFullscreen();
}

void HandleWheel(const SDL_MouseWheelEvent& event) {
  // A "natural scrolling" wheel reports turns the other way round.
  const std::int64_t turns = event.y;
  Sdl().wheel = kitwheel::Add(Sdl().wheel, event.direction == SDL_MOUSEWHEEL_FLIPPED ? -turns : turns);
}

int ButtonBit(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 4;
    default: return 0;
  }
}

void Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: Sdl().windowState.closed = true; break;
    case SDL_WINDOWEVENT: HandleWindowEvent(event.window); break;
    case SDL_KEYDOWN: HandleKey(event.key); break;
    case SDL_KEYUP:
      // Let go, so that nothing of the key is left held for what comes next.
      if (Sdl().replay.on && event.key.keysym.scancode == SDL_SCANCODE_ESCAPE)
        Sdl().replay.stopAsked = true;
      break;
    case SDL_CONTROLLERBUTTONUP:
      if (Sdl().replay.on && event.cbutton.button == SDL_CONTROLLER_BUTTON_B)
        Sdl().replay.stopAsked = true;
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (Sdl().replay.on && event.cbutton.button < 32)
        Sdl().replay.watcher.padPressed |= 1u << event.cbutton.button;
      kitsdl::HandlePadEvent(event);
      break;
    case SDL_MOUSEWHEEL: HandleWheel(event.wheel); break;
    case SDL_MOUSEBUTTONDOWN:
      Sdl().tappedButtons |= ButtonBit(event.button.button);
      if (Sdl().replay.on) Sdl().replay.watcher.pressedButtons |= ButtonBit(event.button.button);
      break;
    case SDL_MOUSEMOTION:
      Sdl().mouseMoved = true;
      if (Sdl().replay.on) Sdl().replay.watcher.moved = true;
      break;
    case SDL_AUDIODEVICEREMOVED: kitsdl::HandleSoundEvent(event); break;
    default: kitsdl::HandlePadEvent(event); break;
  }
}

// Only a window that had the focus and lost it, or was minimised or hidden,
// counts as inactive: a window that never got the focus (no window manager)
// keeps running.
bool Inactive() {
  const kitsdl::WindowState& ws = Sdl().windowState;
  return (ws.hadFocus && !ws.focused) || ws.minimised || ws.hidden;
}

// Whether the pump is to wait for the window to be active again: not
// before the frames a window that has just become inactive still runs.
bool WaitWhileInactive() {
  kitsdl::WindowState& ws = Sdl().windowState;
  if (!Inactive()) {
    ws.wasInactive = false;
    return false;
  }
  if (!ws.wasInactive) {
    ws.wasInactive = true;
    // Three frames more once the window goes: the pause menu its going opens gets drawn.
    ws.framesBeforeWaiting = kKitFramesBeforeWaiting;
  }
  if (ws.framesBeforeWaiting > 0) {
    --ws.framesBeforeWaiting;
    return false;
  }
  return kitsdl::HostWaitsWhileInactive();
}

void UpdateGrab() {
  kitsdl::WindowState& ws = Sdl().windowState;
  SDL_Window* window = Sdl().window;
  if (!window) return;
  // A replay leaves the pointer free: the player only watches.
  const bool hold = ws.confineWanted && !Sdl().replay.on && ws.focused && !ws.minimised &&
                    SDL_GetMouseFocus() == window;
  if (hold == ws.grabbing) return;
  SDL_SetWindowMouseGrab(window, hold ? SDL_TRUE : SDL_FALSE);
  ws.grabbing = hold;
}

void DrainQueue() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
}

}  // namespace

namespace kitsdl {

namespace {

SDL_Point LargestWindow(SDL_Window* window) {
  const int display = SDL_GetWindowDisplayIndex(window);
  SDL_Rect bounds{0, 0, kMaxWindowSide, kMaxWindowSide};
  if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) {
    bounds.w = kMaxWindowSide;
    bounds.h = kMaxWindowSide;
  }
  return {std::max(bounds.w, kitview::kAreaWidth), std::max(bounds.h, kitview::kAreaHeight)};
}

// A window made larger than its display (without a window manager nothing
// else stops it) would have the renderer allocate for all of it, and SDL's
// renderer does so while the resize is being announced. This filter sees the
// announcement first: it sizes the window back and drops the oversized news.
int HoldWindowSize(void*, SDL_Event* event) {
  if (event->type != SDL_WINDOWEVENT || !Sdl().window ||
      event->window.windowID != SDL_GetWindowID(Sdl().window))
    return 1;
  if (event->window.event != SDL_WINDOWEVENT_RESIZED &&
      event->window.event != SDL_WINDOWEVENT_SIZE_CHANGED)
    return 1;
  const SDL_Point largest = LargestWindow(Sdl().window);
  if (event->window.data1 <= largest.x && event->window.data2 <= largest.y) return 1;
  CapWindowSize();
  return 0;
}

}  // namespace

void CapWindowSize() {
  SDL_Window* window = Sdl().window;
  if (!window || !kitsdl::HostPlacesWindow()) return;  // a fixed window is the host's to show
  SDL_SetEventFilter(HoldWindowSize, nullptr);
  const SDL_Point largest = LargestWindow(window);
  SDL_SetWindowMaximumSize(window, largest.x, largest.y);
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  if (width > largest.x || height > largest.y)
    SDL_SetWindowSize(window, std::min(width, largest.x), std::min(height, largest.y));
}

void PumpEvents() {
  if (!Sdl().sdlStarted) return;
  if (Sdl().pumpsBeforePads > 0 && --Sdl().pumpsBeforePads == 0) StartPads();
  DrainQueue();
  kitsdl::FitFrame();
  while (!Sdl().windowState.closed && WaitWhileInactive()) {
    UpdateGrab();  // an inactive window lets go of the pointer
    kitsdl::SoundFollowWindow(false);
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, kInactiveWaitMs)) Handle(event);
    DrainQueue();
  }
  UpdateGrab();
  kitsdl::SoundFollowWindow(!Inactive());
  RefreshKeys();
  RefreshPads();
}

}  // namespace kitsdl

int KitProcessMessages() {
  kitsdl::PumpEvents();
  return Sdl().windowState.closed ? 1 : 0;
}

int KitWindowLeft() { return std::exchange(Sdl().windowState.left, false) ? 1 : 0; }

void KitConfineMouse(int confinement) {
  Sdl().windowState.confineWanted = confinement == KIT_MOUSE_CONFINED;
  UpdateGrab();
}

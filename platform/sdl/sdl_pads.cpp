// Gamepads through SDL's game controller part, so every pad in SDL's
// mapping database reads alike: opened when plugged in (SDL also announces
// the pads present at start), closed when unplugged, and read once per
// event pump. A button pressed and let go between two pumps still counts as
// held in one snapshot, as keys and mouse buttons do.
#include <SDL.h>

#include <algorithm>

#include "platform/kit.h"
#include "platform/sdl/sdl_state.h"

using kitsdl::Sdl;

namespace {

constexpr SDL_GameControllerButton kButtons[KIT_PAD_BUTTON_COUNT] = {
    SDL_CONTROLLER_BUTTON_A,          SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,          SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_BACK,       SDL_CONTROLLER_BUTTON_GUIDE,
    SDL_CONTROLLER_BUTTON_START,      SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK, SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_BUTTON_DPAD_UP,
    SDL_CONTROLLER_BUTTON_DPAD_DOWN,  SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
};

std::vector<kitsdl::OpenPad>::iterator Find(SDL_JoystickID id) {
  return std::find_if(Sdl().pads.begin(), Sdl().pads.end(),
                      [id](const kitsdl::OpenPad& pad) { return pad.id == id; });
}

void Open(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) return;  // not a pad SDL can map: it stays unused
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (Find(id) != Sdl().pads.end()) {  // announced twice: keep the first opening
    SDL_GameControllerClose(controller);
    return;
  }
  Sdl().pads.push_back({controller, id, 0, {}});
}

void Close(SDL_JoystickID id) {
  const auto pad = Find(id);
  if (pad == Sdl().pads.end()) return;
  SDL_GameControllerClose(pad->controller);
  Sdl().pads.erase(pad);
}

unsigned ButtonBit(Uint8 button) {
  return button < KIT_PAD_BUTTON_COUNT ? 1u << button : 0u;
}

KitPad Read(SDL_GameController* controller) {
  const auto axis = [controller](SDL_GameControllerAxis which) {
    return static_cast<int>(SDL_GameControllerGetAxis(controller, which));
  };
  KitPad pad;
  pad.leftX = axis(SDL_CONTROLLER_AXIS_LEFTX);
  pad.leftY = axis(SDL_CONTROLLER_AXIS_LEFTY);
  pad.rightX = axis(SDL_CONTROLLER_AXIS_RIGHTX);
  pad.rightY = axis(SDL_CONTROLLER_AXIS_RIGHTY);
  pad.leftTrigger = std::max(0, axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT));
  pad.rightTrigger = std::max(0, axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
  for (int i = 0; i < KIT_PAD_BUTTON_COUNT; ++i)
    if (SDL_GameControllerGetButton(controller, kButtons[i])) pad.buttons |= 1u << i;
  return pad;
}

}  // namespace

namespace kitsdl {

void StartPads() {
  // Without pads (no joystick support on this machine) the game still runs.
  Sdl().padsStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

void HandlePadEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: Open(event.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: Close(event.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN: {
      const auto pad = Find(event.cbutton.which);
      if (pad != Sdl().pads.end()) pad->tapped |= ButtonBit(event.cbutton.button);
      break;
    }
    default: break;
  }
}

void RefreshPads() {
  for (OpenPad& pad : Sdl().pads) {
    pad.state = Read(pad.controller);
    pad.state.buttons |= pad.tapped;
    pad.tapped = 0;
  }
}

void ClosePads() {
  for (OpenPad& pad : Sdl().pads) SDL_GameControllerClose(pad.controller);
  Sdl().pads.clear();
  if (Sdl().padsStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  Sdl().padsStarted = false;
  Sdl().pumpsBeforePads = 0;  // a kit ended before its pads started leaves them unstarted
}

}  // namespace kitsdl

int KitPadCount() { return static_cast<int>(Sdl().pads.size()); }

int KitPadRead(int index, KitPad* pad) {
  const bool present = index >= 0 && index < KitPadCount();
  *pad = present ? Sdl().pads[static_cast<std::size_t>(index)].state : KitPad{};
  return present ? 1 : 0;
}

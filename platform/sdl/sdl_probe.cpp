/*
 * Drives the running backend from outside and reports what it did. Input is faked by queueing SDL
 * events or by changing virtual pads, so it reaches the game through the event queue and shows no
 * effect until that queue is next read. Results come back as the drawing area's pixels, names,
 * counters and the time of the first audible buffer, which the mixer's thread passes over through
 * an atomic. Much of it leans on the shared backend state, and answers with a failure value or
 * does nothing while the part it needs is absent.
 */
#include "platform/sdl/sdl_probe.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/common/viewport.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/sdl/sdl_state.h"

using kitsdl::Sdl;

namespace {

// Bytes from one row of the area to the next, at four bytes a pixel: 640 pixels make 2560.
constexpr int kAreaPitch = kitview::kAreaWidth * 4;

bool SaveArgb(const char* path, int width, int height, const std::uint32_t* argb) {
  // Rows must be packed without gaps, as the pitch given to SDL is exactly width * 4.
  if (!path || !argb || width <= 0 || height <= 0) return false;
  // The surface only borrows the pixels; IMG_SavePNG does not write to them.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint32_t*>(argb), width, height, 32, width * 4,
      SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return false;
  const bool saved = IMG_SavePNG(surface, path) == 0;
  SDL_FreeSurface(surface);
  return saved;
}

void PushWindowEvent(Uint8 which) {
  // The event has to carry the window's id, so without a window nothing is queued.
  if (!Sdl().window) return;
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = SDL_GetWindowID(Sdl().window);
  event.window.event = which;
  SDL_PushEvent(&event);
}

// The virtual pads attached by KitSdlAttachVirtualPad, by handle (their
// joystick instance id), each opened as a joystick to set its state.
std::map<int, SDL_Joystick*>& VirtualPads() {
  static std::map<int, SDL_Joystick*> pads;
  return pads;
}

SDL_Joystick* VirtualPad(int handle) {
  const auto found = VirtualPads().find(handle);
  return found == VirtualPads().end() ? nullptr : found->second;
}

}  // namespace

int KitSdlAttachVirtualPad() {
  if (!Sdl().sdlStarted) return -1;
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Pravonel virtual pad";
  const int deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
  if (deviceIndex < 0) return -1;
  // Setting an axis or button takes an opened joystick, so this one stays open until the pad is
  // detached.
  SDL_Joystick* joystick = SDL_JoystickOpen(deviceIndex);
  if (!joystick) {
    // Detached again, so that a failed open leaves no pad plugged in.
    SDL_JoystickDetachVirtual(deviceIndex);
    return -1;
  }
  // The instance id stays with the pad for its lifetime, while a device index shifts as other
  // devices come and go.
  const int handle = SDL_JoystickInstanceID(joystick);
  VirtualPads()[handle] = joystick;
  return handle;
}

// SDL takes the change in at once, queueing its event as a real pad's would
// be; so a press and release between two pumps is a tap.
bool KitSdlSetVirtualPadAxis(int handle, int axis, int value) {
  SDL_Joystick* joystick = VirtualPad(handle);
  // The value must lie within -32768 to 32767, as the cast keeps just 16 bits: 40000 would arrive
  // as -25536.
  if (!joystick || SDL_JoystickSetVirtualAxis(joystick, axis, static_cast<Sint16>(value)) != 0)
    return false;
  SDL_JoystickUpdate();
  return true;
}

bool KitSdlSetVirtualPadButton(int handle, int button, bool down) {
  SDL_Joystick* joystick = VirtualPad(handle);
  if (!joystick || SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0) != 0) return false;
  SDL_JoystickUpdate();
  return true;
}

bool KitSdlDetachVirtualPad(int handle) {
  SDL_Joystick* joystick = VirtualPad(handle);
  if (!joystick) return false;
  // Forgotten before it is closed, so the handle can no longer lead to a closed joystick.
  VirtualPads().erase(handle);
  SDL_JoystickClose(joystick);
  // Detaching wants the current device index, so it is looked up afresh from the instance id.
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == handle) return SDL_JoystickDetachVirtual(i) == 0;
  return false;
}

bool KitSdlReadArea(std::vector<std::uint32_t>* argb) {
  kitsdl::Backend& b = Sdl();
  if (!b.renderer || !b.area || !argb) return false;
  argb->assign(static_cast<std::size_t>(kitview::kAreaWidth) * kitview::kAreaHeight, 0);
  // SDL reads pixels from the current render target, so the area becomes the target for the read
  // and the earlier one is put back, even when the read fails.
  SDL_Texture* previous = SDL_GetRenderTarget(b.renderer);
  SDL_SetRenderTarget(b.renderer, b.area);
  const bool read = SDL_RenderReadPixels(b.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                         argb->data(), kAreaPitch) == 0;
  SDL_SetRenderTarget(b.renderer, previous);
  return read;
}

bool KitSdlSaveArea(const char* pngPath) {
  std::vector<std::uint32_t> pixels;
  if (!KitSdlReadArea(&pixels)) return false;
  return SaveArgb(pngPath, kitview::kAreaWidth, kitview::kAreaHeight, pixels.data());
}

bool KitSdlWritePng(const char* path, int width, int height, const std::uint32_t* argb) {
  return SaveArgb(path, width, height, argb);
}

void KitSdlPushWindowEvent(KitSdlWindowEvent event) {
  switch (event) {
    case KitSdlWindowEvent::FocusGained: PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED); break;
    case KitSdlWindowEvent::FocusLost: PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST); break;
    case KitSdlWindowEvent::Minimised: PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED); break;
    case KitSdlWindowEvent::Restored: PushWindowEvent(SDL_WINDOWEVENT_RESTORED); break;
  }
}

void KitSdlPushWheel(int turns, bool flipped) {
  if (!Sdl().sdlStarted) return;
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.windowID = Sdl().window ? SDL_GetWindowID(Sdl().window) : 0;
  event.wheel.y = turns;
  // Just the direction mark changes; y keeps the sign given, and allowing for the flip is left to
  // whoever reads the event.
  event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
  SDL_PushEvent(&event);
}

void KitSdlPushAudioDeviceRemoved(bool opened) {
  if (!Sdl().sdlStarted) return;
  SDL_Event event{};
  event.type = SDL_AUDIODEVICEREMOVED;
  event.adevice.which = opened ? 2 : 0;  // the first id SDL gives an opened device
  event.adevice.iscapture = 0;
  SDL_PushEvent(&event);
}

int KitSdlSoundDeviceOpens() { return kitsdl::SoundDeviceOpens(); }

void KitSdlPushKey(const char* name) {
  if (!Sdl().sdlStarted) return;
  SDL_Event event{};
  // Queues the press alone: no release follows, and SDL's own keyboard state stays as it was,
  // since a pushed event does not touch it.
  event.type = SDL_KEYDOWN;
  event.key.windowID = Sdl().window ? SDL_GetWindowID(Sdl().window) : 0;
  event.key.state = SDL_PRESSED;
  event.key.keysym.scancode = SDL_GetScancodeFromName(name);
  event.key.keysym.sym = SDL_GetKeyFromScancode(event.key.keysym.scancode);
  SDL_PushEvent(&event);
}

void KitSdlRequestClose() {
  if (!Sdl().sdlStarted) return;
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
}

const char* KitSdlVideoDriver() {
  const char* driver = Sdl().sdlStarted ? SDL_GetCurrentVideoDriver() : nullptr;
  return driver ? driver : "";
}

const char* KitSdlRendererName() {
  SDL_RendererInfo info;
  if (!Sdl().renderer || SDL_GetRendererInfo(Sdl().renderer, &info) != 0 || !info.name) return "";
  return info.name;
}

const char* KitSdlSetEnv(const char* name, const char* value, bool overwrite) {
  // Setting or removing the variable may invalidate what getenv returned, so the old value is
  // copied first. A later call that finds a value overwrites this copy.
  static std::string previous;
  const char* old = std::getenv(name);
  const bool had = old != nullptr;
  if (had) previous = old;
  // With a null value and `overwrite` false, the variable is left alone.
  if (value) setenv(name, value, overwrite ? 1 : 0);
  else if (overwrite) unsetenv(name);
  return had ? previous.c_str() : nullptr;
}

int KitSdlTextRasterisations() { return kitsdl::TextRasterisations(); }
std::size_t KitSdlCachedTexts() { return kitsdl::CachedTexts(); }

namespace {

std::atomic<std::int64_t> gSoundMixedAt{-1};  // -1: nothing heard yet since watching

// On the mixer's thread, after each buffer is mixed.
void NoteFirstSound(void*, Uint8* stream, int bytes) {
  // Once a time is noted, later buffers are skipped, so the first one stands.
  if (gSoundMixedAt.load() != -1) return;
  const auto* samples = reinterpret_cast<const Sint16*>(stream);
  // Two bytes a sample, left and right interleaved: a buffer of 512 stereo frames is 2048 bytes,
  // so 1024 samples. Reading them as Sint16 relies on the device being opened in that format with
  // no change allowed.
  for (int i = 0; i < bytes / 2; ++i) {
    if (samples[i] == 0) continue;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    gSoundMixedAt = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
    return;
  }
}

}  // namespace

bool KitSdlSoundFormat(int* rate, int* bufferFrames) {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  // Without an open device the frame count is 0, and both outputs are left untouched.
  if (kitsdl::SoundBufferFrames() == 0 || Mix_QuerySpec(&frequency, &format, &channels) == 0)
    return false;
  *rate = frequency;
  *bufferFrames = kitsdl::SoundBufferFrames();
  return true;
}

void KitSdlWatchForSound() {
  // Cleared before the hook goes in; the other way round, a time noted in between would be wiped.
  // Calling this again starts a new watch.
  gSoundMixedAt = -1;
  Mix_SetPostMix(NoteFirstSound, nullptr);
}

bool KitSdlSoundMixedAt(std::int64_t* steadyNs) {
  const std::int64_t at = gSoundMixedAt.load();
  if (at < 0) return false;
  *steadyNs = at;
  return true;
}

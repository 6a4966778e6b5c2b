// The desktop host: a display named by the environment, a window class the
// desktop's launcher recognises, a frame thread of high priority.
#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/sdl/sdl_host.h"

namespace kitsdl {

void PrepareHost() {
  // SDL names the X11 window class (and the Wayland app id) after this
  // variable when video starts, so a desktop file's StartupWMClass=pravonel
  // finds the window. A class the user chose stays.
  setenv("SDL_VIDEO_X11_WMCLASS", "pravonel", 0);
}

// Nothing says where a display could be: asking SDL would only have the
// Wayland library print its own complaint before ours.
bool HostMayHaveDisplay(std::string* why) {
  const auto unset = [](const char* name) {
    const char* value = std::getenv(name);
    return !value || !*value;
  };
  if (unset("SDL_VIDEODRIVER") && unset("DISPLAY") && unset("WAYLAND_DISPLAY") &&
      unset("XDG_RUNTIME_DIR")) {
    *why = "cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are not set)";
    return false;
  }
  return true;
}

// SDL falls back on its off-screen driver when it finds no display, and the
// game would run unseen. Off-screen and dummy windows are for whoever asks
// for them by name (tests, benchmarks).
bool HostDisplayFound() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return true;
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (asked && std::strstr(asked, driver)) return true;
  SDL_SetError("no display could be opened (check DISPLAY or WAYLAND_DISPLAY)");
  return false;
}

bool HostPlacesWindow() { return true; }

void HostWindowOpened() {
  // Frames are paced by sleeping to the millisecond; on a busy machine a
  // thread of ordinary priority is woken late more often. (Best effort: an
  // ordinary user may not be allowed to raise it.)
  SDL_SetThreadPriority(SDL_THREAD_PRIORITY_HIGH);
}

bool HostKeepsReplays() { return true; }

// The desktop has no control of its own that shows the sound.
void HostSoundMuted(bool) {}

bool HostWaitsWhileInactive() { return true; }
bool HostStartsPadsLater() { return false; }

bool HostCopyText(const char* text) { return SDL_SetClipboardText(text) == 0; }

std::string HostPageAddress() { return {}; }

}  // namespace kitsdl

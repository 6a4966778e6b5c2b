// The window's place and size: where it opens, and where it stood as a
// window for the game to remember (also while it is fullscreen).
#include <SDL.h>

#include <vector>

#include "platform/common/window_place.h"
#include "platform/kit.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/sdl_state.h"

using kitsdl::B;

namespace {

std::vector<kitview::Rect> Screens() {
  std::vector<kitview::Rect> screens;
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(i, &bounds) == 0)
      screens.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
  }
  return screens;
}

bool Fullscreen() {
  return B().window && (SDL_GetWindowFlags(B().window) & SDL_WINDOW_FULLSCREEN) != 0;
}

}  // namespace

namespace kitsdl {

// A window of exactly the drawing area that nobody moves or resizes: the
// browser page's canvas, which the page scales (and fills the screen with).
bool OpenFixedWindow() {
  Backend& b = B();
  b.window = SDL_CreateWindow(b.settings.title.c_str(), 0, 0, kitview::kAreaWidth,
                              kitview::kAreaHeight, 0);
  if (!b.window) return false;
  b.windowed = {0, 0, kitview::kAreaWidth, kitview::kAreaHeight};
  return true;
}

bool OpenWindow() {
  Backend& b = B();
  kitview::Rect wanted = b.settings.placement;
  const bool centred = wanted.x == kKitCentred || wanted.y == kKitCentred;
  if (centred) wanted.x = wanted.y = 0;
  if (!HostPlacesWindow()) return OpenFixedWindow();
  kitview::Placed placed = kitview::PlaceWindow(wanted, Screens());
  if (centred || placed.centred) placed.rect.x = placed.rect.y = SDL_WINDOWPOS_CENTERED;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (!b.settings.windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  b.window = SDL_CreateWindow(b.settings.title.c_str(), placed.rect.x, placed.rect.y,
                              placed.rect.w, placed.rect.h, flags);
  if (!b.window) return false;
  SDL_SetWindowMinimumSize(b.window, kitview::kAreaWidth, kitview::kAreaHeight);
  CapWindowSize();
  b.windowed = placed.rect;
  if (centred || placed.centred) b.windowed.x = b.windowed.y = kKitCentred;
  NoteWindowed();
  return true;
}

void NoteWindowed() {
  Backend& b = B();
  if (!b.window || Fullscreen()) return;
  const Uint32 flags = SDL_GetWindowFlags(b.window);
  // A maximised or minimised window is not the size to come back to.
  if (flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
  // SDL reports where the window's own area lies, but a window manager
  // takes the place a window is created at as the corner of the frame it
  // draws around it: the place kept is that corner, or the window would come
  // back lower and further right by the frame's width at every start.
  int x = 0, y = 0, top = 0, left = 0;
  SDL_GetWindowPosition(b.window, &x, &y);
  if (SDL_GetWindowBordersSize(b.window, &top, &left, nullptr, nullptr) != 0) top = left = 0;
  b.windowed.x = x - left;
  b.windowed.y = y - top;
  SDL_GetWindowSize(b.window, &b.windowed.w, &b.windowed.h);
}

}  // namespace kitsdl

void KitSetWindowPlacement(int x, int y, int width, int height) {
  B().settings.placement = {x, y, width, height};
}

int KitGetWindowPlacement(int* x, int* y, int* width, int* height) {
  if (!B().window) return 0;
  kitsdl::NoteWindowed();
  const kitview::Rect& r = B().windowed;
  *x = r.x;
  *y = r.y;
  *width = r.w;
  *height = r.h;
  return 1;
}

int KitIsFullscreen() { return Fullscreen() ? 1 : 0; }

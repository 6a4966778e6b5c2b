// The window's place and size: where it opens, and where it stood as a
// window for the game to remember (also while it is fullscreen); filling
// the screen and sizing the window at the game's asking.
#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/common/window_place.h"
#include "platform/kit.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/sdl_state.h"

using kitsdl::Sdl;

namespace {

// The part of each screen a window may use (less its panels), the main
// screen first.
std::vector<kitview::Rect> Screens() {
  std::vector<kitview::Rect> screens;
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    SDL_Rect bounds;
    if (SDL_GetDisplayUsableBounds(i, &bounds) == 0 || SDL_GetDisplayBounds(i, &bounds) == 0)
      screens.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
  }
  return screens;
}

bool Fullscreen() {
  return Sdl().window && (SDL_GetWindowFlags(Sdl().window) & SDL_WINDOW_FULLSCREEN) != 0;
}

// What the window manager draws around the window; all 0 while unknown.
kitview::Frame Borders(SDL_Window* window) {
  kitview::Frame frame{};
  if (SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0)
    frame = {};
  return frame;
}

// The usable part of the screen the window is on; false when SDL cannot tell.
bool ScreenOf(SDL_Window* window, kitview::Rect* screen) {
  const int display = SDL_GetWindowDisplayIndex(window);
  SDL_Rect bounds;
  if (display < 0 || SDL_GetDisplayUsableBounds(display, &bounds) != 0) return false;
  *screen = {bounds.x, bounds.y, bounds.w, bounds.h};
  return true;
}

}  // namespace

namespace kitsdl {

// A window of exactly the drawing area that nobody moves or resizes: the
// browser page's canvas, which the page scales (and fills the screen with).
bool OpenFixedWindow() {
  Backend& b = Sdl();
  b.window = SDL_CreateWindow(b.settings.title.c_str(), 0, 0, kitview::kAreaWidth,
                              kitview::kAreaHeight, 0);
  if (!b.window) return false;
  b.windowed = {0, 0, kitview::kAreaWidth, kitview::kAreaHeight};
  return true;
}

bool OpenWindow() {
  Backend& b = Sdl();
  if (!HostPlacesWindow()) return OpenFixedWindow();
  // The frame is not known yet: FitFrame counts it in once it is.
  const kitview::Placed placed = kitview::PlaceWindow(b.settings.placement, Screens());
  const int x = placed.centred ? SDL_WINDOWPOS_CENTERED : placed.rect.x;
  const int y = placed.centred ? SDL_WINDOWPOS_CENTERED : placed.rect.y;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (!b.settings.windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  b.window = SDL_CreateWindow(b.settings.title.c_str(), x, y, placed.rect.w, placed.rect.h, flags);
  if (!b.window) return false;
  SDL_SetWindowMinimumSize(b.window, kitview::kAreaWidth, kitview::kAreaHeight);
  CapWindowSize();
  b.windowed = placed.rect;
  if (placed.centred) b.windowed.x = b.windowed.y = kKitCentred;
  b.frameFitted = false;
  b.sizeOnReturn = false;
  NoteWindowed();
  return true;
}

// A window manager frames the window only once it is shown, and tells its
// frame's sizes later still: the first time they are known (and the window
// is a window), the place and size are worked out again with the frame
// counted in, so that a window as large as the screen does not hang its
// frame off it. A window that fitted with its frame is not touched.
void FitFrame() {
  Backend& b = Sdl();
  if (b.frameFitted || !b.window || !HostPlacesWindow() || Fullscreen()) return;
  if (SDL_GetWindowFlags(b.window) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
  kitview::Frame frame{};
  if (SDL_GetWindowBordersSize(b.window, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0)
    return;
  if (frame.top == 0 && frame.left == 0 && frame.bottom == 0 && frame.right == 0) return;
  b.frameFitted = true;
  const std::vector<kitview::Rect> screens = Screens();
  const kitview::Rect bare = kitview::PlaceWindow(b.settings.placement, screens).rect;
  const kitview::Placed framed = kitview::PlaceWindow(b.settings.placement, screens, frame);
  const kitview::Rect& r = framed.rect;
  if (framed.centred || (r.x == bare.x && r.y == bare.y && r.w == bare.w && r.h == bare.h)) return;
  SDL_SetWindowSize(b.window, r.w, r.h);
  // SDL moves the window's own area; the frame's corner lies above and left of it.
  SDL_SetWindowPosition(b.window, r.x + frame.left, r.y + frame.top);
}

void SetFullscreen(bool on) {
  Backend& b = Sdl();
  if (!b.window) return;
  NoteWindowed();  // the place to come back to
  SDL_SetWindowFullscreen(b.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (on || !b.sizeOnReturn) return;
  // The system brings the window back as it was; the game asked for
  // another size meanwhile.
  b.sizeOnReturn = false;
  const kitview::Frame frame = Borders(b.window);
  SDL_SetWindowSize(b.window, b.windowed.w, b.windowed.h);
  if (b.windowed.x != kKitCentred && b.windowed.y != kKitCentred)
    SDL_SetWindowPosition(b.window, b.windowed.x + frame.left, b.windowed.y + frame.top);
}

void NoteWindowed() {
  Backend& b = Sdl();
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
  Sdl().settings.placement = {x, y, width, height};
}

int KitGetWindowPlacement(int* x, int* y, int* width, int* height) {
  if (!Sdl().window) return 0;
  kitsdl::NoteWindowed();
  const kitview::Rect& r = Sdl().windowed;
  *x = r.x;
  *y = r.y;
  *width = r.w;
  *height = r.h;
  return 1;
}

int KitIsFullscreen() { return Fullscreen() ? 1 : 0; }

// Where the host shows a fixed window, fullscreen is the host's (the page's button).
void KitSetFullscreen(int on) {
  if (!Sdl().window || !kitsdl::HostPlacesWindow() || (on != 0) == Fullscreen()) return;
  kitsdl::SetFullscreen(on != 0);
}

int KitLargestScale() {
  SDL_Window* window = Sdl().window;
  kitview::Rect screen{};
  if (!window || !kitsdl::HostPlacesWindow() || !ScreenOf(window, &screen)) return 1;
  return kitview::LargestScale(screen, Borders(window));
}

void KitSetWindowScale(int scale) {
  kitsdl::Backend& b = Sdl();
  if (!b.window || !kitsdl::HostPlacesWindow()) return;
  scale = std::clamp(scale, 1, KitLargestScale());
  const bool full = Fullscreen();
  kitsdl::NoteWindowed();
  const kitview::Frame frame = Borders(b.window);
  kitview::Rect wanted = b.windowed;
  wanted.w = kitview::kAreaWidth * scale;
  wanted.h = kitview::kAreaHeight * scale;
  kitview::Rect screen{};
  if (ScreenOf(b.window, &screen)) {
    // A window never placed yet comes back centred on its screen, frame left out.
    if (wanted.x == kKitCentred || wanted.y == kKitCentred) {
      wanted.x = screen.x + (screen.w - wanted.w) / 2;
      wanted.y = screen.y + (screen.h - wanted.h) / 2;
    }
    wanted = kitview::KeepOnScreen(wanted, screen, frame);
  }
  b.windowed = wanted;
  if (full) {
    b.sizeOnReturn = true;  // see SetFullscreen
    return;
  }
  // A maximised window would keep filling the screen: it becomes a window
  // of the size asked for.
  if (SDL_GetWindowFlags(b.window) & SDL_WINDOW_MAXIMIZED) SDL_RestoreWindow(b.window);
  SDL_SetWindowSize(b.window, wanted.w, wanted.h);
  if (wanted.x != kKitCentred && wanted.y != kKitCentred)
    SDL_SetWindowPosition(b.window, wanted.x + frame.left, wanted.y + frame.top);
}

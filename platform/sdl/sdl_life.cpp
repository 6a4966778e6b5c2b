// Start-up and shut-down of the SDL backend: settings recorded before the
// window opens, the window, its renderer and the drawing area they draw into.
// A failed start leaves nothing behind and says why.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/common/fonts.h"
#include "platform/common/random.h"
#include "platform/common/viewport.h"
#include "platform/kit.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/sdl/sdl_state.h"

namespace kitsdl {

Backend& Sdl() {
  static Backend backend;
  return backend;
}

void DestroyPicture(Picture& picture) {
  if (picture.texture) SDL_DestroyTexture(picture.texture);
  if (picture.added) SDL_DestroyTexture(picture.added);
  picture.texture = picture.added = nullptr;
  picture.turned.reset();
}

}  // namespace kitsdl

using kitsdl::Sdl;

namespace {

void DestroyPictures() {
  kitsdl::Backend& b = Sdl();
  kitsdl::ClearTextCache();
  for (kitsdl::Picture& picture : b.pictures) kitsdl::DestroyPicture(picture);
  b.pictures.clear();
  for (auto& [path, picture] : b.prepared) kitsdl::DestroyPicture(picture);
  b.prepared.clear();
  if (b.area) SDL_DestroyTexture(b.area);
  if (b.kept) SDL_DestroyTexture(b.kept);
  b.kept = nullptr;
  b.drawing = true;
  if (b.renderer) SDL_DestroyRenderer(b.renderer);
  if (b.window) SDL_DestroyWindow(b.window);
  b.area = nullptr;
  b.renderer = nullptr;
  b.softwareRenderer = false;
  b.window = nullptr;
}

void StopLibraries() {
  kitsdl::Backend& b = Sdl();
  kitsdl::ClosePads();
  kitsdl::CloseSound();
  kitfonts::Stop();  // with the system's font configuration, or it outlives the kit as a leak
  if (b.imageStarted) IMG_Quit();
  if (b.sdlStarted) SDL_Quit();
  b.imageStarted = b.sdlStarted = false;
}

// Safe at any point of a start-up and any number of times.
void ReleaseAll() {
  DestroyPictures();
  StopLibraries();
  Sdl().blendMode = Sdl().blendParam = 0;
  Sdl().windowState = kitsdl::WindowState{};
  kitsdl::ResetInput();
}

int Fail(const char* what) {
  const char* detail = SDL_GetError();
  Sdl().initError = std::string(what) + ": " + (detail && *detail ? detail : "unknown error");
  ReleaseAll();
  return -1;
}

void PrepareHints() {
  kitsdl::PrepareHost();
  SDL_SetHint(SDL_HINT_APP_NAME, "Pravonel");
  // The game paces its own frames; waiting for the display as well would
  // make frames 16.7 ms on a 60 Hz screen. The environment may still say so.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  // SDL ignores pads while no window of the program has the keyboard focus,
  // which is always the case without a window manager; a window that lost
  // the focus stops the game anyway (KitProcessMessages waits).
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  // Switching away from a full-screen game should not minimise it.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
}

// An SDL_RENDER_DRIVER hint (or variable) picks the driver; otherwise see
// sdl_renderer.cpp.
bool OpenRenderer() {
  kitsdl::Backend& b = Sdl();
  b.renderer = kitsdl::OpenRenderer(b.window);
  SDL_RendererInfo info;
  b.softwareRenderer = b.renderer && SDL_GetRendererInfo(b.renderer, &info) == 0 &&
                       (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  return b.renderer != nullptr;
}

bool OpenArea() {
  kitsdl::Backend& b = Sdl();
  b.area = SDL_CreateTexture(b.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                             kitview::kAreaWidth, kitview::kAreaHeight);
  if (!b.area) return false;
  // A window larger than the area shows it smoothed rather than blocky.
  SDL_SetTextureScaleMode(b.area, SDL_ScaleModeLinear);
  // The area is opaque all over (cleared black, and blending onto an opaque
  // pixel keeps it opaque), so the flip copies it instead of blending it.
  SDL_SetTextureBlendMode(b.area, SDL_BLENDMODE_NONE);
  if (SDL_SetRenderTarget(b.renderer, b.area) != 0) return false;
  SDL_SetRenderDrawColor(b.renderer, 0, 0, 0, 255);
  return SDL_RenderClear(b.renderer) == 0;
}

std::uint32_t TimeSeed() {
  const Uint64 counter = SDL_GetPerformanceCounter();
  return static_cast<std::uint32_t>(counter ^ (counter >> 32) ^
                                    static_cast<Uint64>(std::time(nullptr)));
}

}  // namespace

void KitSetWindowMode(int mode) {
  Sdl().settings.windowed = mode != KIT_FULLSCREEN;
  Sdl().settings.unseen = mode == KIT_UNSEEN;
}
void KitSetScreenMode(int, int) {}  // the area is always kScreenWidth x kScreenHeight
void KitSetLogFile(int) {}                    // the SDL backend keeps no log file
void KitSetWindowTitle(const char* utf8Title) {
  Sdl().settings.title = utf8Title ? utf8Title : "";
  if (Sdl().window) SDL_SetWindowTitle(Sdl().window, Sdl().settings.title.c_str());
}

int KitInit() {
  kitsdl::Backend& b = Sdl();
  if (b.window) return 0;
  b.initError.clear();
  PrepareHints();
  if (b.settings.unseen) {
    // Drawn in memory by the processor: no display is looked for.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
    // Nor an OpenGL context behind the window's pixels, whose driver is
    // loaded for nothing (and keeps what it took until the process ends).
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
  } else if (!kitsdl::HostMayHaveDisplay(&b.initError)) {
    return -1;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return Fail("cannot open a window");
  b.sdlStarted = true;
  if (!kitsdl::HostDisplayFound()) return Fail("cannot open a window");
  // The browser's pads start with the second frame's events, once the first is shown.
  b.pumpsBeforePads = kitsdl::HostStartsPadsLater() ? 2 : 0;
  if (b.pumpsBeforePads == 0) kitsdl::StartPads();
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) return Fail("cannot load PNG pictures");
  b.imageStarted = true;
  if (!kitfonts::Start()) return Fail("cannot start the font engine");
  if (!kitsdl::OpenWindow()) return Fail("cannot open a window");
  if (!OpenRenderer()) return Fail("cannot draw in the window");
  if (!OpenArea()) return Fail("cannot create the drawing area");
  kitsdl::HostWindowOpened();
  b.startSeed = TimeSeed();
  kitrandom::Seed(b.startSeed);  // every game plays differently
  kitsdl::ResetInput();
  kitsdl::ResetTextCount();
  return 0;
}

const char* KitInitError() { return Sdl().initError.c_str(); }

void KitEnd() {
  if (Sdl().window && Sdl().windowState.grabbing) SDL_SetWindowMouseGrab(Sdl().window, SDL_FALSE);
  ReleaseAll();
  Sdl().keyLayer.Set(nullptr);  // a kit started again has every key itself until told
}

void KitSetDrawTarget(int target) {
  if (target == KIT_BACK_BUFFER && Sdl().renderer && Sdl().area) SDL_SetRenderTarget(Sdl().renderer, Sdl().area);
}

// The browser host: the page's canvas is the display, and messages appear on
// the page. There is no display to look for. The game's files live in the
// page's memory; the page keeps them in the browser's storage between
// visits (platform/web/page/storage.js) as it is told of each change.
#include <SDL.h>
#include <emscripten.h>

#include "platform/kit.h"
#include "platform/stored_files.h"
#include "platform/sdl/sdl_host.h"

extern "C" void pravonel_sound_helpers();  // web_sound.js

namespace {

// The page defines Module.showMessage (platform/web/page/page.js); a page
// without it still has the line in the browser's console.
EM_JS(void, ShowOnPage, (const char* caption, const char* text), {
  if (Module.showMessage) Module.showMessage(UTF8ToString(caption), UTF8ToString(text));
});

EM_JS(void, TellPageOfFiles, (), {
  if (Module.filesChanged) Module.filesChanged();
});

EM_JS(void, ShowMutedOnPage, (int muted), {
  if (Module.soundMuted) Module.soundMuted(muted !== 0);
});

// The page copies (page.js): by the clipboard, or shown for the player to
// copy by hand when the browser refuses.
EM_JS(int, CopyOnPage, (const char* text), {
  if (!Module.copyText) return 0;
  Module.copyText(UTF8ToString(text));
  return 1;
});

// The page's own address, without its query and fragment: the length it
// needs (its bytes are written when they fit).
EM_JS(int, PageAddressInto, (char* buffer, int size), {
  const address = location.origin + location.pathname;
  stringToUTF8(address, buffer, size);
  return lengthBytesUTF8(address);
});

constexpr int kMostAddressBytes = 4096;

// SDL's own renderer, drawn by the processor (see PrepareHost).
constexpr const char* kRenderDriver = "software";

}  // namespace

namespace kitsdl {

// SDL already reads keys from the whole page (the window), so a click
// elsewhere on it does not take the keyboard away from the game. The
// reference to web_sound.js brings in what SDL's audio needs of the page.
//
// The page draws with SDL's software renderer, its frames put on the
// canvas as they are (a 2D canvas, no WebGL): starting WebGL and compiling
// its shaders for the first frame held the title back by more than the
// whole of the game's own start (bench/README.md), and a frame of this
// game's few hundred small pictures costs the processor a few milliseconds
// at most. Normal priority: the page's environment may still name another.
void PrepareHost() {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, kRenderDriver);
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  pravonel_sound_helpers();
  stored_files::SetKeeper(TellPageOfFiles);
}

bool HostMayHaveDisplay(std::string*) { return true; }
bool HostDisplayFound() { return true; }
bool HostPlacesWindow() { return false; }

void HostWindowOpened() {}

// The page shows it over the game; nothing here may wait for a click, as
// the browser only draws once the frame returns.
void HostMessageBox(const char* caption, const char* text) { ShowOnPage(caption, text); }

// A person plays on the page: the games are kept, as on the desktop.
bool HostKeepsReplays() { return true; }

void HostSoundMuted(bool muted) { ShowMutedOnPage(muted ? 1 : 0); }

// The page's animation frames stop while it is hidden; a frame that waited
// for the page to come back would hold its only thread, so that neither
// the events that end the wait nor a navigation away could ever run.
bool HostWaitsWhileInactive() { return false; }

// Starting SDL's game controllers (its table of pads) holds back the first
// frame; a page sees no pad before the player presses one anyway.
bool HostStartsPadsLater() { return true; }

bool HostCopyText(const char* text) { return CopyOnPage(text) != 0; }

// An address too long to be read whole is none: a link must never point
// at a cut one.
std::string HostPageAddress() {
  char address[kMostAddressBytes];
  const int length = PageAddressInto(address, sizeof address);
  return length < kMostAddressBytes ? std::string(address, static_cast<std::size_t>(length)) : std::string();
}

}  // namespace kitsdl

// The page's Sound button: the same as M in the game, which sees the
// change and remembers it.
extern "C" EMSCRIPTEN_KEEPALIVE void pravonel_toggle_mute() { KitSetMuted(KitIsMuted() ? 0 : 1); }

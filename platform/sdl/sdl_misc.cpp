// Random numbers, messages to the user and the executable's directory.
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/common/random.h"
#include "platform/kit.h"
#include "platform/sdl/sdl_state.h"

using kitsdl::B;

namespace {

// A message box needs someone to click it away: only on a real display.
// Off-screen and dummy drivers (tests, CI) would wait forever for that.
bool RealDisplay() {
  if (!SDL_WasInit(SDL_INIT_VIDEO) || !B().window) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

}  // namespace

int KitRandom(int n) { return kitrandom::Next(n); }
void KitSeedRandom(std::uint32_t seed) { kitrandom::Seed(seed); }

void KitMessageBox(const char* utf8Text, const char* utf8Caption) {
  const char* text = utf8Text ? utf8Text : "";
  std::fprintf(stderr, "pravonel: %s\n", text);
  if (!RealDisplay()) return;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION,
                           utf8Caption && *utf8Caption ? utf8Caption : "Pravonel", text,
                           B().window);
}

const char* KitExecutableDir() {
  static const std::string directory = [] {
    char* base = SDL_GetBasePath();
    std::string path = base ? base : "";
    SDL_free(base);
    return path;
  }();
  return directory.c_str();
}

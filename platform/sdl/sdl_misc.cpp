// Random numbers, messages to the user and the executable's directory.
#include <SDL.h>

#include <cstdio>
#include <string>

#include "platform/common/random.h"
#include "platform/kit.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/sdl_state.h"

using kitsdl::Sdl;

int KitRandom(int n) { return kitrandom::Next(n); }
void KitUseRandom(std::mt19937* numbers) { kitrandom::Use(numbers); }
void KitSeedRandom(std::uint32_t seed) { kitrandom::Seed(seed); }

// Null text becomes an empty string, and a null or empty caption falls back to the default title.
void KitMessageBox(const char* utf8Text, const char* utf8Caption) {
  const char* text = utf8Text ? utf8Text : "";
  std::fprintf(stderr, "pravonel: %s\n", text);
  kitsdl::HostMessageBox(utf8Caption && *utf8Caption ? utf8Caption : "Pravonel", text);
}

int KitCopyText(const char* utf8) { return kitsdl::HostCopyText(utf8 ? utf8 : "") ? 1 : 0; }

const char* KitPageAddress() {
  // Static so the returned pointer outlives the call; the next call overwrites it, so a caller
  // keeping the address must copy it.
  static std::string address;
  address = kitsdl::HostPageAddress();
  return address.c_str();
}

const char* KitExecutableDir() {
  // Worked out on the first call and kept. When SDL gives no path the result is "", and SDL_free
  // accepts the null.
  static const std::string directory = [] {
    char* base = SDL_GetBasePath();
    std::string path = base ? base : "";
    SDL_free(base);
    return path;
  }();
  return directory.c_str();
}

// The browser's clock: milliseconds of the page's own high-resolution
// clock, counted from a second before the first reading (small numbers,
// never 0). The page's animation frames pace the game, so the browser's
// loop never sleeps: a wait can only spin, holding up the page.
#include <emscripten.h>

#include <cmath>

#include "platform/kit.h"
#include "platform/sdl/sdl_state.h"

namespace {

double gFlips = 0;  // game frames shown, for the page's frame-rate figure

double Origin() {
  static const double origin = emscripten_get_now() - 1000.0;
  return origin;
}

}  // namespace

namespace kitsdl {

// The desktop's clock moves its millisecond boundary to each flip; here the
// clock stays on real time, which the display frames are measured in, and
// the flip is only counted.
void StartFrameMillisecond() { ++gFlips; }

}  // namespace kitsdl

int KitTickMs() {
  const double ms = std::floor(emscripten_get_now() - Origin());
  return static_cast<int>(static_cast<long long>(ms) & 0x7FFFFFFF);
}

void KitSleepMs(int ms) {
  if (ms <= 0) return;
  const double until = std::floor(emscripten_get_now()) + ms;
  while (emscripten_get_now() < until) {
  }
}

// The game frames shown so far; the page reads it as Module._pravonel_frames().
extern "C" EMSCRIPTEN_KEEPALIVE double pravonel_frames() { return gFlips; }

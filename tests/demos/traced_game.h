// A game over the headless backend, traced, with the autoplayer at hand:
// the kit reset and seeded before anything of the game is made, its drawing
// not recorded (what is drawn never changes the game), the game started
// from the source tree. A test sets the options' hooks and plays it with
// GameMain(game.options).
#pragma once

#include <cstdint>
#include <sstream>

#include "app/game.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "tools/headless/autoplay/autoplayer.h"
#include "tools/headless/input_port.h"
#include "tools/headless/trace.h"

namespace pravonel::runner {

// The kit as a fresh program finds it, seeded: made first, as a base.
struct FreshKit {
  explicit FreshKit(std::uint32_t seed) {
    headless::Reset();
    KitSeedRandom(seed);
    headless::SetRecording(false);
  }
};

struct TracedGame : FreshKit {
  TracedGame(std::uint32_t seed, int traceEvery) : FreshKit(seed), tracer(&trace, traceEvery) {
    options.startupDirectory = PRAVONEL_SOURCE_DIR;
  }

  InputPort port;
  autoplay::Autoplayer player;
  std::ostringstream trace;
  Tracer tracer;
  GameOptions options;
};

}  // namespace pravonel::runner

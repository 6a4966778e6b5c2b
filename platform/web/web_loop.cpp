// The browser's loop: the page's animation frames call the game back, once
// per display frame, until it ends; then the page says so and offers a new
// start (a page cannot close its own tab).
#include <emscripten.h>

#include "platform/kit.h"

namespace {

int (*gFrame)(void*) = nullptr;
void* gUser = nullptr;

EM_JS(void, TellPageEnded, (), {
  if (Module.gameEnded) Module.gameEnded();
});

void OneDisplayFrame() {
  if (gFrame(gUser) != 0) return;
  emscripten_cancel_main_loop();
  TellPageEnded();
}

}  // namespace

void KitHostLoop(int (*frame)(void* user), void* user) {
  gFrame = frame;
  gUser = user;
  // 0 frames per second: the browser's animation frames, at the display's
  // rate; false: return now and keep the program alive for the calls.
  emscripten_set_main_loop(OneDisplayFrame, 0, false);
}

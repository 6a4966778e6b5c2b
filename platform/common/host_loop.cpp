// The host loop where the program owns its loop: the calls of a display's
// frames made one after another, with the kit's own sleep in between (which
// the headless backend's clock counts without waiting).
#include "platform/kit.h"

void KitHostLoop(int (*frame)(void* user), void* user) {
  while (frame(user) != 0) KitSleepMs(kKitDisplayFrameMs);
}

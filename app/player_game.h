// The game as the player starts it: what the command line leaves open is
// taken from the remembered settings and the locale, and the window and
// language the player ends with are remembered for next time.
#pragma once

#include "app/game.h"

namespace pravonel {

// Returns the process exit status, as GameMain does.
int PlayerGame(GameOptions options);

}  // namespace pravonel

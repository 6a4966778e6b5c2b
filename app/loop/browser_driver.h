// The browser's driver of the frame loop: where the host owns the loop (a
// browser page), the game is started, then run a display frame at a time,
// each display frame stepping the game frames the time passed owes
// (FrameBudget), unpaced, until the game ends. The desktop's driver is
// GameMain (game.h).
#pragma once

#include "app/game.h"

namespace pravonel {

// Starts the game and hands its frames to the kit's host loop. In the
// browser this returns at once with the game still running; elsewhere it
// returns when the game has ended. The exit status of the start (non-zero:
// the game could not start, a line on stderr says why), or of the whole
// game where the loop is the program's own.
int HostGame(GameOptions options);

// `pravonel [options]` in the browser: the page passes the options it was
// given (?lang=en becomes --lang en). Nothing is remembered there: the
// language, unless given, follows the browser's.
int RunInHost(int argc, const char* const* argv);

}  // namespace pravonel

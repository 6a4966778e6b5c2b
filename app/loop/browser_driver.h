// The browser's driver of the frame loop: where the host owns the loop (a
// browser page), the game is started, then run a display frame at a time,
// each display frame stepping the game frames the time passed owes
// (FrameBudget), unpaced, until the game ends. The desktop's driver is
// GameMain (game.h).
#pragma once

#include <string>

#include "app/game.h"

namespace pravonel {

// Starts the game and hands its frames to the kit's host loop. In the
// browser this returns at once with the game still running; elsewhere it
// returns when the game has ended. The exit status of the start (non-zero:
// the game could not start, a line on stderr says why), or of the whole
// game where the loop is the program's own.
int HostGame(GameOptions options);

// `pravonel [options]` in the browser: the page passes the options it was
// given (?lang=en becomes --lang en). The settings and the progress are the
// player's files, which the page keeps between visits.
int RunInHost(int argc, const char* const* argv);

// A demo the page was given (its file picker, a file dropped on it: back
// to the REPLAYS list at its end; a link the page was opened with: back
// to the title) is watched in the running game: "" when it will be, else
// the one line a bad demo or link gets anywhere.
std::string WatchInHost(const std::string& source);
// A link's replay is to be watched or being watched.
bool WatchingLinkInHost();
// A replay is on screen (from a link, a file or REPLAYS), until it ends or
// the player takes it over.
bool WatchingInHost();
// How the last link's replay ended: "" or where it parted from its game.
std::string LinkPartingInHost();
// The last link's replay was taken over by the player (PLAY FROM HERE).
bool LinkTakenOverInHost();
// The player takes up a link's offer: its form to practise ("2b"), or ""
// for the game. "" or why not (GameRun::PractiseForm, StartGame).
std::string PractiseInHost(const std::string& form);
// The page has brought music files (after the title showed).
void MusicArrivedInHost();

}  // namespace pravonel

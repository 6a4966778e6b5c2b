// What a kept replay's header says of its game, for the REPLAYS list
// without replaying it: the end time, the outcome, the hits, the game's
// time and, for a practice, its form:
//
//   # ended: 2026-12-15T09:04:11Z
//   # outcome: clear
//   # hits: 3
//   # time: 3034           (stage frames, pauses counted)
//   # practice: 2b
//   # assisted: 70         (the slowest speed it was played at, when slowed)
//
// and its seal, a last line "# checksum: <16 hex>" over everything above it,
// so that a file changed since the game kept it is known before it is
// watched. The demo reader takes both as comments.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "app/progress/game_results.h"
#include "services/sealed_text.h"

namespace pravonel {

// How a kept game ended; also the middle of its file name.
inline constexpr const char* kOutcomeClear = "clear";    // the last form fell
inline constexpr const char* kOutcomeRetry = "retry";    // left for a new game
inline constexpr const char* kOutcomeExit = "exit";      // EXIT GAME
inline constexpr const char* kOutcomeClosed = "closed";  // the window closed, or another replay was chosen

// The header lines of a kept game (without "# ").
std::vector<std::string> GameHeaderLines(std::time_t ended, const char* outcome,
                                         const GameResult& game);

// The header line of a game the player took over from a replay at `frame`
// ("taken_over: 1234"): it plays as the replay up to that frame.
std::string TakenOverHeaderLine(std::int64_t frame);

// What a header says; what it does not say stays unknown.
struct KeptGame {
  int practiceForm = -1;   // -1: the full game
  std::string outcome;     // "" unknown
  int hits = -1;           // -1 unknown
  std::int64_t frames = -1;  // -1 unknown
  int lowestSpeed = kFullSpeed;  // below: an assisted game
  std::int64_t takenOverAt = -1;  // the frame taken over at, -1: played from the start
};
KeptGame ReadGameHeader(std::string_view text);

// What a kept replay's checksum line starts with.
inline constexpr std::string_view kReplaySealPrefix = "# checksum: ";

// The text with its checksum line added.
std::string SealReplay(std::string text);
// kNone: the text has no checksum line (a demo the player put there).
Seal CheckSeal(std::string_view text);

}  // namespace pravonel

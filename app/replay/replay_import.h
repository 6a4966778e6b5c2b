// `pravonel --import FILE|LINK`: a replay brought in from elsewhere (another
// machine, the browser) is played without a window to its end, its
// checkpoints checked as the frames run, and, when it is a game of this
// version (a demo that names no version is taken as one), kept as if it
// had just been played here: it joins the kept replays, and what playing it
// came to reaches the bests, and the record runs when it beats them.
// Nothing is taken from its header but an assisted game's slowest speed,
// which can only keep its times from the full-speed bests. A replay of
// another version, one that leaves its checkpoints or one longer than
// kMaxImportFrames is refused with one line, and nothing is kept.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace pravonel {

// An hour of play: a replay that lasts longer is refused rather than
// played for ever.
inline constexpr std::int64_t kMaxImportFrames = 225'000;

struct ImportSetup {
  std::string source;                      // a demo file or a replay link
  std::filesystem::path startupDirectory;  // where the game's data is; empty: the working directory
  std::filesystem::path progressFile;      // the player's; empty: none (the record runs go with it)
  std::filesystem::path keptDir;           // where the kept replays are; empty: none
};

// What a run brought in came to, for the one who asked.
struct ImportResult {
  int status = 0;       // kGameDone, kGameFailed (the kit), kGameBadFile (refused)
  int gamesKept = 0;    // the replays kept (each game of the run)
  bool newBest = false;  // a best was set
};

// Plays and keeps it; a line on stderr says why when the status is not 0.
ImportResult ImportReplay(const ImportSetup& setup);

}  // namespace pravonel

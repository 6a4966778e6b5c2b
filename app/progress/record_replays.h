// The record runs: the replay of the best clear and of each form's best
// practice, kept apart from the rotating kept replays in bests/ beside the
// progress file ($XDG_DATA_HOME/pravonel/bests/), each written whole as its
// best is set and named for what it holds (best_clear.dem,
// best_practice_2b.dem). The rotation only looks in the replays folder, so
// it never reaches them. The bests themselves stay in the progress: a
// record run missing or damaged changes none of them.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/progress/game_results.h"
#include "app/progress/progress.h"

namespace pravonel {

inline constexpr const char* kBestClearRun = "best_clear.dem";

// Where the record runs of a progress file are kept; empty for none.
std::filesystem::path RecordRunsDir(const std::filesystem::path& progressFile);
// "best_practice_2b.dem".
std::string BestPracticeRun(int form);

// The record runs a game's replay becomes, by the bests it set: the clear
// time's, or its practised form's.
std::vector<std::string> RecordRunsSetBy(const GameResult& game, const NewBests& news);
// The record runs the bests call for, in the order the replays screen
// lists them: the clear, then the forms in order.
std::vector<std::string> RecordRunsOf(const Progress& progress);

// Writes one atomically, over the one it replaces: "" or one line why.
std::string KeepRecordRun(const std::filesystem::path& dir, const std::string& name,
                          std::string_view text);
// One line naming each record run the bests call for that is missing or
// fails its checksum, or "" when all are there and whole.
std::string LookAtRecordRuns(const std::filesystem::path& dir, const Progress& progress);
// The record runs in `dir`, in the list's order: the clear, then the forms.
std::vector<std::filesystem::path> RecordRunFiles(const std::filesystem::path& dir);

}  // namespace pravonel

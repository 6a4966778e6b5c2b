// The player's progress through a whole run: its file read once, at the
// run's start, then kept in memory and written back after each game while
// the file is the game's to write. Every world of the run (the player's
// game, rebuilt after each replay watched from the list) counts into the
// same one, and a file that cannot be read or kept is named once a run.
#pragma once

#include <filesystem>
#include <string_view>

#include "app/progress/game_results.h"
#include "app/progress/progress.h"

namespace pravonel {

class PlayerProgress {
 public:
  // `file` empty: kept in memory alone (the tools, the tests).
  explicit PlayerProgress(std::filesystem::path file);

  Progress& Now() { return progress_; }
  const Progress& Now() const { return progress_; }
  // Whether it is the player's own, kept in a file.
  bool HasFile() const { return !file_.empty(); }
  // Writes the file when it is the game's to write.
  void Save();
  // Where its record runs are kept (record_replays.h); empty: none.
  const std::filesystem::path& RecordRuns() const { return runs_; }
  // A game was kept as a replay (`text`) and set the bests `news`: its
  // replay becomes the record run of each best it set.
  void KeepRecordRuns(const GameResult& game, const NewBests& news, std::string_view text);

 private:
  std::filesystem::path file_;
  std::filesystem::path runs_;
  Progress progress_;
  bool keep_ = true;   // the file is one the game may write
  bool told_ = false;  // a failed write has been named
  bool runsTold_ = false;  // a record run that could not be kept has been named
};

}  // namespace pravonel

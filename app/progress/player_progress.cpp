/*
 * Loads the progress at construction, then writes it and the record runs when asked. Both writes
 * are held back while keep_ is false.
 */
#include "app/progress/player_progress.h"

#include <utility>

#include "app/progress/record_replays.h"
#include "services/say.h"

namespace pravonel {

PlayerProgress::PlayerProgress(std::filesystem::path file)
    : file_(std::move(file)), runs_(RecordRunsDir(file_)) {
  if (file_.empty()) return;
  LoadedProgress loaded = LoadProgress(file_);
  progress_ = std::move(loaded.progress);
  keep_ = loaded.keep;
  // Said once, at the start: the bests stand without their runs.
  if (const std::string lost = LookAtRecordRuns(runs_, progress_); !lost.empty()) Say(lost);
}

void PlayerProgress::KeepRecordRuns(const GameResult& game, const NewBests& news,
                                    std::string_view text) {
  if (runs_.empty() || !keep_) return;
  for (const std::string& name : RecordRunsSetBy(game, news)) {
    const std::string problem = KeepRecordRun(runs_, name, text);
    // The flag is set only by a real failure, since an empty problem ends the test first. The
    // first failure is said, later ones pass quietly, and the loop still tries the remaining runs.
    if (problem.empty() || std::exchange(runsTold_, true)) continue;
    Say("cannot keep the record run: " + problem);
  }
}

void PlayerProgress::Save() {
  if (file_.empty() || !keep_) return;
  const std::string problem = SaveProgress(file_, progress_);
  if (problem.empty() || std::exchange(told_, true)) return;
  Say("cannot keep the progress: " + problem);
}

}  // namespace pravonel

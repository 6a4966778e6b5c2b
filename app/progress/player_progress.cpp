#include "app/progress/player_progress.h"

#include <utility>

#include "services/say.h"

namespace pravonel {

PlayerProgress::PlayerProgress(std::filesystem::path file) : file_(std::move(file)) {
  if (file_.empty()) return;
  LoadedProgress loaded = LoadProgress(file_);
  progress_ = std::move(loaded.progress);
  keep_ = loaded.keep;
}

void PlayerProgress::Save() {
  if (file_.empty() || !keep_) return;
  const std::string problem = SaveProgress(file_, progress_);
  if (problem.empty() || std::exchange(told_, true)) return;
  Say("cannot keep the progress: " + problem);
}

}  // namespace pravonel

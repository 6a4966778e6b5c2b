#include "app/progress/progress_keeper.h"

#include <cstdio>
#include <utility>

#include "scenes/title_record.h"

namespace pravonel {

ProgressKeeper::ProgressKeeper(std::filesystem::path file)
    : file_(std::move(file)), progress_(LoadProgress(file_)) {
  ShowOnTitle();
}

void ProgressKeeper::AfterFrame() {
  follower_.Observe();
  Take();
}

void ProgressKeeper::Finish() {
  follower_.EndNow();
  Take();
}

void ProgressKeeper::Take() {
  const std::optional<GameResult> ended = follower_.TakeEnded();
  if (!ended) return;
  news_ = Record(progress_, *ended);
  ShowOnTitle();
  const std::string problem = SaveProgress(file_, progress_);
  if (problem.empty() || told_) return;
  told_ = true;
  std::fprintf(stderr, "pravonel: cannot keep the progress: %s\n", problem.c_str());
}

void ProgressKeeper::ShowOnTitle() const {
  if (!progress_.bestClearFrames || !progress_.fewestHits) return ShowTitleRecord(std::nullopt);
  ShowTitleRecord(TitleRecord{*progress_.bestClearFrames, *progress_.fewestHits});
}

}  // namespace pravonel

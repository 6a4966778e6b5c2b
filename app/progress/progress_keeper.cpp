#include "app/progress/progress_keeper.h"

#include <utility>

#include "app/scene_manager.h"
#include "scenes/menus/results_page.h"
#include "scenes/scene.h"
#include "scenes/title_record.h"
#include "services/say.h"

namespace pravonel {

ProgressKeeper::ProgressKeeper(std::filesystem::path file, bool counts)
    : file_(std::move(file)), counts_(counts) {
  if (!file_.empty()) {
    LoadedProgress loaded = LoadProgress(file_);
    progress_ = std::move(loaded.progress);
    keep_ = loaded.keep;
  }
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
  news_ = {};
  if (counts_) news_ = Record(progress_, *ended);
  if (ended->cleared) OfferResults(*ended);
  ShowOnTitle();
  if (file_.empty() || !counts_ || !keep_) return;
  const std::string problem = SaveProgress(file_, progress_);
  if (problem.empty() || std::exchange(told_, true)) return;
  Say("cannot keep the progress: " + problem);
}

void ProgressKeeper::OfferResults(const GameResult& result) const {
  if (!SceneManager::Exists() || !SceneManager::Instance().scene) return;
  ResultsView view;
  view.practiceForm = result.practiceForm;
  view.frames = result.frames;
  view.hits = result.hits;
  view.formsDefeated = result.formsDefeated;
  view.formFrames = result.formFrames;
  view.bestFormFrames = progress_.bestFormFrames;
  view.newClearTime = news_.clearTime;
  view.newFewestHits = news_.fewestHits;
  view.newForms = news_.forms;
  SceneManager::Instance().scene->OfferResults(view);
}

void ProgressKeeper::ShowOnTitle() const {
  // Without a file of the player's (a replay, the tools) every form is
  // open, so that a recorded practice plays again whoever watches it.
  PracticeRecord practice;
  if (!file_.empty()) practice.furthestForm = progress_.furthestForm;
  practice.bestFormFrames = progress_.bestFormFrames;
  ShowPracticeRecord(practice);
  if (!progress_.bestClearFrames || !progress_.fewestHits) return ShowTitleRecord(std::nullopt);
  ShowTitleRecord(TitleRecord{*progress_.bestClearFrames, *progress_.fewestHits});
}

}  // namespace pravonel

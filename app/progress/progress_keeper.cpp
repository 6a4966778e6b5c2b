#include "app/progress/progress_keeper.h"

#include <utility>

#include "app/scene_manager.h"
#include "scenes/menus/results_page.h"
#include "scenes/scene.h"
#include "scenes/title_record.h"

namespace pravonel {

ProgressKeeper::ProgressKeeper(PlayerProgress& player, bool counts)
    : player_(&player), counts_(counts) {
  ShowOnTitle();
}

ProgressKeeper::ProgressKeeper(std::filesystem::path file, bool counts)
    : own_(std::make_unique<PlayerProgress>(std::move(file))), player_(own_.get()), counts_(counts) {
  ShowOnTitle();
}

void ProgressKeeper::Restore(const Saved& at) {
  if (own_) own_->Now() = at.progress;
  follower_ = at.follower;
  news_ = at.news;
  ShowOnTitle();
}

void ProgressKeeper::AfterFrame(int speed) {
  follower_.Observe(speed);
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
  if (counts_) news_ = Record(player_->Now(), *ended);
  if (ended->cleared) OfferResults(*ended);
  ShowOnTitle();
  if (counts_) player_->Save();
}

void ProgressKeeper::OfferResults(const GameResult& result) const {
  if (!SceneManager::Exists() || !SceneManager::Instance().scene) return;
  ResultsView view;
  view.practiceForm = result.practiceForm;
  view.frames = result.frames;
  view.hits = result.hits;
  view.formsDefeated = result.formsDefeated;
  view.formFrames = result.formFrames;
  // An assisted game stands beside the assisted bests.
  view.bestFormFrames = result.Assisted() ? player_->Now().assistedFormFrames : player_->Now().bestFormFrames;
  if (result.Assisted()) view.assistedSpeed = result.lowestSpeed;
  view.newClearTime = news_.clearTime;
  view.newFewestHits = news_.fewestHits;
  view.newForms = news_.forms;
  SceneManager::Instance().scene->OfferResults(view);
}

void ProgressKeeper::OpenForm(int form) {
  openForm_ = form;
  ShowOnTitle();
}

void ProgressKeeper::ShowOnTitle() const {
  // Without a file of the player's (a replay, the tools) every form is
  // open, so that a recorded practice plays again whoever watches it.
  const Progress& progress = player_->Now();
  PracticeRecord practice;
  if (player_->HasFile()) practice.furthestForm = progress.furthestForm;
  practice.opened = openForm_;
  practice.bestFormFrames = progress.bestFormFrames;
  ShowPracticeRecord(practice);
  if (progress.assistedClearFrames && progress.assistedFewestHits)
    ShowAssistedRecord(TitleRecord{*progress.assistedClearFrames, *progress.assistedFewestHits});
  else
    ShowAssistedRecord(std::nullopt);
  if (!progress.bestClearFrames || !progress.fewestHits) return ShowTitleRecord(std::nullopt);
  ShowTitleRecord(TitleRecord{*progress.bestClearFrames, *progress.fewestHits});
}

}  // namespace pravonel

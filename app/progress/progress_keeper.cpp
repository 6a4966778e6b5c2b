#include "app/progress/progress_keeper.h"

#include <utility>

#include "app/scene_manager.h"
#include "scenes/menus/results_page.h"
#include "scenes/scene.h"
#include "scenes/title_record.h"
#include "services/session.h"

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
  FollowSplits();  // before the game's end changes the bests it is raced against
  Take();
}

// At each form's defeat, its split: in a full game the time since the game
// began against the record's at the same defeat; in a practice the form's
// time against its best.
void ProgressKeeper::FollowSplits() {
  if (follower_.Started() != splitGame_) {
    splitGame_ = follower_.Started();
    splitsShown_ = 0;
    ShowSplit(std::nullopt);
  }
  const GameResult& game = follower_.Current();
  if (game.formsDefeated <= splitsShown_) return;
  splitsShown_ = game.formsDefeated;
  const Progress& progress = player_->Now();
  Split split;
  split.shownAt = Session::Instance().frameCount;
  const int defeated = game.practiceForm >= 0 ? game.practiceForm : game.formsDefeated - 1;
  const auto& formBest = progress.bestFormFrames[defeated];
  const auto& formTime = game.formFrames[defeated];
  split.newBest = !game.Assisted() && formTime && (!formBest || *formTime < *formBest);
  if (game.practiceForm >= 0) {
    split.form = game.practiceForm;
    split.frames = game.formFrames[split.form].value_or(0);
    const auto& best = progress.bestFormFrames[split.form];
    if (best) split.versusRecord = split.frames - *best;
    return ShowSplit(split);
  }
  split.form = game.formsDefeated - 1;  // the forms come in order
  std::int64_t record = 0;
  bool raced = true;
  for (int form = 0; form <= split.form; ++form) {
    split.frames += game.formFrames[form].value_or(0);
    raced = raced && progress.recordFormFrames[form].has_value();
    record += progress.recordFormFrames[form].value_or(0);
  }
  if (raced) split.versusRecord = split.frames - record;
  ShowSplit(split);
}

void ProgressKeeper::Finish() {
  follower_.EndNow();
  Take();
}

void ProgressKeeper::Take() {
  const std::optional<GameResult> ended = follower_.TakeEnded();
  if (!ended) return;
  news_ = {};
  const Progress before = player_->Now();  // the record this game raced
  if (counts_) news_ = Record(player_->Now(), *ended);
  if (ended->cleared) OfferResults(*ended, before);
  ShowOnTitle();
  if (counts_) player_->Save();
}

void ProgressKeeper::OfferResults(const GameResult& result, const Progress& before) const {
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
  if (result.practiceForm < 0) view.recordFormFrames = before.recordFormFrames;
  std::int64_t sum = 0;
  bool whole = true;
  for (const auto& best : view.bestFormFrames) {
    whole = whole && best.has_value();
    sum += best.value_or(0);
  }
  if (whole) view.sumOfBest = sum;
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

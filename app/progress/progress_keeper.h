// The player's progress through a run: loaded at the start, each game's
// result counted as it ends and the file written at once, the title shown
// the bests, a cleared game's results offered to the stage. Every run has
// one, so that the results come up in a replay as they did in the game;
// a watched replay's games count for nobody, and a run without a file
// (tools, tests) keeps its progress in memory.
#pragma once

#include <filesystem>
#include <memory>

#include "app/progress/game_results.h"
#include "app/progress/player_progress.h"
#include "app/progress/progress.h"
#include "services/assist_settings.h"

namespace pravonel {

class ProgressKeeper {
 public:
  // Counts into the run's progress; `counts` false: results are shown but
  // change no bests.
  ProgressKeeper(PlayerProgress& player, bool counts);
  // With a progress of its own, read from `file` (empty: in memory alone).
  ProgressKeeper(std::filesystem::path file, bool counts);
  // After each frame, played at `speed` percent of the game's pace.
  void AfterFrame(int speed = kFullSpeed);
  // The run ends: the game on screen ends with it.
  void Finish();
  const Progress& Kept() const { return player_->Now(); }
  // The bests the last ended game set anew.
  const NewBests& LastNews() const { return news_; }
  // The run's games as followed so far.
  const GameFollower& Games() const { return follower_; }
  // The practice screen opens the form whether reached or not (a link's
  // practice offered to the player); nothing of the progress changes.
  void OpenForm(int form);

  // What it has followed, as a value: a replay sought to another frame
  // puts its keeper back where it stood there. Its progress is counted in
  // only when the keeper has a progress of its own (a replay's).
  struct Saved {
    Progress progress;
    GameFollower follower;
    NewBests news;
  };
  Saved Save() const { return {player_->Now(), follower_, news_}; }
  void Restore(const Saved& at);

 private:
  void Take();
  void FollowSplits();
  void ShowOnTitle() const;

  void OfferResults(const GameResult& result, const Progress& before) const;

  std::unique_ptr<PlayerProgress> own_;  // with a file of its own
  PlayerProgress* player_;
  bool counts_;
  GameFollower follower_;
  NewBests news_;
  int openForm_ = -1;
  int splitGame_ = 0;    // the game whose splits are followed
  int splitsShown_ = 0;  // its defeats shown so far
};

}  // namespace pravonel

// The player's progress through a run: loaded at the start, each game's
// result counted as it ends and the file written at once, the title shown
// the bests. Not while a replay is watched: its games are not the
// watcher's.
#pragma once

#include <filesystem>

#include "app/progress/game_results.h"
#include "app/progress/progress.h"

namespace pravonel {

class ProgressKeeper {
 public:
  explicit ProgressKeeper(std::filesystem::path file);
  // After each frame.
  void AfterFrame();
  // The run ends: the game on screen ends with it.
  void Finish();
  const Progress& Kept() const { return progress_; }
  // The bests the last ended game set anew.
  const NewBests& LastNews() const { return news_; }

 private:
  void Take();
  void ShowOnTitle() const;

  std::filesystem::path file_;
  Progress progress_;
  GameFollower follower_;
  NewBests news_;
  bool told_ = false;  // a failed write has been named once
};

}  // namespace pravonel

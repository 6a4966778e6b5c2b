// The player's progress through a run: loaded at the start, each game's
// result counted as it ends and the file written at once, the title shown
// the bests, a cleared game's results offered to the stage. Every run has
// one, so that the results come up in a replay as they did in the game;
// a watched replay's games count for nobody, and a run without a file
// (tools, tests) keeps its progress in memory.
#pragma once

#include <filesystem>

#include "app/progress/game_results.h"
#include "app/progress/progress.h"

namespace pravonel {

class ProgressKeeper {
 public:
  // `file` empty: nothing is read or written. `counts` false: results are
  // shown but change no bests.
  ProgressKeeper(std::filesystem::path file, bool counts);
  // After each frame.
  void AfterFrame();
  // The run ends: the game on screen ends with it.
  void Finish();
  const Progress& Kept() const { return progress_; }
  // The bests the last ended game set anew.
  const NewBests& LastNews() const { return news_; }
  // The run's games as followed so far.
  const GameFollower& Games() const { return follower_; }

 private:
  void Take();
  void ShowOnTitle() const;

  void OfferResults(const GameResult& result) const;

  std::filesystem::path file_;
  bool counts_;
  Progress progress_;
  GameFollower follower_;
  NewBests news_;
  bool keep_ = true;   // the file is one the game may write
  bool told_ = false;  // a failed write has been named once
};

}  // namespace pravonel

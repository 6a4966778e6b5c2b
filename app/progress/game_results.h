// What a game came to, followed frame by frame from outside it: the time
// played, the hits taken, the forms defeated and the time each took; and
// what a result makes of the player's bests. Reads the game, never changes
// it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "app/progress/progress.h"
#include "characters/forms.h"
#include "services/assist_settings.h"

namespace pravonel {

struct GameResult {
  std::int64_t frames = 0;  // stage frames from the game's start to its end (pauses count)
  int hits = 0;
  int formsDefeated = 0;
  // Each defeated form's time, from its entry to its defeat, in frames.
  std::array<std::optional<std::int64_t>, kFormCount> formFrames{};
  int furthestForm = -1;  // the furthest form reached
  bool cleared = false;
  int practiceForm = -1;  // the form practised, -1: the full game
  // The slowest the game was played at; below full speed it is assisted.
  int lowestSpeed = kFullSpeed;
  bool Assisted() const { return lowestSpeed < kFullSpeed; }
  bool operator==(const GameResult&) const = default;
};

// The bests a result set anew.
struct NewBests {
  bool clearTime = false;
  bool fewestHits = false;
  std::array<bool, kFormCount> forms{};
  // A practice faster than every earlier practice of its form, at full
  // speed: its run becomes the form's kept record run.
  std::array<bool, kFormCount> practice{};
};

// Counts the game and keeps what it bettered. A practice counts only
// towards its form's best.
NewBests Record(Progress& progress, const GameResult& result);

// Follows the games of a run. A game starts when a stage is built (START
// GAME, RETRY GAME) and ends when it is cleared, left for another
// (RETRY GAME) or left with the program (EXIT GAME, a closed window).
class GameFollower {
 public:
  // After each frame's scene switch; the frame was played at `speed`
  // percent of the game's pace.
  void Observe(int speed = kFullSpeed);
  // The game on screen ends now, unless it has already ended.
  void EndNow();
  // A game that ended since the last call, once.
  std::optional<GameResult> TakeEnded();
  // The game followed now, or the last one as it ended.
  const GameResult& Current() const { return game_; }
  // Games started so far (stages built), and the last that ended, kept.
  int Started() const { return stagesBuilt_; }
  // A game is on and has not ended.
  bool Playing() const { return playing_; }
  const std::optional<GameResult>& LastEnded() const { return last_; }

 private:
  void Start(std::int64_t now);
  void End(std::int64_t now);

  int stagesBuilt_ = 0;
  bool playing_ = false;   // a game is followed and has not ended
  std::int64_t start_ = 0, formStart_ = 0, now_ = 0;
  int form_ = -1;
  GameResult game_;
  std::optional<GameResult> ended_;
  std::optional<GameResult> last_;
};

}  // namespace pravonel

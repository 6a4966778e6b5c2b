// Watching a replay like a film: played at a speed or paused, stepped a
// frame either way, sought anywhere on its timeline (each stage's start,
// each form's defeat and each hit marked on it), and taken over from any
// frame. The game's frames are never touched: every frame shown is run
// from the one before it with the replay's input, its checkpoints checked.
// A second world runs ahead through the whole replay, unseen, to find the
// marks and keep a moment (a copy of the world) every few seconds; a seek
// restores the nearest moment before it and runs the frames between
// unseen.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/run_world.h"

namespace pravonel {

class Watcher;

class Theatre {
 public:
  static constexpr std::int64_t kMomentEvery = 250;  // four seconds of frames
  static constexpr std::int64_t kJumpFrames = 312;   // five seconds
  // The world ahead runs this long a display frame at most, and no more
  // frames than this (where the clock does not move, the headless kit).
  static constexpr double kAheadBudgetMs = 3.0;
  static constexpr int kAheadMostFrames = 150;
  // A demo whose run line names no frames ends where its game ends after
  // its last input (a hand-made clear), or this long after that input.
  static constexpr std::int64_t kOpenEndFrames = 3750;
  static constexpr int kBarShowsMs = 2000;           // without input, the bar hides after this

  enum class MarkKind { kStage, kDefeat, kHit };
  struct Mark {
    std::int64_t frame;  // the frame it happened in
    MarkKind kind;
  };

  // Speeds, slowest first; the last is as fast as the machine goes.
  static constexpr int kSpeedCount = 7;
  static constexpr int kNormalSpeed = 2;  // 1×
  static constexpr int kFastest = kSpeedCount - 1;

  // Watches `watcher`'s replay in `shown`, which has run no frame yet.
  Theatre(RunWorld& shown, const Watcher& watcher);
  ~Theatre();
  Theatre(const Theatre&) = delete;
  Theatre& operator=(const Theatre&) = delete;

  // One displayed frame: the watcher's controls, the world ahead a little
  // further, then the frames the speed owes (the last one seen), or the
  // frame shown again. False once the shown world's loop has ended.
  bool Step(bool paced);
  // Drawn over every frame shown (the frame loop's overlay): the frame is
  // kept, then the controls drawn over it while they show.
  void DrawOver();
  // The watcher chose "Play from here": the frame taken over at, once.
  std::optional<std::int64_t> TakeOverAsked();

  // What the controls do, for the watcher's input and for tests.
  void Seek(std::int64_t frame);  // that frame shown next, whatever the speed
  void Pause(bool paused);
  void StepFrame(int direction);  // paused: the frame after or before
  void SetSpeed(int index);
  void Jump(int direction);       // five seconds on or back
  void JumpToMark(int direction);

  bool Paused() const { return paused_; }
  int Speed() const { return speed_; }
  std::int64_t Shown() const { return shownFrame_; }  // -1 before the first
  std::int64_t Length() const;
  const std::vector<Mark>& Marks() const { return marks_; }
  bool Analysed() const { return aheadDone_; }
  std::size_t Moments() const { return moments_.size(); }
  bool BarShown() const;
  // The times real time the fastest speed reached in the last display frame.
  int Reached() const { return reached_; }

 private:
  struct Bar;
  void RunAhead();
  void NoteMarks();
  void ReadControls();
  void Click(int x, int y);
  bool RunOwed(bool paced);
  bool RunUnseen();
  bool ShowFrame(std::int64_t frame, bool paced);
  void ShowBar();
  void ResumeMusic();

  bool EndReached(const RunWorld& world, const Watcher& watcher) const;

  RunWorld& shown_;
  const Watcher& watcher_;
  std::unique_ptr<Watcher> aheadWatcher_;
  std::unique_ptr<RunWorld> ahead_;
  SoundDirector::Following aheadSound_;
  bool aheadDone_ = false;
  std::vector<RunWorld::Moment> moments_;  // by frame
  std::vector<Mark> marks_;
  int lastStages_ = 0, lastForm_ = -1, lastHits_ = 0;  // the world ahead, as of its last frame
  std::int64_t aheadLength_ = 0;

  std::int64_t shownFrame_ = -1;
  bool paused_ = false;
  int speed_ = kNormalSpeed;
  double carry_ = 0.0;  // frames owed below one, at the slow speeds
  int reached_ = 1;
  std::optional<std::int64_t> seekTo_;  // asked, run at the next step
  bool dragging_ = false;
  int barUntilMs_ = 0;
  std::optional<std::int64_t> takeOver_;
};

}  // namespace pravonel

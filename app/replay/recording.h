// A game session's recording: the input of every frame (app/replay/input_recorder.h),
// each game that reached the stage kept as a replay when it ends, and the
// whole run written to a demo file when one was asked for.
#pragma once

#include <cstdint>
#include <filesystem>

#include "app/replay/input_recorder.h"

namespace pravonel {

class Recording {
 public:
  // `recordPath` empty: no demo of the run; `keptDir` empty: no kept replays.
  Recording(std::uint32_t seed, std::filesystem::path recordPath, std::filesystem::path keptDir)
      : seed_(seed), recordPath_(std::move(recordPath)), keptDir_(std::move(keptDir)) {}

  // After frame `frame` ran.
  void AfterFrame(std::int64_t frame);
  // After the last frame: the game on screen is kept and the demo of the
  // run written. False when that demo could not be written (a line on
  // stderr says why); a replay that cannot be kept only warns.
  bool End();

 private:
  void Keep(const char* outcome);

  std::uint32_t seed_;
  std::filesystem::path recordPath_;
  std::filesystem::path keptDir_;
  InputRecorder recorder_;
  std::int64_t frames_ = 0;  // frames run so far
  int stagesSeen_ = 0;       // stage scenes built so far
  int practiceForm_ = -1;    // the game's form when it is a practice
  bool inGame_ = false;
  bool cleared_ = false;
  int hits_ = 0;
};

}  // namespace pravonel

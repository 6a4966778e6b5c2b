// A game session's recording: the input of every frame (app/replay/input_recorder.h),
// each game that reached the stage kept as a replay when it ends, and the
// whole run written to a demo file when one was asked for.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/progress/game_results.h"
#include "app/replay/input_recorder.h"
#include "app/replay/window_replay.h"

namespace pravonel {

class Recording {
 public:
  // `recordPath` empty: no demo of the run; `keptDir` empty: no kept replays.
  Recording(std::uint32_t seed, std::filesystem::path recordPath, std::filesystem::path keptDir)
      : seed_(seed), recordPath_(std::move(recordPath)), keptDir_(std::move(keptDir)) {}

  // Told of each game kept, with its file's name and text; with a hook and
  // no folder, the games are handed to the hook alone.
  using KeptHook =
      std::function<void(const GameResult& game, const std::string& name, const std::string& text)>;
  void OnKept(KeptHook hook) { onKept_ = std::move(hook); }
  // The recording of a replay taken over at `frame` by the player, in the
  // replay's world: the replay's input before that frame is the game's,
  // `held` the input held there, and the game in progress is kept as it
  // ends, its header naming the frame taken over (never a run's demo).
  static std::unique_ptr<Recording> TakingOver(std::uint32_t seed, std::filesystem::path keptDir,
                                               const std::vector<demo::Event>& events,
                                               const WindowReplayInput& held, std::int64_t frame,
                                               const GameFollower& games);

  // After frame `frame` ran: its input.
  void AfterFrame(std::int64_t frame);
  // After the frame's games were followed: a game left for the title or for
  // a new one (RETRY GAME, a practice tried again) is kept as a replay.
  void AfterGames(const GameFollower& games);
  // After the last frame, the run's games followed to their end: the last
  // game is kept and the demo of the run written. False when that demo
  // could not be written (a line on stderr says why); a replay that cannot
  // be kept only warns.
  bool End(const GameFollower& games);

 private:
  void Keep(const GameResult& game, const char* outcome);
  void KeepLast(const GameFollower& games, const char* unfinished);

  std::uint32_t seed_;
  std::filesystem::path recordPath_;
  std::filesystem::path keptDir_;
  KeptHook onKept_;
  InputRecorder recorder_;
  std::int64_t frames_ = 0;  // frames run so far
  int gamesSeen_ = 0;        // games started so far
  int gamesKept_ = 0;        // games kept so far
  std::int64_t takenOverAt_ = -1;  // the frame a replay was taken over at, -1: none
};

}  // namespace pravonel

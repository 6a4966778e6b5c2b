// A world as the run holds it: the world itself, the frame loop that steps
// it, the progress keeper that follows its games and, in the player's
// world, the recording that keeps them; in a replay's, the watcher that
// feeds it. The run makes one at its start and another each time it turns
// from the player's game to a replay or back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/loop/frame_loop.h"
#include "app/progress/game_results.h"
#include "app/replay/window_replay.h"

namespace pravonel {

class PlayerProgress;
class ProgressKeeper;
class Recording;
class Watcher;
class World;

class RunWorld {
 public:
  struct Setup {
    std::uint32_t seed = 1;
    Watcher* watcher = nullptr;          // a replay's world; nullptr: the player's
    std::filesystem::path recordPath;    // the run's demo, empty: none
    std::filesystem::path keptDir;       // where its games are kept, empty: nowhere
    PlayerProgress* progress = nullptr;  // the player's, which its games count into
    FrameHooks hooks;                    // the caller's own
    int openForm = -1;                   // a form the practice screen opens all the same
    // A replay's games count as the player's own (a replay brought in),
    // and each one kept goes to `onKept` with the bests it set.
    bool countsReplay = false;
    std::function<void(const GameResult&, const NewBests&, const std::string& name,
                       const std::string& text)>
        onKept;
  };

  // Builds the world (current from here) and what goes with it.
  explicit RunWorld(const Setup& setup);
  // Closes it if it is not closed yet, and throws the world away.
  ~RunWorld();
  RunWorld(const RunWorld&) = delete;
  RunWorld& operator=(const RunWorld&) = delete;

  // The practice screen opens the form whether reached or not.
  void OpenForm(int form);
  // The next frame; false once the loop has ended.
  bool Step(bool paced) { return loop_->Step(paced); }
  void SetFrameMs(int frameMs) { loop_->SetFrameMs(frameMs); }
  // After each frame that ran, played at `speed` percent: its games
  // followed, and kept as they end.
  void AfterFrame(int speed);
  // The world ends with its games: each counted and kept. False when the
  // run's demo could not be written.
  bool Close();

 private:
  FrameHooks Hooks(FrameHooks caller);
  void FollowKept(const Setup& setup);

  std::unique_ptr<World> world_;
  Watcher* watcher_;
  WindowReplayInput input_;  // where a replay's events go
  std::unique_ptr<Recording> recording_;
  std::unique_ptr<ProgressKeeper> progress_;
  std::unique_ptr<FrameLoop> loop_;
  bool closed_ = false;
};

}  // namespace pravonel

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
#include "app/progress/progress_keeper.h"
#include "app/replay/watcher.h"
#include "app/replay/window_replay.h"
#include "app/sound/sound_director.h"
#include "app/world.h"

namespace pravonel {

class PlayerProgress;
class Recording;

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
  // The next frame unseen and unheard (a replay sought to another frame).
  bool StepUnseen() { return loop_->StepUnseen(); }
  // The last frame seen shown again, paced as a frame, with what is drawn
  // over it; false once the window is closed.
  bool ShowAgain(bool paced) { return loop_->ShowAgain(paced); }
  // How its seen frames are heard from now on.
  void SetHearing(SoundDirector::Hearing hearing) { loop_->SetHearing(hearing); }
  // The number of the frame to run next.
  std::int64_t Frame() const { return loop_->Frame(); }
  bool Ended() const { return loop_->Ended(); }

  // A replay's world at a frame, and what follows it there, as a value.
  struct Moment {
    std::int64_t frame = 0;  // the next frame to run
    std::unique_ptr<World> world;
    WindowReplayInput input;
    Watcher::Position watcher;
    ProgressKeeper::Saved keeper;
    SoundDirector::Following sound;
  };
  // A copy of it now (it need not be current).
  Moment Take() const;
  // It becomes a copy of `at`, current, its input and its sound as they
  // were there (a replay sought to another frame).
  void Restore(const Moment& at);
  // Its world current again, the kit's replayed input its own.
  void Enter();
  World& Held() { return *world_; }

  // A replay's world, taken over by the player from the next frame: its
  // watcher lets go, the devices are the input again, and `recording`
  // keeps its game.
  void TakeOver(std::unique_ptr<Recording> recording);
  // The replay's input held now, and its games as followed so far.
  const WindowReplayInput& Input() const { return input_; }
  const GameFollower& Games() const { return progress_->Games(); }
  void SetFrameMs(int frameMs) { loop_->SetFrameMs(frameMs); }
  // After each frame that ran, played at `speed` percent: its games
  // followed, and kept as they end.
  void AfterFrame(int speed = kFullSpeed);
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

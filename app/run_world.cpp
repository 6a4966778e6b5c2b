#include "app/run_world.h"

#include <utility>

#include "app/progress/player_progress.h"
#include "app/progress/progress_keeper.h"
#include "app/replay/recording.h"
#include "app/replay/watcher.h"
#include "app/world.h"
#include "platform/kit.h"

namespace pravonel {
namespace {

// What a fresh run's replayed input starts from: nothing held, the pointer
// in the corner (the window's kit starts it so; the scripted one keeps what
// it was last given).
void ReplayedInputAtRest() {
  for (int code = 0; code < KIT_KEY_COUNT; ++code) KitReplayKey(code, 0);
  KitReplayPointer(0, 0);
  KitReplayButton(KIT_MOUSE_LEFT | KIT_MOUSE_RIGHT | KIT_MOUSE_MIDDLE, 0);
  KitWheelDelta(1);
}

}  // namespace

RunWorld::RunWorld(const Setup& setup) : world_(BuildWorld(setup.seed)), watcher_(setup.watcher) {
  KitReplayInput(watcher_ ? 1 : 0);
  if (watcher_) ReplayedInputAtRest();
  if (!setup.keptDir.empty() || !setup.recordPath.empty() || setup.onKept)
    recording_ = std::make_unique<Recording>(setup.seed, setup.recordPath, setup.keptDir);
  // A watched replay's games are the recorded player's: they count for nobody.
  const bool counts = !watcher_ || setup.countsReplay;
  progress_ = setup.progress && counts
                  ? std::make_unique<ProgressKeeper>(*setup.progress, true)
                  : std::make_unique<ProgressKeeper>(std::filesystem::path(), counts);
  FollowKept(setup);
  if (setup.openForm >= 0) progress_->OpenForm(setup.openForm);
  loop_ = std::make_unique<FrameLoop>(Hooks(setup.hooks));
}

// Each game kept, with the bests it set: its replay becomes the record run
// of each (the player's), or goes where the caller says.
void RunWorld::FollowKept(const Setup& setup) {
  const bool keepsRuns = setup.progress && !watcher_ && !setup.progress->RecordRuns().empty();
  if (!recording_ || !(setup.onKept || keepsRuns)) return;
  recording_->OnKept([this, player = setup.progress, hook = setup.onKept](
                         const GameResult& game, const std::string& name, const std::string& text) {
    if (hook) return hook(game, progress_->LastNews(), name, text);
    player->KeepRecordRuns(game, progress_->LastNews(), text);
  });
}

void RunWorld::OpenForm(int form) { progress_->OpenForm(form); }

RunWorld::~RunWorld() { Close(); }

// The caller's hooks, with the replay's input before each frame and the
// recording's after it.
FrameHooks RunWorld::Hooks(FrameHooks caller) {
  FrameHooks hooks;
  hooks.beforeFrame = [this, before = std::move(caller.beforeFrame)](std::int64_t frame) {
    if (watcher_ && !watcher_->BeforeFrame(frame, input_)) return false;
    return !before || before(frame);
  };
  hooks.afterFrame = [this, after = std::move(caller.afterFrame)](std::int64_t frame) {
    if (recording_) recording_->AfterFrame(frame);
    if (after) after(frame);
  };
  hooks.overlay = std::move(caller.overlay);
  return hooks;
}

RunWorld::Moment RunWorld::Take() const {
  Moment now;
  now.frame = loop_->Frame();
  now.world = world_->Copy();
  now.input = input_;
  if (watcher_) now.watcher = watcher_->Save();
  now.keeper = progress_->Save();
  now.sound = SoundDirector::Instance().Followed();
  return now;
}

void RunWorld::Restore(const Moment& at) {
  world_ = at.world->Copy();  // the world replaced goes, and none is current
  input_ = at.input;
  Enter();
  if (watcher_) watcher_->Restore(at.watcher);
  progress_->Restore(at.keeper);
  loop_->SetFrame(at.frame);
  SoundDirector::Instance().Resume(at.sound);
}

void RunWorld::Enter() {
  world_->Enter();
  if (watcher_) input_.Reassert();
}

void RunWorld::TakeOver(std::unique_ptr<Recording> recording) {
  watcher_ = nullptr;
  recording_ = std::move(recording);
  KitReplayInput(0);
}

void RunWorld::AfterFrame(int speed) {
  progress_->AfterFrame(speed);
  if (recording_) recording_->AfterGames(progress_->Games());
}

bool RunWorld::Close() {
  if (std::exchange(closed_, true)) return true;
  progress_->Finish();
  const bool written = !recording_ || recording_->End(progress_->Games());
  recording_.reset();
  progress_.reset();
  loop_.reset();
  return written;
}

}  // namespace pravonel

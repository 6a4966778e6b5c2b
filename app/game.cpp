#include "app/game.h"

#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "app/replay/kept_replays.h"
#include "app/replay/recording.h"
#include "app/replay/replay_check.h"
#include "app/replay/replay_shelf.h"
#include "app/progress/progress_keeper.h"
#include "app/scene_manager.h"
#include "app/settings/player_options.h"
#include "app/sound/sound_director.h"
#include "app/startup.h"
#include "app/world.h"
#include "app/replay/window_replay.h"
#include "platform/kit.h"
#include "scenes/menus/replays_model.h"
#include "scenes/opening_scene.h"
#include "scenes/title_record.h"
#include "services/atomic_file.h"
#include "services/file_kind.h"
#include "services/session.h"
#include "services/say.h"

namespace pravonel {
namespace {

// ASCII: a title beyond it sends X11 through its locale conversion, which
// keeps an allocation it never frees.
constexpr const char* kReplayTitle = "Pravonel - replay";
constexpr const char* kLastReplay = "last";

std::filesystem::path StartDirectory(const GameOptions& options) {
  if (!options.startupDirectory.empty()) return options.startupDirectory;
  std::error_code error;
  std::filesystem::path here = std::filesystem::current_path(error);
  if (error) return ".";
  // A folder deeper than the system's path limit cannot be reached by its
  // full path, but the working directory is never changed: "." reaches it.
  const bool named = std::filesystem::exists(here, error);
  return !named && error == std::errc::filename_too_long ? std::filesystem::path(".") : here;
}

void ConfigureWindow(const GameOptions& options) {
  KitSetWindowMode(options.fullscreen.value_or(false) ? KIT_FULLSCREEN : KIT_WINDOWED);
  if (options.scale > 0) {
    KitSetWindowPlacement(kKitCentred, kKitCentred, kScreenWidth * options.scale,
                          kScreenHeight * options.scale);
  } else if (options.window) {
    const WindowPlacement& w = *options.window;
    KitSetWindowPlacement(w.x, w.y, w.width, w.height);
  }
}

void Complain(const std::string& line) { Say(line); }

// The demo --replay names: a path, or "last" for the newest kept replay.
std::optional<ReplayDemo> LoadReplay(const std::string& source) {
  std::string path = source;
  if (source == kLastReplay) {
    const std::filesystem::path dir = KeptReplaysDir();
    std::string unreadable;
    path = dir.empty() ? std::string() : NewestKeptReplay(dir, &unreadable).string();
    if (!unreadable.empty()) {
      // "No kept replay" would hide the folder's own fault.
      Complain(unreadable);
      return std::nullopt;
    }
    if (path.empty()) {
      Complain("no kept replay to watch" + (dir.empty() ? std::string() : " in " + dir.string()));
      return std::nullopt;
    }
  }
  std::string problem;
  std::optional<ReplayDemo> demo = LoadReplayDemo(path, problem);
  if (!demo) Complain(problem);
  return demo;
}

// A demo recorded over the one being watched would be destroyed as it plays.
bool RecordsOverReplay(const std::filesystem::path& record, const std::string& replay) {
  if (!IsSameFile(record, replay)) return false;
  Complain(record.string() + ": the recorded demo would overwrite the replay it is made from");
  return true;
}

// Told before the game rather than after it: a demo that cannot be written
// would lose the whole game played for it.
bool CanRecordTo(const std::filesystem::path& path) {
  AtomicFile probe;  // abandoned: it leaves nothing behind
  if (probe.Open(path)) return true;
  Complain("cannot write the demo: " + probe.Error());
  return false;
}

}  // namespace

// A replay in the window: its input before each frame, its checkpoints
// checked, and the end of the recorded game.
struct Watching {
  std::string path;  // the demo as found ("last" resolved), named in messages
  std::unique_ptr<DemoPlayer> player;
  WindowReplayInput input;
  std::unique_ptr<ReplayCheck> check;
  std::int64_t frames = -1;  // from the run line; -1: until the game ends itself
  std::uint32_t seed = 1;
  bool stopsOnEscape = false;  // chosen in the game: Escape goes back to the list
  bool desynchronised = false;
  bool finished = false;  // the replay ended itself, or was stopped (not the window)

  bool BeforeFrame(std::int64_t frame) {
    if (!check->Matches(frame)) {
      Complain(path + ": " + check->Problem());
      // The title stays ASCII: the file's name may not be.
      KitSetWindowTitle(("Pravonel - " + check->Problem()).c_str());
      desynchronised = true;
      return Finish();
    }
    if (stopsOnEscape && KitReplayStopAsked()) return Finish();
    if (frames >= 0 && frame >= frames) return Finish();
    player->Feed(frame, input);
    return input.Closed() ? Finish() : true;
  }

  bool Finish() {
    finished = true;
    return false;
  }
};

namespace {

// The hooks of a run: the caller's own, a replay's and a recording's.
FrameHooks RunHooks(const GameOptions& options, Watching* watching, Recording* recording) {
  FrameHooks hooks;
  hooks.beforeFrame = [&options, watching](std::int64_t frame) {
    if (watching && !watching->BeforeFrame(frame)) return false;
    return !options.hooks.beforeFrame || options.hooks.beforeFrame(frame);
  };
  hooks.afterFrame = [&options, recording](std::int64_t frame) {
    if (recording) recording->AfterFrame(frame);
    if (options.hooks.afterFrame) options.hooks.afterFrame(frame);
  };
  return hooks;
}

// A demo read, ready to be watched; nullptr when its run line is at fault
// (`problem` then says why).
std::unique_ptr<Watching> WatchingOf(ReplayDemo replay, std::string& problem) {
  auto watching = std::make_unique<Watching>();
  if (problem = ReadRunLine(replay.runLine, watching->seed, watching->frames); !problem.empty()) {
    problem = replay.path + ": " + problem;
    return nullptr;
  }
  const std::string warning = VersionWarning(replay);
  if (!warning.empty()) Complain(warning);
  watching->path = replay.path;
  watching->check = std::make_unique<ReplayCheck>(replay.events, warning.empty(), replay.digestKind);
  watching->player = std::make_unique<DemoPlayer>(std::move(replay.events));
  return watching;
}

// The demo --replay names, ready to be watched; nullptr when it cannot be
// read (a line on stderr says why).
std::unique_ptr<Watching> PrepareWatching(const std::string& source) {
  std::optional<ReplayDemo> replay = LoadReplay(source);
  if (!replay) return nullptr;
  std::string problem;
  std::unique_ptr<Watching> watching = WatchingOf(std::move(*replay), problem);
  if (!watching) Complain(problem);
  return watching;
}

// The sound as remembered, muted when asked; a replay's keys are the
// recorded game's, so the M key of a watched game mutes nothing.
void OpenSound(const GameOptions& options, bool watching) {
  SoundSettings sound = options.sound;
  if (options.mute) sound.mute = true;
  SoundDirector::Instance().Open(sound, !watching);
}

// What a fresh run's replayed input starts from: nothing held, the pointer
// in the corner (the window's kit starts it so; the scripted one keeps what
// it was last given).
void ReplayedInputAtRest() {
  for (int code = 0; code < KIT_KEY_COUNT; ++code) KitReplayKey(code, 0);
  KitReplayPointer(0, 0);
  KitReplayButton(KIT_MOUSE_LEFT | KIT_MOUSE_RIGHT | KIT_MOUSE_MIDDLE, 0);
  KitWheelDelta(1);
}

// A seed for the player's next world: the clock's, stirred with a number
// of the world before, so two returns in one second still differ.
std::uint32_t NextSeed() {
  return static_cast<std::uint32_t>(std::time(nullptr)) * 2654435761u ^
         static_cast<std::uint32_t>(KitRandom(0x7FFFFFFF));
}

}  // namespace

GameRun::GameRun(GameOptions options) : options_(std::move(options)) {}

GameRun::~GameRun() {
  if (state_ == State::kRunning) Finish();
}

bool GameRun::Start() {
  if (!options_.replaySource.empty()) {
    watching_ = PrepareWatching(options_.replaySource);
    if (!watching_) return Refuse(kGameBadFile);
    if (RecordsOverReplay(options_.recordPath, watching_->path)) return Refuse(kGameBadFile);
  }
  if (!options_.recordPath.empty() && !CanRecordTo(options_.recordPath)) return Refuse(kGameBadFile);
  if (!StartKit()) return false;
  // A recording names the seed and a replay brings its own; either way the
  // numbers start afresh from it.
  const std::uint32_t seed = watching_ ? watching_->seed : KitStartSeed();
  OpenSound(options_, watching_ != nullptr);
  recordPath_ = options_.recordPath;
  // The games a person plays are kept (a replay being watched is not played).
  keptDir_ = options_.keptReplays.value_or(KitHasPlayer() ? KeptReplaysDir() : std::filesystem::path());
  if (!watching_ && !keptDir_.empty()) shelf_ = std::make_unique<ReplayShelf>(keptDir_);
  // A watched replay's options screen is the recorded player's: not kept.
  playerOptions_ = std::make_unique<PlayerOptions>(
      options_.controls, watching_ ? nullptr : options_.keepOptions);
  OpenWorld(seed);
  state_ = State::kRunning;
  return true;
}

bool GameRun::StartKit() {
  ConfigureWindow(options_);
  if (options_.language) texts::UseLanguage(*options_.language);
  std::string shortage;
  const int started =
      StartServices(StartDirectory(options_), watching_ ? kReplayTitle : kGameTitle, &shortage);
  if (started == -1) {
    // Without the kit nothing can run: say why and stop instead of going on.
    Complain(KitInitError());
    return Refuse(kGameFailed);
  }
  if (started == kStartShortOfResources) {
    // Out of descriptors the game would open a black window with no text
    // and say nothing: it says so and stops.
    Complain("not enough system resources to start: " + shortage);
    EndServices();
    return Refuse(kGameFailed);
  }
  return true;
}

// The world of a game from its first frame: the player's, or a replay's.
void GameRun::OpenWorld(std::uint32_t seed) {
  world_ = BuildWorld(seed);
  KitReplayInput(watching_ ? 1 : 0);
  if (watching_) ReplayedInputAtRest();
  // The run's demo holds the first world only: a second would write over it.
  const std::filesystem::path kept = watching_ ? std::filesystem::path() : keptDir_;
  if (!kept.empty() || !recordPath_.empty())
    recording_ = std::make_unique<Recording>(seed, std::exchange(recordPath_, {}), kept);
  SoundDirector::Instance().Follow(!watching_);
  PlayerOptions* options = playerOptions_.get();
  if (fromShelf_) {
    watchOptions_ = std::make_unique<PlayerOptions>(playerValues_.controls, nullptr);
    options = watchOptions_.get();
  }
  options->Apply();  // the pads' state is the world's: made anew with it
  InstallOptions(options);
  InstallReplays(watching_ ? nullptr : shelf_.get());
  // A watched replay's games are the recorded player's: they count for nobody.
  progress_ = std::make_unique<ProgressKeeper>(
      watching_ ? std::filesystem::path() : options_.progressFile, !watching_);
  loop_ = std::make_unique<FrameLoop>(RunHooks(options_, watching_.get(), recording_.get()));
}

// The world ends with its games: each counted and kept.
void GameRun::CloseWorld() {
  if (progress_) progress_->Finish();
  if (recording_ && progress_ && !recording_->End(progress_->Games())) recordFailed_ = true;
  recording_.reset();
  progress_.reset();
  loop_.reset();
  InstallOptions(nullptr);
  InstallReplays(nullptr);
  watchOptions_.reset();
}

bool GameRun::Refuse(int status) {
  status_ = status;
  state_ = State::kFinished;
  return false;
}

bool GameRun::Step(bool paced) {
  if (state_ != State::kRunning) return false;
  if (!loop_->Step(paced)) return AfterLoopEnded();
  AfterFrame();
  return true;
}

void GameRun::AfterFrame() {
  progress_->AfterFrame();
  if (recording_) recording_->AfterGames(progress_->Games());
  if (pending_) return BeginWatching(std::move(pending_));
  if (shelf_ && !watching_)
    if (const std::optional<std::filesystem::path> chosen = shelf_->TakeChosen())
      WatchFromShelf(*chosen);
}

// A replay chosen on the REPLAYS screen goes back to it when it ends, is
// stopped, or its recorded player left; a closed window ends the run.
bool GameRun::AfterLoopEnded() {
  if (!watching_ || !fromShelf_) return false;
  const bool recordedQuit = Session::Exists() && Session::Instance().quitRequested;
  if (!watching_->finished && !recordedQuit) return false;
  ReturnToShelf();
  return true;
}

// Everything of the world goes; the run's services, the pictures among
// them, stay.
void GameRun::ClearWorld() { world_.reset(); }

namespace {

// A demo ready to be watched from the game; nullptr and the one line a bad
// demo gets anywhere when it cannot be.
std::unique_ptr<Watching> WatchingOfFile(const std::filesystem::path& path, std::string& problem) {
  std::optional<ReplayDemo> replay = LoadReplayDemo(path.string(), problem);
  return replay ? WatchingOf(std::move(*replay), problem) : nullptr;
}

}  // namespace

void GameRun::WatchFromShelf(const std::filesystem::path& path) {
  std::string problem;
  std::unique_ptr<Watching> watching = WatchingOfFile(path, problem);
  if (!watching) {
    // The list stays, with the line.
    Complain(problem);
    shelf_->SetNotice(problem);
    return;
  }
  shelf_->SetNotice({});
  BeginWatching(std::move(watching));
}

std::string GameRun::WatchFile(const std::filesystem::path& path) {
  if (state_ != State::kRunning || (watching_ && !fromShelf_)) return "the game is not ready to watch a replay";
  std::string problem;
  pending_ = WatchingOfFile(path, problem);
  if (!pending_) Complain(problem);
  return problem;
}

// From the player's world, or from another replay chosen in the game.
void GameRun::BeginWatching(std::unique_ptr<Watching> watching) {
  if (!watching_) playerValues_ = playerOptions_->Current();
  CloseWorld();
  ClearWorld();
  watching_ = std::move(watching);
  watching_->stopsOnEscape = true;
  fromShelf_ = true;
  KitSetWindowTitle(kReplayTitle);
  OpenWorld(watching_->seed);
}

void GameRun::ReturnToShelf() {
  const std::string notice =
      watching_->desynchronised ? watching_->path + ": " + watching_->check->Problem() : std::string();
  const std::uint32_t seed = NextSeed();
  CloseWorld();
  ClearWorld();
  watching_.reset();
  fromShelf_ = false;
  KitSetWindowTitle(kGameTitle);
  // What the replay's own options screen changed was the recorded player's.
  playerOptions_->Change(playerValues_);
  OpenWorld(seed);
  if (!shelf_) return;
  shelf_->SetNotice(notice);
  if (auto* title = dynamic_cast<OpeningSceneClass*>(SceneManager::Instance().scene.get()))
    title->OpenReplays();
}

int GameRun::Finish() {
  if (state_ != State::kRunning) return status_;
  state_ = State::kFinished;
  CloseWorld();
  status_ = recordFailed_ ? kGameFailed : kGameDone;
  // A replay named on the command line holds its last frame and tells how
  // it went in the exit status.
  if (watching_ && !fromShelf_) {
    if (KitHasPlayer()) HoldLastFrame();
    if (watching_->desynchronised) status_ = kGameDesynchronised;
  }
  KitReplayInput(0);
  KeepPlayerOptions();
  if (options_.beforeShutDown) options_.beforeShutDown();
  ClearWorld();
  EndServices();
  playerOptions_.reset();
  shelf_.reset();
  return status_;
}

// The player's options as the run ends: a replay watched from the list is
// left first, so what its recorded player changed goes with it.
void GameRun::KeepPlayerOptions() {
  if (!options_.keepOptions || (watching_ && !fromShelf_)) return;
  if (watching_) playerOptions_->Change(playerValues_);
  options_.keepOptions(playerOptions_->Current());
}

int GameMain(const GameOptions& options) {
  GameRun run(options);
  if (!run.Start()) return run.Finish();
  while (run.Step(true)) {
  }
  return run.Finish();
}

}  // namespace pravonel

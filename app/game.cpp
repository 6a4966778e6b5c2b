#include "app/game.h"

#include "app/progress/progress_keeper.h"
#include "app/settings/player_options.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "app/replay/kept_replays.h"
#include "app/replay/recording.h"
#include "app/replay/replay_check.h"
#include "app/scene_manager.h"
#include "app/settings/player_options.h"
#include "app/sound/sound_director.h"
#include "app/startup.h"
#include "app/replay/window_replay.h"
#include "platform/kit.h"
#include "scenes/title_record.h"
#include "services/atomic_file.h"
#include "services/file_kind.h"
#include "services/singletons.h"

namespace pravonel {
namespace {

constexpr const char* kTitle = "Pravonel";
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

void Complain(const std::string& line) { std::fprintf(stderr, "pravonel: %s\n", line.c_str()); }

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
  bool desynchronised = false;

  bool BeforeFrame(std::int64_t frame) {
    if (!check->Matches(frame)) {
      Complain(path + ": " + check->Problem());
      // The title stays ASCII: the file's name may not be.
      KitSetWindowTitle(("Pravonel - " + check->Problem()).c_str());
      desynchronised = true;
      return false;
    }
    if (frames >= 0 && frame >= frames) return false;
    player->Feed(frame, input);
    return !input.Closed();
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

// The demo --replay names, ready to be watched, and its seed; nullptr when
// it cannot be read (a line on stderr says why).
std::unique_ptr<Watching> PrepareWatching(const std::string& source, std::uint32_t& seed) {
  std::optional<ReplayDemo> replay = LoadReplay(source);
  if (!replay) return nullptr;
  auto watching = std::make_unique<Watching>();
  if (const std::string problem = ReadRunLine(replay->runLine, seed, watching->frames);
      !problem.empty()) {
    Complain(replay->path + ": " + problem);
    return nullptr;
  }
  const std::string warning = VersionWarning(*replay);
  if (!warning.empty()) Complain(warning);
  watching->path = replay->path;
  watching->check = std::make_unique<ReplayCheck>(replay->events, warning.empty());
  watching->player = std::make_unique<DemoPlayer>(std::move(replay->events));
  return watching;
}

// What is recorded: the run for --record, and the games a person plays (a
// replay being watched is not played); nullptr when nothing is.
std::unique_ptr<Recording> PrepareRecording(const GameOptions& options, bool watching,
                                            std::uint32_t seed) {
  const std::filesystem::path keptDir =
      KitHasPlayer() && !watching ? KeptReplaysDir() : std::filesystem::path();
  if (keptDir.empty() && options.recordPath.empty()) return nullptr;
  return std::make_unique<Recording>(seed, options.recordPath, keptDir);
}

// The sound as remembered, muted when asked; a replay's keys are the
// recorded game's, so the M key of a watched game mutes nothing.
void OpenSound(const GameOptions& options, bool watching) {
  SoundSettings sound = options.sound;
  if (options.mute) sound.mute = true;
  SoundDirector::Instance().Open(sound, !watching);
}

// After the last frame: the recording written, a watched replay's last
// frame held; the exit status.
int FinishRun(Recording* recording, const Watching* watching) {
  int status = kGameDone;
  if (recording && !recording->End()) status = kGameFailed;
  if (watching) {
    if (KitHasPlayer()) HoldLastFrame();
    if (watching->desynchronised) status = kGameDesynchronised;
  }
  return status;
}

}  // namespace

GameRun::GameRun(GameOptions options) : options_(std::move(options)) {}

GameRun::~GameRun() {
  if (state_ == State::kRunning) Finish();
}

bool GameRun::Start() {
  std::uint32_t seed = 1;
  if (!options_.replaySource.empty()) {
    watching_ = PrepareWatching(options_.replaySource, seed);
    if (!watching_) return Refuse(kGameBadFile);
    if (RecordsOverReplay(options_.recordPath, watching_->path)) return Refuse(kGameBadFile);
  }
  if (!options_.recordPath.empty() && !CanRecordTo(options_.recordPath)) return Refuse(kGameBadFile);
  ConfigureWindow(options_);
  if (options_.language) texts::UseLanguage(*options_.language);
  KitSetScreenMode(kScreenWidth, kScreenHeight);
  KitSetLogFile(KIT_NO_LOG_FILE);
  KitSetWindowTitle(watching_ ? kReplayTitle : kTitle);
  std::string shortage;
  const int started = StartUp(StartDirectory(options_), &shortage);
  if (started == -1) {
    // Without the kit nothing can run: say why and stop instead of going on.
    Complain(KitInitError());
    return Refuse(kGameFailed);
  }
  if (started == kStartShortOfResources) {
    // Mended: out of descriptors the game opened a black window with no
    // text and said nothing; now it says so and stops.
    Complain("not enough system resources to start: " + shortage);
    ShutDown();
    DestroyAllSingletons();
    return Refuse(kGameFailed);
  }
  // A recording names the seed and a replay brings its own; either way the
  // numbers start afresh from it.
  if (!watching_) seed = KitStartSeed();
  KitSeedRandom(seed);
  KitReplayInput(watching_ ? 1 : 0);
  recording_ = PrepareRecording(options_, watching_ != nullptr, seed);
  KitConfineMouse(KIT_MOUSE_CONFINED);
  KitSetFontType(KIT_FONT_ANTIALIASED);
  OpenSound(options_, watching_ != nullptr);
  // A watched replay's options screen is the recorded player's: not kept.
  playerOptions_ = std::make_unique<PlayerOptions>(
      options_.controls, watching_ ? nullptr : options_.keepOptions);
  InstallOptions(playerOptions_.get());
  // A watched replay's games are the recorded player's: they count for nobody.
  progress_ = std::make_unique<ProgressKeeper>(watching_ ? std::filesystem::path() : options_.progressFile,
                                               !watching_);
  SceneManager::Instance();
  loop_ = std::make_unique<FrameLoop>(RunHooks(options_, watching_.get(), recording_.get()));
  state_ = State::kRunning;
  return true;
}

bool GameRun::Refuse(int status) {
  status_ = status;
  state_ = State::kFinished;
  return false;
}

bool GameRun::Step(bool paced) {
  if (state_ != State::kRunning || !loop_->Step(paced)) return false;
  progress_->AfterFrame();
  return true;
}

int GameRun::Finish() {
  if (state_ != State::kRunning) return status_;
  state_ = State::kFinished;
  status_ = FinishRun(recording_.get(), watching_.get());
  if (progress_) progress_->Finish();
  KitReplayInput(0);
  if (options_.beforeShutDown) options_.beforeShutDown();
  ShutDown();
  DestroyAllSingletons();
  InstallOptions(nullptr);
  playerOptions_.reset();
  progress_.reset();
  ShowTitleRecord(std::nullopt);
  ShowPracticeRecord({});
  return status_;
}

int GameMain(const GameOptions& options) {
  GameRun run(options);
  if (!run.Start()) return run.Finish();
  while (run.Step(true)) {
  }
  return run.Finish();
}

}  // namespace pravonel

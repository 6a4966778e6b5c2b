#include "app/game.h"

#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "app/pads/button_presses.h"
#include "app/progress/player_progress.h"
#include "app/replay/kept_replays.h"
#include "app/replay/recording.h"
#include "app/replay/replay_link.h"
#include "app/replay/replay_shelf.h"
#include "app/replay/theatre.h"
#include "app/replay/watcher.h"
#include "app/replay/window_replay.h"
#include "app/run_world.h"
#include "app/scene_manager.h"
#include "app/settings/player_options.h"
#include "app/sound/sound_director.h"
#include "app/startup.h"
#include "characters/forms.h"
#include "platform/kit.h"
#include "scenes/menus/replays_model.h"
#include "scenes/opening_scene.h"
#include "services/atomic_file.h"
#include "services/file_kind.h"
#include "services/image_table.h"
#include "services/say.h"
#include "services/session.h"

namespace pravonel {
namespace {

// ASCII: a title beyond it sends X11 through its locale conversion, which
// keeps an allocation it never frees.
constexpr const char* kReplayTitle = "Pravonel - replay";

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

// A demo ready to be watched: from a path, or "last" for the newest kept
// replay; nullptr with its one line said when it cannot be.
std::unique_ptr<Watcher> LoadWatcher(const std::string& source, std::string& problem) {
  std::string warning;
  std::unique_ptr<Watcher> watcher = Watcher::Load(source, problem, warning);
  if (!warning.empty()) Say(warning);
  if (!watcher) Say(problem);
  return watcher;
}

// A demo recorded over the one being watched would be destroyed as it plays.
bool RecordsOverReplay(const std::filesystem::path& record, const std::string& replay) {
  if (!IsSameFile(record, replay)) return false;
  Say(record.string() + ": the recorded demo would overwrite the replay it is made from");
  return true;
}

// Told before the game rather than after it: a demo that cannot be written
// would lose the whole game played for it.
bool CanRecordTo(const std::filesystem::path& path) {
  AtomicFile probe;  // abandoned: it leaves nothing behind
  if (probe.Open(path)) return true;
  Say("cannot write the demo: " + probe.Error());
  return false;
}

// The sound as remembered, muted when asked; a replay's keys are the
// recorded game's, so the M key of a watched game mutes nothing.
void OpenSound(const GameOptions& options, bool watching) {
  SoundSettings sound = options.sound;
  if (options.mute) sound.mute = true;
  SoundDirector::Instance().Open(sound, !watching, options.soundsLater);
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
    std::string problem;
    watcher_ = LoadWatcher(options_.replaySource, problem);
    if (!watcher_) return Refuse(kGameBadFile);
    if (RecordsOverReplay(options_.recordPath, watcher_->Path())) return Refuse(kGameBadFile);
    mode_ = RunMode::kWatchingFromCommandLine;
  }
  if (!options_.recordPath.empty() && !CanRecordTo(options_.recordPath)) return Refuse(kGameBadFile);
  if (!StartKit()) return false;
  // A recording names the seed and a replay brings its own; either way the
  // numbers start afresh from it.
  const std::uint32_t seed = watcher_ ? watcher_->Seed() : KitStartSeed();
  OpenSound(options_, watcher_ != nullptr);
  recordPath_ = options_.recordPath;
  // The games a person plays are kept (a replay being watched is not played).
  keptDir_ = options_.keptReplays.value_or(KitHasPlayer() ? KeptReplaysDir() : std::filesystem::path());
  if (!watcher_ && !keptDir_.empty()) shelf_ = std::make_unique<ReplayShelf>(keptDir_, ShareBase());
  // Read once for the whole run: every world the player plays counts into it.
  if (!watcher_) progress_ = std::make_unique<PlayerProgress>(options_.progressFile);
  if (shelf_ && progress_) shelf_->ListRecordRuns(progress_->RecordRuns());
  // A watched replay's options screen is the recorded player's: not kept.
  playerOptions_ = std::make_unique<PlayerOptions>(
      options_.controls, watcher_ ? nullptr : options_.keepOptions, options_.assist);
  OpenWorld(seed);
  state_ = State::kRunning;
  return true;
}

bool GameRun::StartKit() {
  ConfigureWindow(options_);
  if (options_.language) texts::UseLanguage(*options_.language);
  std::string shortage;
  const int started =
      StartServices(StartDirectory(options_), watcher_ ? kReplayTitle : kGameTitle, &shortage);
  if (started == -1) {
    // Without the kit nothing can run: say why and stop instead of going on.
    Say(KitInitError());
    return Refuse(kGameFailed);
  }
  if (started == kStartShortOfResources) {
    // Out of descriptors the game would open a black window with no text
    // and say nothing: it says so and stops.
    Say("not enough system resources to start: " + shortage);
    EndServices();
    return Refuse(kGameFailed);
  }
  return true;
}

// The world of a game from its first frame: the player's, or a replay's.
void GameRun::OpenWorld(std::uint32_t seed) {
  RunWorld::Setup setup;
  setup.seed = seed;
  setup.watcher = watcher_.get();
  setup.hooks = options_.hooks;
  setup.openForm = openForm_;
  setup.hooks.overlay = [this, chained = options_.hooks.overlay] {
    if (theatre_) theatre_->DrawOver();
    if (chained) chained();
  };
  // The run's demo holds the first world only: a second would write over it.
  setup.recordPath = std::exchange(recordPath_, {});
  if (!watcher_) {
    setup.keptDir = keptDir_;
    setup.progress = progress_.get();
  }
  world_ = std::make_unique<RunWorld>(setup);
  SoundDirector::Instance().Follow(!watcher_);
  // A replay is watched as a film, but for one the run's demo is made of:
  // that plays straight through.
  if (watcher_ && setup.recordPath.empty()) theatre_ = std::make_unique<Theatre>(*world_, *watcher_);
  PlayerOptions* options = playerOptions_.get();
  if (mode_ == RunMode::kWatchingFromList) {
    watchOptions_ =
        std::make_unique<PlayerOptions>(playerValues_.controls, nullptr, playerValues_.assist);
    options = watchOptions_.get();
  }
  UseOptions(options);
  InstallReplays(watcher_ ? nullptr : shelf_.get());
}

void GameRun::UseOptions(PlayerOptions* options) {
  options->Apply();  // the pads' state is the world's: made anew with it
  InstallOptions(options);
}

// The world ends with its games: each counted and kept.
void GameRun::CloseWorld() {
  theatre_.reset();
  if (world_ && !world_->Close()) recordFailed_ = true;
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
  if (presses_ && !presses_->BeforeFrame()) presses_.reset();
  world_->SetFrameMs(FrameMs());
  if (theatre_) {
    // The theatre runs the frames the speed owes, each followed.
    if (!theatre_->Step(paced)) return AfterLoopEnded();
    if (const std::optional<std::int64_t> at = theatre_->TakeOverAsked()) TakeOver(*at);
    AfterRunFrame();
    return true;
  }
  if (!world_->Step(paced)) return AfterLoopEnded();
  AfterFrame();
  return true;
}

int GameRun::Speed() const {
  if (mode_ != RunMode::kPlaying || !playerOptions_) return kFullSpeed;
  return playerOptions_->Assists().gameSpeed;
}

int GameRun::FrameMs() const { return FrameMsAt(Speed()); }

void GameRun::AfterFrame() {
  world_->AfterFrame(Speed());
  AfterRunFrame();
}

// What the run does after a display frame, whatever world it showed.
void GameRun::AfterRunFrame() {
  PreparePictures();
  if (pending_) return Watch(std::move(pending_));
  if (shelf_ && mode_ == RunMode::kPlaying)
    if (const std::optional<std::filesystem::path> chosen = shelf_->TakeChosen())
      WatchFromShelf(*chosen);
}

// Links point at the page the game runs in, else where the player said.
std::string GameRun::ShareBase() const {
  const std::string page = KitPageAddress();
  return page.empty() ? options_.shareBase : page;
}

// While the title shows, the stage's pictures are made ready, one a frame,
// so that START GAME does not stop to decode them.
void GameRun::PreparePictures() {
  if (ImageTable::Exists() || SceneManager::Instance().sceneNumber != SCENE_OPENING) return;
  if (PreparePicture(picturesPrepared_)) ++picturesPrepared_;
}

// A replay that left its recorded game is named, and the window says so.
void GameRun::TellDesynchronised() {
  if (!watcher_ || watcher_->Ended() != Watcher::End::kDesynchronised) return;
  Say(watcher_->Problem());
  // The title stays ASCII: the file's name may not be.
  KitSetWindowTitle(("Pravonel - " + watcher_->Parting()).c_str());
}

// A replay chosen on the REPLAYS screen goes back to it when it ends, is
// stopped, or its recorded player left; a closed window ends the run.
bool GameRun::AfterLoopEnded() {
  TellDesynchronised();
  if (mode_ != RunMode::kWatchingFromList) return false;
  const bool recordedQuit = Session::Exists() && Session::Instance().QuitAsked();
  if (watcher_->Ended() == Watcher::End::kNone && !recordedQuit) return false;
  ReturnToShelf();
  return true;
}

void GameRun::WatchFromShelf(const std::filesystem::path& path) {
  std::string problem;
  std::unique_ptr<Watcher> watcher = LoadWatcher(path.string(), problem);
  // A replay that cannot be watched leaves the list, with the line.
  shelf_->SetNotice(watcher ? std::string() : problem);
  if (watcher) Watch(std::move(watcher));
}

std::string GameRun::WatchFile(const std::string& source) {
  if (state_ != State::kRunning || mode_ == RunMode::kWatchingFromCommandLine)
    return "the game is not ready to watch a replay";
  std::string problem;
  pending_ = LoadWatcher(source, problem);
  if (pending_) {
    fromLink_ = IsLinkSource(source);
    linkTakenOver_ = false;
  }
  return problem;
}

// Only from the player's title, with no page open over it.
std::string GameRun::PressOnTitle(std::vector<std::string> words) {
  const SceneManager& scenes = SceneManager::Instance();
  if (state_ != State::kRunning || mode_ != RunMode::kPlaying || presses_ ||
      scenes.sceneNumber != SCENE_OPENING || !scenes.scene || scenes.scene->Page())
    return "the game is not on its title";
  presses_ = std::make_unique<ButtonPresses>(std::move(words));
  return {};
}

std::string GameRun::PractiseForm(int form) {
  if (form < 0 || form >= kFormCount) return "there is no such form";
  std::string problem = PressOnTitle({texts::kPractice, FormShortName(form)});
  if (!problem.empty()) return problem;
  openForm_ = form;
  world_->OpenForm(form);
  return {};
}

std::string GameRun::StartGame() { return PressOnTitle({texts::kStartGame}); }

// From the player's world, or from another replay chosen in the game.
void GameRun::Watch(std::unique_ptr<Watcher> watcher) {
  if (mode_ == RunMode::kPlaying) playerValues_ = playerOptions_->Current();
  presses_.reset();
  CloseWorld();
  world_.reset();
  watcher_ = std::move(watcher);
  watcher_->StopOnRequest();
  mode_ = RunMode::kWatchingFromList;
  KitSetWindowTitle(kReplayTitle);
  OpenWorld(watcher_->Seed());
}

// The replay on screen becomes the player's game from `frame` on: the same
// world, now with the player's controls, and recorded as the replay's input
// up to there and the player's after it.
void GameRun::TakeOver(std::int64_t frame) {
  theatre_.reset();
  // A link's replay taken over is the player's game now, not a replay to end.
  linkTakenOver_ = std::exchange(fromLink_, false);
  world_->TakeOver(Recording::TakingOver(watcher_->Seed(), keptDir_, watcher_->Events(),
                                         world_->Input(), frame, world_->Games()));
  watcher_.reset();
  if (mode_ == RunMode::kWatchingFromList) playerOptions_->Change(playerValues_);
  mode_ = RunMode::kPlaying;
  KitSetWindowTitle(kGameTitle);
  SoundDirector::Instance().ReadMuteKey(true);
  UseOptions(playerOptions_.get());
  watchOptions_.reset();
  if (!shelf_ && !keptDir_.empty()) shelf_ = std::make_unique<ReplayShelf>(keptDir_);
  InstallReplays(shelf_.get());
}

void GameRun::ReturnToShelf() {
  const bool desynchronised = watcher_->Ended() == Watcher::End::kDesynchronised;
  const std::string notice = desynchronised ? watcher_->Problem() : std::string();
  const std::uint32_t seed = NextSeed();
  CloseWorld();
  world_.reset();
  watcher_.reset();
  mode_ = RunMode::kPlaying;
  KitSetWindowTitle(kGameTitle);
  // What the replay's own options screen changed was the recorded player's.
  playerOptions_->Change(playerValues_);
  OpenWorld(seed);
  // A link's replay ends on the title, where the page offers the game.
  if (std::exchange(fromLink_, false)) {
    linkParting_ = notice;
    return;
  }
  if (!shelf_) return;
  shelf_->SetNotice(notice);
  if (auto* title = dynamic_cast<OpeningSceneClass*>(SceneManager::Instance().scene.get()))
    title->OpenReplays();
}

int GameRun::Finish() {
  if (state_ != State::kRunning) return status_;
  state_ = State::kFinished;
  presses_.reset();
  CloseWorld();
  status_ = recordFailed_ ? kGameFailed : kGameDone;
  // A replay named on the command line holds its last frame and tells how
  // it went in the exit status.
  if (mode_ == RunMode::kWatchingFromCommandLine) {
    if (KitHasPlayer()) HoldLastFrame();
    if (watcher_->Ended() == Watcher::End::kDesynchronised) status_ = kGameDesynchronised;
  }
  KitReplayInput(0);
  KeepPlayerOptions();
  if (options_.beforeShutDown) options_.beforeShutDown();
  world_.reset();
  EndServices();
  playerOptions_.reset();
  shelf_.reset();
  return status_;
}

// The player's options as the run ends: a replay watched from the list is
// left first, so what its recorded player changed goes with it.
void GameRun::KeepPlayerOptions() {
  if (!options_.keepOptions || mode_ == RunMode::kWatchingFromCommandLine) return;
  if (mode_ == RunMode::kWatchingFromList) playerOptions_->Change(playerValues_);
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

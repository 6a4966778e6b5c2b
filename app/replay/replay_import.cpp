#include "app/replay/replay_import.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include "app/game.h"
#include "app/progress/player_progress.h"
#include "app/replay/demo.h"
#include "app/replay/kept_replays.h"
#include "app/replay/replay_check.h"
#include "app/replay/replay_link.h"
#include "app/replay/replay_seal.h"
#include "app/replay/watcher.h"
#include "app/run_world.h"
#include "app/settings/player_options.h"
#include "app/startup.h"
#include "platform/kit.h"
#include "scenes/menus/options_model.h"
#include "services/say.h"

namespace pravonel {
namespace {

// The header's slowest speed is all it is asked: a game played slowed
// looks the same frame for frame, and the claim can only keep its times
// from the full-speed bests.
constexpr std::size_t kHeadBytes = 8u << 10;

// One game of the run, as the recording kept it, waiting for the whole run
// to be played before anything is written.
struct BroughtGame {
  GameResult game;
  NewBests news;
  std::string name, text;
};

ImportResult Refused(const std::string& line) {
  Say(line);
  return {kGameBadFile, 0, false};
}

int HeaderSpeed(const std::string& source) {
  std::string problem, head;
  if (IsLinkSource(source)) {
    head = DemoTextOfLink(source, problem).value_or(std::string());
  } else if (auto read = demo::ReadHead(source, kHeadBytes); auto* text = std::get_if<std::string>(&read)) {
    head = *text;
  }
  return ReadGameHeader(head).lowestSpeed;
}

// The frames to play: the run line's, else to the last event, as the
// recording ended; -1 when there are more than the bound.
std::int64_t FramesToPlay(const ReplayDemo& demo, std::int64_t runLineFrames) {
  std::int64_t frames = runLineFrames;
  if (frames < 0) frames = demo.events.empty() ? 0 : demo.events.back().frame + 1;
  return frames > kMaxImportFrames ? -1 : frames;
}

std::filesystem::path StartDirectory(const ImportSetup& setup) {
  if (!setup.startupDirectory.empty()) return setup.startupDirectory;
  std::error_code error;
  std::filesystem::path here = std::filesystem::current_path(error);
  return error ? std::filesystem::path(".") : here;
}

// Plays the run in a world of its own, its games counted into `scratch`
// and each one kept handed to `kept`.
void Play(Watcher& watcher, int speed, PlayerProgress& scratch, std::vector<BroughtGame>& kept) {
  // A watched replay's options screen is the recorded player's: kept nowhere.
  PlayerOptions options(controls::Controls::Defaults(), nullptr);
  RunWorld::Setup setup;
  setup.seed = watcher.Seed();
  setup.watcher = &watcher;
  setup.progress = &scratch;
  setup.countsReplay = true;
  setup.onKept = [&kept](const GameResult& game, const NewBests& news, const std::string& name,
                         const std::string& text) { kept.push_back({game, news, name, text}); };
  RunWorld world(setup);
  options.Apply();
  InstallOptions(&options);
  while (world.Step(false)) world.AfterFrame(speed);
  world.Close();
  InstallOptions(nullptr);
}

bool SetAny(const NewBests& news) {
  const auto any = [](const auto& flags) { return std::find(flags.begin(), flags.end(), true) != flags.end(); };
  return news.clearTime || news.fewestHits || any(news.forms) || any(news.practice);
}

}  // namespace

ImportResult ImportReplay(const ImportSetup& setup) {
  std::string problem, warning;
  std::optional<ReplayDemo> demo = LoadReplaySource(setup.source, problem);
  if (!demo) return Refused(problem);
  const std::string name = demo->path;
  if (!VersionWarning(*demo).empty())
    return Refused(name + ": recorded by version " + demo::Printable(demo->version) +
                   ", this is " PRAVONEL_VERSION ": only a game of this version can be brought in");
  std::uint32_t seed = 1;
  std::int64_t runLineFrames = -1;
  if (problem = ReadRunLine(demo->runLine, seed, runLineFrames); !problem.empty())
    return Refused(name + ": " + problem);
  const std::int64_t frames = FramesToPlay(*demo, runLineFrames);
  if (frames < 0) return Refused(name + ": longer than an hour of play: not brought in");
  std::unique_ptr<Watcher> watcher = Watcher::Of(std::move(*demo), problem, warning);
  if (!watcher) return Refused(problem);
  watcher->LimitFrames(frames);

  KitSetWindowMode(KIT_UNSEEN);
  std::string shortage;
  const int started = StartServices(StartDirectory(setup), kGameTitle, &shortage);
  if (started != 0) {
    Say(started == kStartShortOfResources ? "not enough system resources to start: " + shortage
                                          : std::string(KitInitError()));
    if (started == kStartShortOfResources) EndServices();
    return {kGameFailed, 0, false};
  }
  // The player's progress, read as a run reads it; the run's games count
  // into a copy until the whole run has played to its end.
  PlayerProgress player(setup.progressFile);
  PlayerProgress scratch{std::filesystem::path()};
  scratch.Now() = player.Now();
  std::vector<BroughtGame> kept;
  Play(*watcher, HeaderSpeed(setup.source), scratch, kept);
  EndServices();
  if (watcher->Ended() == Watcher::End::kDesynchronised)
    return Refused(watcher->Problem() + ": not brought in");

  ImportResult result;
  for (const BroughtGame& game : kept) {
    if (!setup.keptDir.empty()) {
      if (const std::string why = KeepReplay(setup.keptDir, game.name, game.text); !why.empty()) {
        Say("cannot keep the replay: " + why);
        return {kGameFailed, result.gamesKept, result.newBest};
      }
    }
    ++result.gamesKept;
    result.newBest = result.newBest || SetAny(game.news);
    player.KeepRecordRuns(game.game, game.news, game.text);
  }
  player.Now() = scratch.Now();
  player.Save();
  return result;
}

}  // namespace pravonel

#include "app/replay/recording.h"

#include <cstdio>
#include <ctime>
#include <string>

#include "app/replay/kept_replays.h"
#include "app/replay/replay_seal.h"
#include "app/replay/state_digest.h"
#include "app/scene_manager.h"
#include "characters/forms.h"
#include "services/atomic_file.h"
#include "services/session.h"
#include "services/say.h"

namespace pravonel {

std::unique_ptr<Recording> Recording::TakingOver(std::uint32_t seed, std::filesystem::path keptDir,
                                                 const std::vector<demo::Event>& events,
                                                 const WindowReplayInput& held, std::int64_t frame,
                                                 const GameFollower& games) {
  auto recording = std::make_unique<Recording>(seed, std::filesystem::path(), std::move(keptDir));
  std::vector<demo::Event> before;
  for (const demo::Event& event : events)
    if (event.frame < frame && event.type != demo::EventType::Close) before.push_back(event);
  recording->recorder_ =
      InputRecorder(std::move(before), held.Keys(), held.PointerX(), held.PointerY(), held.Buttons());
  recording->frames_ = frame;
  recording->takenOverAt_ = frame;
  // The game in progress is the one kept; one that had ended is the replay's.
  recording->gamesSeen_ = games.Started();
  recording->gamesKept_ = games.Playing() ? games.Started() - 1 : games.Started();
  return recording;
}

void Recording::AfterFrame(std::int64_t frame) {
  recorder_.Observe(frame);
  frames_ = frame + 1;
}

void Recording::AfterGames(const GameFollower& games) {
  if (games.Started() != gamesSeen_) {
    // The game before the new one ended there, unless it was cleared.
    KeepLast(games, kOutcomeRetry);
    gamesSeen_ = games.Started();
    return;
  }
  // Back on the title the game is over: kept at once, so that REPLAYS
  // lists it.
  if (SceneManager::Instance().sceneNumber == SCENE_OPENING) KeepLast(games, kOutcomeClosed);
}

// The last game, unless it is kept already; `unfinished`: how it ended if
// it was not cleared.
void Recording::KeepLast(const GameFollower& games, const char* unfinished) {
  if (gamesKept_ == gamesSeen_ || !games.LastEnded()) return;
  gamesKept_ = gamesSeen_;
  const GameResult& last = *games.LastEnded();
  Keep(last, last.cleared ? kOutcomeClear : unfinished);
}

void Recording::Keep(const GameResult& game, const char* outcome) {
  if (keptDir_.empty() && !onKept_) return;
  // Kept from start-up: a game after RETRY GAME only plays again after the games before it.
  // The end time in UTC, in the name and in the header: the order of the
  // kept replays does not change with the time zone.
  const std::time_t now = std::time(nullptr);
  DemoHeader header;
  header.seed = seed_;
  header.frames = frames_;
  header.more = GameHeaderLines(now, outcome, game);
  if (takenOverAt_ >= 0) header.more.push_back(TakenOverHeaderLine(takenOverAt_));
  const std::string text =
      SealReplay(RecordedDemoText(recorder_.Events(), header, StateDigest(), false));
  const std::string name = KeptReplayName(now, outcome, game.hits);
  if (onKept_) onKept_(game, name, text);
  if (keptDir_.empty()) return;
  const std::string problem = KeepReplay(keptDir_, name, text);
  // The game goes on: a replay that cannot be kept is no reason to stop.
  if (!problem.empty()) Say("cannot keep the replay: " + problem);
}

bool Recording::End(const GameFollower& games) {
  const bool quit = Session::Exists() && Session::Instance().QuitAsked();
  KeepLast(games, quit ? kOutcomeExit : kOutcomeClosed);
  if (recordPath_.empty()) return true;
  DemoHeader header;
  header.seed = seed_;
  header.frames = frames_;
  const std::string problem = WriteFileAtomically(
      recordPath_, RecordedDemoText(recorder_.Events(), header, StateDigest(), !quit));
  if (problem.empty()) return true;
  Say("cannot write the demo: " + problem);
  return false;
}

}  // namespace pravonel

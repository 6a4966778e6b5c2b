/*
 * Follows a game by comparing one frame with the last, and folds results into the player's bests.
 * Observe watches the count of stages built, the scene number and the form on screen; a change in
 * one of them can start a game, end it or close a form's time. End stores the result for TakeEnded
 * to hand out, and Record decides which bests a result beats.
 */
#include "app/progress/game_results.h"

#include <algorithm>

#include "app/scene_manager.h"
#include "characters/character_manager.h"
#include "services/session.h"

namespace pravonel {
namespace {

// The form on screen, -1 for none.
int FormNow() {
  if (!CharacterManager::Exists()) return -1;
  const EnemyCharacter* enemy = CharacterManager::Instance().enemy.get();
  return enemy ? FormIndex(*enemy) : -1;
}

int HitsNow() {
  if (!CharacterManager::Exists() || !CharacterManager::Instance().player) return 0;
  return CharacterManager::Instance().player->hitCount;
}

// The first value counts as better, a tie does not: against a best of 900, 900 changes nothing and
// 899 replaces it.
template <class T>
bool Better(std::optional<T>& best, T value) {
  if (best && *best <= value) return false;
  best = value;
  return true;
}

}  // namespace

NewBests Record(Progress& progress, const GameResult& result) {
  NewBests news;
  // An assisted game's times go to bests of their own.
  const bool assisted = result.Assisted();
  auto& formBests = assisted ? progress.assistedFormFrames : progress.bestFormFrames;
  // A practice returns before the game counts, the furthest form and the clear bests are touched.
  if (result.practiceForm >= 0) {
    const int form = result.practiceForm;
    if (const auto& frames = result.formFrames[form]) {
      news.forms[form] = Better(formBests[form], *frames);
      if (!assisted) news.practice[form] = Better(progress.bestPracticeFrames[form], *frames);
    }
    return news;
  }
  if (progress.gamesPlayed < kMaxProgressCount) ++progress.gamesPlayed;
  progress.furthestForm = std::max(progress.furthestForm, result.furthestForm);
  // Form times count even when the game was not cleared.
  for (int form = 0; form < kFormCount; ++form)
    if (const auto& frames = result.formFrames[form])
      news.forms[form] = Better(formBests[form], *frames);
  if (!result.cleared) return news;
  if (progress.gamesCleared < kMaxProgressCount) ++progress.gamesCleared;
  news.clearTime = Better(assisted ? progress.assistedClearFrames : progress.bestClearFrames, result.frames);
  // The new record's splits: each form's time in it.
  if (news.clearTime && !assisted) progress.recordFormFrames = result.formFrames;
  news.fewestHits = Better(assisted ? progress.assistedFewestHits : progress.fewestHits, result.hits);
  return news;
}

void GameFollower::Observe(int speed) {
  if (!SceneManager::Exists() || !Session::Exists()) return;
  // Comes before the check for a new stage, so this frame's speed goes to the game that was on,
  // not to one started below.
  if (playing_) game_.lowestSpeed = std::min(game_.lowestSpeed, speed);
  const SceneManager& scenes = SceneManager::Instance();
  now_ = Session::Instance().frameCount;
  if (scenes.stagesBuilt != stagesBuilt_) {
    stagesBuilt_ = scenes.stagesBuilt;
    EndNow();  // RETRY GAME leaves the game before it
    if (scenes.sceneNumber == SCENE_STAGE) Start(now_);
    return;
  }
  if (!playing_) return;
  if (scenes.sceneNumber != SCENE_STAGE) return EndNow();  // back to the title
  // Read before the form check, so a hit taken in the clearing frame is in the result.
  game_.hits = HitsNow();
  const int form = FormNow();
  if (form == form_) return;
  // A form gives way only by its defeat.
  if (form_ >= 0) {
    // A form entered at frame 100 and gone at 460 took 360 frames.
    game_.formFrames[form_] = now_ - formStart_;
    ++game_.formsDefeated;
  }
  const bool cleared = game_.practiceForm >= 0 || (form_ == kFormCount - 1 && form < 0);
  form_ = form;
  formStart_ = now_;
  game_.furthestForm = std::max(game_.furthestForm, form);
  if (cleared) {
    game_.cleared = true;
    End(now_);
  }
}

void GameFollower::Start(std::int64_t now) {
  game_ = GameResult{};
  game_.practiceForm = Session::Instance().practiceForm;
  playing_ = true;
  start_ = formStart_ = now;
  form_ = FormNow();
  game_.furthestForm = form_;
}

void GameFollower::EndNow() {
  if (playing_) End(now_);
}

// The hits are as last seen: RETRY GAME has already made a fresh ship.
void GameFollower::End(std::int64_t now) {
  playing_ = false;
  game_.frames = now - start_;
  ended_ = last_ = game_;
}

std::optional<GameResult> GameFollower::TakeEnded() {
  std::optional<GameResult> ended;
  // Swapping empties ended_; moving from it would leave it holding a value, and the next call
  // would hand the game out again.
  ended.swap(ended_);
  return ended;
}

}  // namespace pravonel

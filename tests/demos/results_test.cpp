// The results of real games, followed frame by frame as the program
// follows them: the autoplayer's clear gives its time, the forms' times
// adding up to it, and the bests kept in the progress file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/scene_manager.h"
#include "app/progress/game_results.h"
#include "app/progress/progress.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "scenes/menus/results_page.h"
#include "scenes/stage_scene.h"
#include "traced_game.h"

namespace pravonel::runner {
namespace {

namespace fs = std::filesystem;

// The autoplayer clears a game, followed as the program follows it.
struct Followed {
  std::vector<GameResult> results;
  std::string trace;
  std::vector<int> pages;  // after the clear, each frame: what was on screen
};

enum Shown { kStage, kResultsPage, kTitle };

int CurrentPage() {
  const SceneManager& scenes = SceneManager::Instance();
  if (scenes.sceneNumber == SCENE_OPENING) return kTitle;
  return dynamic_cast<const ResultsPage*>(scenes.scene->Page()) ? kResultsPage : kStage;
}

// `after`: frames to run on after the clear; `escapeAt`: that many frames
// after the clear, Escape is pressed (0: never).
Followed AutoplayedClear(const fs::path& progressFile, int after = 0, int escapeAt = 0) {
  TracedGame game(4242, 1000);
  GameFollower follower;
  Followed followed;
  game.options.progressFile = progressFile;
  std::int64_t clearedAt = -1;
  game.options.hooks.beforeFrame = [&](std::int64_t frame) {
    if (game.tracer.Cleared() && clearedAt < 0) clearedAt = frame;
    if (frame > 20000 || (clearedAt >= 0 && frame >= clearedAt + after)) return false;
    if (clearedAt >= 0) {
      // The autoplayer is done; the player looks at the results.
      if (escapeAt > 0 && frame == clearedAt + escapeAt) game.port.SetKey(KIT_KEY_ESCAPE, true);
      if (escapeAt > 0 && frame == clearedAt + escapeAt + 2) game.port.SetKey(KIT_KEY_ESCAPE, false);
      followed.pages.push_back(CurrentPage());
      return true;
    }
    game.player.Act(frame, game.port);
    return true;
  };
  game.options.hooks.afterFrame = [&](std::int64_t frame) {
    game.tracer.Observe(frame);
    follower.Observe();
    if (auto ended = follower.TakeEnded()) followed.results.push_back(*ended);
  };
  EXPECT_EQ(GameMain(game.options), kGameDone);
  headless::Reset();
  followed.trace = game.trace.str();
  return followed;
}

// The frame of a trace line ("<frame> <what>").
std::int64_t FrameOf(const std::string& trace, const std::string& what) {
  const std::size_t at = trace.find(" " + what + "\n");
  if (at == std::string::npos) return -1;
  return std::stoll(trace.substr(trace.rfind('\n', at) + 1));
}

TEST(GameResults, AnAutoplayedClearGivesItsTimeAndFormTimesAndTheBests) {
  const fs::path file_ = fs::path(::testing::TempDir()) / "results-progress.txt";
  fs::remove(file_);
  const Followed followed = AutoplayedClear(file_);
  ASSERT_EQ(followed.results.size(), 1u) << followed.trace;
  const GameResult& result = followed.results[0];
  EXPECT_TRUE(result.cleared);
  EXPECT_EQ(result.formsDefeated, kFormCount);
  EXPECT_EQ(result.furthestForm, kFormCount - 1);
  const std::int64_t start = FrameOf(followed.trace, "scene 1");
  const std::int64_t clear = FrameOf(followed.trace, "clear");
  ASSERT_GT(start, 0);
  EXPECT_EQ(result.frames, clear - start) << "from the stage's first frame to the clear";
  std::int64_t sum = 0;
  for (const auto& frames : result.formFrames) {
    ASSERT_TRUE(frames.has_value());
    sum += *frames;
  }
  EXPECT_EQ(sum, result.frames) << "the forms' times add up to the game's";
  const std::int64_t secondForm = FrameOf(followed.trace, "form Enemy1bCharacter");
  EXPECT_EQ(result.formFrames[0], secondForm - start);

  // The program kept it: the file holds the clear as the best.
  const Progress kept = LoadProgress(file_).progress;
  EXPECT_EQ(kept.gamesPlayed, 1);
  EXPECT_EQ(kept.gamesCleared, 1);
  EXPECT_EQ(kept.bestClearFrames, result.frames);
  EXPECT_EQ(kept.fewestHits, result.hits);
  EXPECT_EQ(kept.bestFormFrames, result.formFrames);
}

TEST(GameResults, TheResultsComeUpAfterTheClearMessageAndLeadBackToTheTitle) {
  const fs::path file = fs::path(::testing::TempDir()) / "results-title-progress.txt";
  fs::remove(file);
  constexpr int kDelay = StageSceneClass::kResultsDelayFrames;
  const Followed followed = AutoplayedClear(file, kDelay + 40, kDelay + 10);
  ASSERT_EQ(followed.pages.size(), static_cast<std::size_t>(kDelay + 40));
  EXPECT_EQ(followed.pages[0], kStage) << "the clear message first";
  EXPECT_EQ(followed.pages[kDelay - 2], kStage);
  EXPECT_EQ(followed.pages[kDelay + 2], kResultsPage) << "then the results";
  EXPECT_EQ(followed.pages.back(), kTitle) << "Escape on the results: the title";
  EXPECT_EQ(std::count(followed.pages.begin(), followed.pages.end(), kResultsPage) > 0, true);
  fs::remove(file);
}

}  // namespace
}  // namespace pravonel::runner

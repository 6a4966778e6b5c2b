// The game on a host that owns the loop (the browser's display frames):
// how many game frames each display frame runs, and a whole game run that
// way on the headless kit, whose host loop waits a 60 Hz display's frame
// between calls on its settable clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/loop/frame_budget.h"
#include "app/game.h"
#include "app/loop/browser_driver.h"
#include "app/loop/pacing.h"
#include "app/scene_manager.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "services/singletons.h"
#include "support/world.h"

namespace pravonel::testing {
namespace {

// Game frames over `seconds` of display frames `periodUs` apart (the
// display's clock in microseconds, read in whole milliseconds as the kit's
// tick is).
int FramesOver(int periodUs, int seconds, int startMs = 1000) {
  FrameBudget budget;
  int frames = 0;
  for (std::int64_t us = 0; us <= seconds * 1000000LL; us += periodUs) {
    const int n = budget.FramesAt(startMs + static_cast<int>(us / 1000));
    EXPECT_GE(n, 0);
    EXPECT_LE(n, kMostFramesPerDisplayFrame);
    frames += n;
  }
  return frames;
}

TEST(FrameBudget, KeepsTheGamesOwnSpeedWhateverTheDisplaysRate) {
  struct Case {
    const char* display;
    int periodUs;
    int framesIn10s;  // 62.5 a second, give or take a frame
  };
  const Case cases[] = {
      {"60 Hz", 16667, 625},
      {"59.94 Hz", 16683, 625},
      {"75 Hz", 13333, 625},
      {"120 Hz", 8333, 625},
      {"144 Hz", 6944, 625},
      {"240 Hz", 4167, 625},
      {"31.25 Hz: two frames every time", 32000, 625},
  };
  for (const Case& c : cases) EXPECT_NEAR(FramesOver(c.periodUs, 10), c.framesIn10s, 1) << c.display;
}

TEST(FrameBudget, ASlowDisplayGetsTwoFramesAndNeverMore) {
  // A 30 Hz display owes 2.08 frames a time: the extra is dropped, so the
  // game runs at 60 instead of fast-forwarding later.
  EXPECT_NEAR(FramesOver(33333, 10), 600, 1);
  EXPECT_NEAR(FramesOver(100000, 10), 200, 1) << "10 Hz: two frames each, no more";
}

TEST(FrameBudget, AHiddenTabDoesNotFastForward) {
  FrameBudget budget;
  EXPECT_EQ(budget.FramesAt(1000), 1) << "the first display frame runs one at once";
  EXPECT_EQ(budget.FramesAt(1017), 1);
  EXPECT_EQ(budget.FramesAt(61017), 2) << "a minute hidden: two frames, not 3750";
  EXPECT_EQ(budget.FramesAt(61034), 1) << "and nothing owed afterwards";
  EXPECT_EQ(budget.FramesAt(61035), 0) << "a display frame 1 ms later owes nothing yet";
}

TEST(FrameBudget, TheTickWrappingAt31BitsIsOneStep) {
  FrameBudget budget;
  budget.FramesAt(0x7FFFFFF0);
  EXPECT_EQ(budget.FramesAt(0x10), 2) << "32 ms across the wrap";
  EXPECT_EQ(budget.FramesAt(0x00000020), 1);
}

TEST(HostedGame, RunsTheSameFramesUnpacedAndEndsWithTheGame) {
  TearDownWorld();
  headless::SetClock(5000);
  GameOptions options;
  options.startupDirectory = ProjectRoot();
  std::vector<std::int64_t> frames;
  options.hooks.beforeFrame = [](std::int64_t frame) { return frame < 300; };
  options.hooks.afterFrame = [&](std::int64_t frame) { frames.push_back(frame); };
  EXPECT_EQ(HostGame(options), kGameDone);
  ASSERT_EQ(frames.size(), 300u);
  for (std::size_t i = 0; i < frames.size(); ++i) ASSERT_EQ(frames[i], static_cast<std::int64_t>(i));
  // Only the host loop's display frames passed: the game frames never slept.
  const std::int64_t displayFrames = headless::TotalSleptMs() / kKitDisplayFrameMs;
  EXPECT_EQ(headless::TotalSleptMs() % kKitDisplayFrameMs, 0) << "no paced sleep";
  EXPECT_NEAR(static_cast<double>(displayFrames), 300.0 * kFrameMs / kKitDisplayFrameMs, 2.0);
  EXPECT_FALSE(headless::Initialised()) << "the kit was ended";
  EXPECT_FALSE(SceneManager::Exists()) << "every manager was torn down";
}

TEST(HostedGame, AGameThatCannotStartSaysWhyAndLeavesNothing) {
  TearDownWorld();
  headless::FailInit("cannot open a window: no canvas");
  ::testing::internal::CaptureStderr();
  GameOptions options;
  options.startupDirectory = ProjectRoot();
  EXPECT_EQ(HostGame(options), kGameFailed);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "pravonel: cannot open a window: no canvas\n");
  EXPECT_FALSE(SceneManager::Exists());
}

}  // namespace
}  // namespace pravonel::testing

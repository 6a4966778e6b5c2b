/*
 * Checks how long a frame sleeps, when the frame loop stops, and what the whole program leaves
 * behind. The pacing arithmetic is tested as plain functions of two tick values, then again
 * through a running loop on the headless clock, where the hooks stand in for a frame's work and
 * record what happened. The last tests call GameMain itself, so they use no fixture and clear the
 * world first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/loop/frame_loop.h"
#include "app/game.h"
#include "app/loop/pacing.h"
#include "app/scene_manager.h"
#include "services/session.h"
#include "services/singletons.h"
#include "platform/kit.h"
#include "services/color_table.h"
#include "services/input_manager.h"
#include "support/world.h"

namespace pravonel::testing {
namespace {

struct PaceCase {
  int now, last, sleep;
};

TEST(Pacing, SleepsTheRestOfSixteenMillisecondsAndNeverMore) {
  const PaceCase cases[] = {
      {1005, 1000, 11},             // a 5 ms frame sleeps 11
      {1000, 1000, 16},
      {1015, 1000, 1},
      {1016, 1000, 0},              // 16 ms or more: no sleep
      {1300, 1000, 0},
      {123456, 0, 0},               // the first frame does not sleep...
      {5, 0, 11},                   // ...unless the counter itself is below 16
      {3, 0x7FFFFFFE, 11},          // across the 31-bit wrap: 5 ms elapsed
      {0, 0x7FFFFFFF, 15},
      {1000, 1010, 0},              // a tick that went backwards never sleeps long
  };
  // Across the wrap, 0x7FFFFFFE to 3 counts as 5 ms (one to 0x7FFFFFFF, one to 0, three more),
  // which leaves 11. A tick 10 ms backwards must give 0, not 26.
  for (const PaceCase& c : cases) {
    const int sleep = PacingSleepMs(c.now, c.last);
    EXPECT_EQ(sleep, c.sleep) << c.now << " after " << c.last;
    EXPECT_LE(sleep, 16);
  }
}


TEST(Pacing, ASlowedGameSleepsOutALongerFrame) {
  const struct {
    int speed, frameMs;
  } cases[] = {{100, 16}, {90, 18}, {80, 20}, {70, 23}, {60, 27}, {50, 32}};
  // The frame length is 16 * 100 / speed, rounded: 1600 / 70 is 22.86 and must give 23, so
  // truncation would fail here.
  for (const auto& c : cases) {
    EXPECT_EQ(FrameMsAt(c.speed), c.frameMs) << c.speed;
    EXPECT_EQ(PacingSleepMs(1005, 1000, FrameMsAt(c.speed)), c.frameMs - 5) << c.speed;
  }
}

class Loop : public World {
 protected:
  // The desktop's way: paced steps until the loop ends.
  static void RunLoop(FrameHooks hooks) {
    FrameLoop loop(std::move(hooks));
    while (loop.Step(true)) {
    }
  }
};

TEST_F(Loop, FramesArePacedBySleepingFromTheClock) {
  // Far above 16, so that the first frame counts as late; from a counter of 5 it would sleep 11
  // ms.
  headless::SetClock(100000);
  std::vector<int> sleeps;
  std::int64_t slept = 0;
  FrameHooks hooks;
  hooks.beforeFrame = [](std::int64_t frame) {
    headless::AdvanceClock(frame == 3 ? 20 : 5);  // the work of the frame
    return frame < 6;
  };
  hooks.afterFrame = [&](std::int64_t) {
    // The kit keeps a running total, so each frame's sleep is the difference. Frame 3 works 20 ms
    // and shows 0 in its own entry, so the sleep has to come before afterFrame.
    sleeps.push_back(static_cast<int>(headless::TotalSleptMs() - slept));
    slept = headless::TotalSleptMs();
  };
  RunLoop(hooks);
  ASSERT_EQ(sleeps.size(), 6u);
  EXPECT_EQ(sleeps[0], 0) << "the first frame does not sleep";
  EXPECT_EQ(sleeps[1], 11);
  EXPECT_EQ(sleeps[2], 11);
  EXPECT_EQ(sleeps[3], 0) << "a slow frame does not wait";
  EXPECT_EQ(sleeps[4], 11);
}

TEST_F(Loop, ClosingTheWindowEndsBeforeTheNextFrameWithoutReadingQuit) {
  int frames = 0;
  FrameHooks hooks;
  hooks.beforeFrame = [](std::int64_t frame) {
    // The hook still returns true, so only the closed window can stop frame 2 before its
    // afterFrame; frames 0 and 1 are counted.
    if (frame == 2) headless::CloseWindow();
    return true;
  };
  hooks.afterFrame = [&](std::int64_t) { ++frames; };
  RunLoop(hooks);
  EXPECT_EQ(frames, 2);
  EXPECT_FALSE(Session::Instance().QuitAsked());
}

TEST_F(Loop, QuitEndsTheLoopAfterTheFrameThatSetIt) {
  // Asked before the first step, so not even frame 0 reaches afterFrame.
  Session::Instance().Ask(Session::Request::kQuit);
  int frames = 0;
  FrameHooks hooks;
  hooks.afterFrame = [&](std::int64_t) { ++frames; };
  RunLoop(hooks);
  EXPECT_EQ(frames, 0);
}

TEST(Game, WithoutAKitNothingStartsAndTheReasonIsGiven) {
  TearDownWorld();
  headless::FailInit("cannot open a window: no display");
  ::testing::internal::CaptureStderr();
  GameOptions options;
  options.startupDirectory = ProjectRoot();
  const int status = GameMain(options);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(status, 0);
  EXPECT_EQ(err, "pravonel: cannot open a window: no display\n");
  EXPECT_FALSE(ColorTable::Exists());
  EXPECT_FALSE(InputManager::Exists());
  EXPECT_FALSE(SceneManager::Exists());
}

TEST(Game, EndsWithStatusZeroWhenTheWindowCloses) {
  TearDownWorld();
  GameOptions options;
  options.startupDirectory = ProjectRoot();
  int frames = 0;
  options.hooks.beforeFrame = [&](std::int64_t frame) {
    if (frame == 3) headless::CloseWindow();
    return true;
  };
  options.hooks.afterFrame = [&](std::int64_t) { ++frames; };
  EXPECT_EQ(GameMain(options), 0);
  EXPECT_EQ(frames, 3);
  EXPECT_FALSE(headless::Initialised()) << "the kit was ended";
  EXPECT_FALSE(SceneManager::Exists()) << "every manager was torn down";
  // Read after GameMain has returned, so these values must outlast the kit's end.
  EXPECT_EQ(headless::ConfineMouseArgument(), 0);
  EXPECT_EQ(headless::FontType(), 2);
}

}  // namespace
}  // namespace pravonel::testing

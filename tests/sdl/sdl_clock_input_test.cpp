// The clock, input at rest, the key bindings, the wheel, and the event
// pump's closing and waiting while the window is inactive.
#include <atomic>
#include <chrono>
#include <limits>
#include <thread>

#include "tests/sdl/sdl_fixture.h"

namespace sdltest {
namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

using KitClock = KitWindow;
using KitInput = KitWindow;
using KitEvents = KitWindow;
using KitBindings = KitWindow;

TEST_F(KitClock, TicksAre31BitAndNeverGoBack) {
  int previous = KitTickMs();
  for (int i = 0; i < 100000; ++i) {
    const int now = KitTickMs();
    ASSERT_GE(now, 0);
    ASSERT_LE(now, 0x7FFFFFFF);
    ASSERT_GE(now, previous);
    previous = now;
  }
}

TEST_F(KitClock, SleepLastsUntilTheTickHasMovedOn) {
  for (int ms : {1, 5, 16}) {
    const int before = KitTickMs();
    const auto start = Clock::now();
    KitSleepMs(ms);
    const int after = KitTickMs();
    EXPECT_GE(after - before, ms);
    EXPECT_GE(MsSince(start), ms - 1.0);
    EXPECT_LT(MsSince(start), ms + 100.0);  // late on a loaded machine, never stuck
  }
}

// The pacing step's pattern: sleep 16 - elapsed, read the tick again. No
// period is shorter than 16 ticks. (How close to 16.0 ms they come is for
// the pacing benchmark to tell: a test on a busy machine cannot.)
TEST_F(KitClock, PacedPeriodsAreNeverShorterThanSixteenTicks) {
  int last = KitTickMs();
  for (int frame = 0; frame < 20; ++frame) {
    const int elapsed = KitTickMs() - last;
    if (elapsed < 16) KitSleepMs(16 - elapsed);
    const int now = KitTickMs();
    EXPECT_GE(now - last, 16);
    last = now;
  }
}

// A game woken late (here by a different part of a millisecond each frame)
// reads a tick whose millisecond has partly gone by; the next frame must
// still last its whole 16 ms from flip to flip, not come short by as much.
TEST_F(KitClock, AWakeLateInItsMillisecondDoesNotShortenTheNextFrame) {
  int last = 0;
  Clock::time_point previousFlip;
  for (int frame = 0; frame < 10; ++frame) {
    const int elapsed = KitTickMs() - last;
    if (frame > 0 && elapsed < 16) KitSleepMs(16 - elapsed);
    const auto awake = Clock::now() + std::chrono::microseconds(100 * (frame % 9));
    while (Clock::now() < awake) {
    }
    last = KitTickMs();
    const auto flip = Clock::now();
    KitFlip();
    // Up to 0.8 ms short without the fix; the allowance is for the moment
    // between reading the clock here and the flip beginning.
    const double period = std::chrono::duration<double, std::milli>(flip - previousFlip).count();
    if (frame > 0) {
      EXPECT_GE(period, 15.75);
    }
    previousFlip = flip;
  }
}

TEST_F(KitClock, ZeroOrNegativeSleepReturnsAtOnce) {
  const auto start = Clock::now();
  KitSleepMs(0);
  KitSleepMs(-5);
  EXPECT_LT(MsSince(start), 100.0);
}

TEST_F(KitInput, NothingIsHeldAtRest) {
  EXPECT_EQ(KitProcessMessages(), 0);
  unsigned char keys[KIT_KEY_COUNT];
  KitAllKeys(keys);
  for (int k = 0; k < KIT_KEY_COUNT; ++k) EXPECT_EQ(keys[k], 0) << k;
  for (int code : {+KIT_KEY_ESCAPE, +KIT_KEY_W, +KIT_KEY_A, +KIT_KEY_S, +KIT_KEY_D, +KIT_KEY_UP,
                   +KIT_KEY_LEFT, +KIT_KEY_RIGHT, +KIT_KEY_DOWN, -1, KIT_KEY_COUNT, 100000})
    EXPECT_EQ(KitKeyDown(code), 0);
  EXPECT_EQ(KitMouseButtons(), 0);
  EXPECT_EQ(KitWheelDelta(1), 0);
}

TEST_F(KitInput, PointerIsInAreaPixels) {
  int x = -1, y = -1;
  KitMousePos(&x, &y);
  EXPECT_GE(x, 0);
  EXPECT_LT(x, 640);
  EXPECT_GE(y, 0);
  EXPECT_LT(y, 480);
}

TEST_F(KitInput, WheelAccumulatesUntilReset) {
  KitSdlPushWheel(2, false);
  KitSdlPushWheel(1, false);
  KitSdlPushWheel(1, true);  // natural scrolling turns the other way
  KitProcessMessages();
  EXPECT_EQ(KitWheelDelta(0), 2);
  EXPECT_EQ(KitWheelDelta(1), 2);
  EXPECT_EQ(KitWheelDelta(1), 0);
  KitSdlPushWheel(-3, false);
  KitProcessMessages();
  EXPECT_EQ(KitWheelDelta(1), -3);
}

TEST_F(KitInput, WheelSumStopsAtTheIntRange) {
  // Each event within what a wheel can report; thousands before one read.
  constexpr int kTurns = 1'000'000;
  for (int i = 0; i < 2200; ++i) KitSdlPushWheel(kTurns, false);
  KitProcessMessages();
  EXPECT_EQ(KitWheelDelta(1), std::numeric_limits<int>::max());
  for (int i = 0; i < 2200; ++i) KitSdlPushWheel(kTurns, true);
  KitProcessMessages();
  EXPECT_EQ(KitWheelDelta(1), std::numeric_limits<int>::min());
  KitSdlPushWheel(std::numeric_limits<int>::min(), true);  // turned round, past the int range
  KitProcessMessages();
  EXPECT_EQ(KitWheelDelta(1), std::numeric_limits<int>::max());
}

constexpr int kJ = 0x24, kK = 0x25;

// Every key itself but J, read as the left arrow, and K, which holds the
// left button and is read as no key.
KitKeyBindings PlayersTable() {
  KitKeyBindings table;
  for (int k = 0; k < KIT_KEY_COUNT; ++k) table.key[k] = static_cast<unsigned char>(k);
  table.key[kJ] = KIT_KEY_LEFT;
  table.key[kK] = 0;
  table.buttons[kK] = KIT_MOUSE_LEFT;
  return table;
}

struct Read {
  unsigned char game[KIT_KEY_COUNT];
  unsigned char device[KIT_KEY_COUNT];
};

// Presses the key named `name` (SDL's name) and reads the keys after the pump.
Read Press(const char* name) {
  KitSdlPushKey(name);
  EXPECT_EQ(KitProcessMessages(), 0);
  Read read;
  KitAllKeys(read.game);
  KitDeviceKeys(read.device);
  return read;
}

TEST_F(KitBindings, ABoundKeyIsReadAsTheKeyItIsBoundTo) {
  const KitKeyBindings table = PlayersTable();
  KitSetKeyBindings(&table);
  const Read j = Press("J");
  EXPECT_EQ(j.game[KIT_KEY_LEFT], 1);
  EXPECT_EQ(j.game[kJ], 0);
  EXPECT_EQ(KitKeyDown(KIT_KEY_LEFT), 1);
  EXPECT_EQ(KitKeyDown(kJ), 0);
  EXPECT_EQ(j.device[kJ], 1) << "the keyboard as pressed";
  EXPECT_EQ(j.device[KIT_KEY_LEFT], 0);
  EXPECT_EQ(KitMouseButtons(), 0);
  // Unbound again: J is J.
  KitSetKeyBindings(nullptr);
  const Read again = Press("J");
  EXPECT_EQ(again.game[kJ], 1);
  EXPECT_EQ(again.game[KIT_KEY_LEFT], 0);
}

TEST_F(KitBindings, AKeyMayHoldAMouseButton) {
  const KitKeyBindings table = PlayersTable();
  KitSetKeyBindings(&table);
  const Read k = Press("K");
  EXPECT_EQ(KitMouseButtons(), KIT_MOUSE_LEFT);
  EXPECT_EQ(k.game[kK], 0);
  EXPECT_EQ(k.device[kK], 1);
  ASSERT_EQ(KitProcessMessages(), 0);  // let go
  EXPECT_EQ(KitMouseButtons(), 0);
}

TEST_F(KitBindings, AReplayedDemoIsReadUnbound) {
  const KitKeyBindings table = PlayersTable();
  KitSetKeyBindings(&table);
  KitReplayInput(1);
  KitReplayKey(kJ, 1);
  KitReplayKey(kK, 1);
  ASSERT_EQ(KitProcessMessages(), 0);
  unsigned char keys[KIT_KEY_COUNT];
  KitAllKeys(keys);
  EXPECT_EQ(keys[kJ], 1);
  EXPECT_EQ(keys[KIT_KEY_LEFT], 0);
  EXPECT_EQ(KitMouseButtons(), 0);
  KitDeviceKeys(keys);
  EXPECT_EQ(keys[kJ], 1);
  KitReplayInput(0);
  EXPECT_EQ(Press("J").game[KIT_KEY_LEFT], 1) << "bound again once the replay is over";
}

TEST_F(KitBindings, TheBindingsOutliveAStartAndEndWithTheKit) {
  KitEnd();
  const KitKeyBindings table = PlayersTable();
  KitSetKeyBindings(&table);  // configuration, before the window opens
  ASSERT_EQ(KitInit(), 0) << KitInitError();
  EXPECT_EQ(Press("J").game[KIT_KEY_LEFT], 1);
  KitEnd();
  ASSERT_EQ(KitInit(), 0) << KitInitError();
  const Read j = Press("J");
  EXPECT_EQ(j.game[kJ], 1);
  EXPECT_EQ(j.game[KIT_KEY_LEFT], 0);
}

TEST_F(KitBindings, KeysAreNamedByThePlayersLayout) {
  // The tests' keyboard has SDL's US layout.
  EXPECT_STREQ(KitKeyName(KIT_KEY_A), "A");
  EXPECT_STREQ(KitKeyName(KIT_KEY_LEFT), "Left");
  EXPECT_STREQ(KitKeyName(KIT_KEY_ESCAPE), "Escape");
  for (int code : {0, 0x54, -1, KIT_KEY_COUNT}) EXPECT_STREQ(KitKeyName(code), "") << code;
}

TEST_F(KitEvents, CloseIsReportedAndSticks) {
  EXPECT_EQ(KitProcessMessages(), 0);
  EXPECT_EQ(KitProcessMessages(), 0);
  KitSdlRequestClose();
  EXPECT_NE(KitProcessMessages(), 0);
  EXPECT_NE(KitProcessMessages(), 0);
}

void PushLater(KitSdlWindowEvent event, int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  KitSdlPushWindowEvent(event);
}

// Gives the focus back after two seconds unless told the test is over, so
// that a pump that waits when it should not still returns, late.
class FocusRescue {
 public:
  FocusRescue() : thread_([this] { Run(); }) {}
  ~FocusRescue() {
    over_ = true;
    thread_.join();
  }

 private:
  void Run() {
    for (int waited = 0; waited < 2000 && !over_; waited += 10)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!over_) KitSdlPushWindowEvent(KitSdlWindowEvent::FocusGained);
  }
  std::atomic<bool> over_{false};
  std::thread thread_;
};

// Without a window manager the window may never get the focus; a lost focus
// it never had must not stop the game.
TEST_F(KitEvents, FocusLostWithoutFocusFirstDoesNotWait) {
  KitSdlPushWindowEvent(KitSdlWindowEvent::FocusLost);
  FocusRescue rescue;
  const auto start = Clock::now();
  EXPECT_EQ(KitProcessMessages(), 0);
  EXPECT_LT(MsSince(start), 1000.0);
}

// A window that has just gone runs its few frames more at once (the game
// shows its pause menu meanwhile), telling the game once that it went.
void RunTheFramesBeforeWaiting() {
  FocusRescue rescue;
  const auto start = Clock::now();
  for (int frame = 0; frame < kKitFramesBeforeWaiting; ++frame) {
    EXPECT_EQ(KitProcessMessages(), 0);
    EXPECT_EQ(KitWindowLeft(), frame == 0 ? 1 : 0) << frame;
  }
  EXPECT_LT(MsSince(start), 1000.0);
}

TEST_F(KitEvents, WaitsWhileFocusIsLostUntilItComesBack) {
  KitSdlPushWindowEvent(KitSdlWindowEvent::FocusGained);
  EXPECT_EQ(KitProcessMessages(), 0);
  EXPECT_EQ(KitWindowLeft(), 0);
  KitSdlPushWindowEvent(KitSdlWindowEvent::FocusLost);
  RunTheFramesBeforeWaiting();
  std::thread user(PushLater, KitSdlWindowEvent::FocusGained, 150);
  const auto start = Clock::now();
  EXPECT_EQ(KitProcessMessages(), 0);
  EXPECT_GE(MsSince(start), 140.0);
  user.join();
  const auto again = Clock::now();
  EXPECT_EQ(KitProcessMessages(), 0);  // active again: no more waiting
  EXPECT_LT(MsSince(again), 1000.0);
}

TEST_F(KitEvents, WaitsWhileMinimisedUntilRestored) {
  KitSdlPushWindowEvent(KitSdlWindowEvent::Minimised);
  RunTheFramesBeforeWaiting();
  std::thread user(PushLater, KitSdlWindowEvent::Restored, 150);
  const auto start = Clock::now();
  EXPECT_EQ(KitProcessMessages(), 0);
  EXPECT_GE(MsSince(start), 140.0);
  user.join();
}

TEST_F(KitEvents, ClosingEndsTheWait) {
  KitSdlPushWindowEvent(KitSdlWindowEvent::Minimised);
  RunTheFramesBeforeWaiting();
  std::thread user([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    KitSdlRequestClose();
  });
  EXPECT_NE(KitProcessMessages(), 0);
  user.join();
}

TEST_F(KitEvents, ConfiningThePointerWithoutFocusIsHarmless) {
  KitConfineMouse(0);
  EXPECT_EQ(KitProcessMessages(), 0);
  KitConfineMouse(1);
  EXPECT_EQ(KitProcessMessages(), 0);
}

}  // namespace
}  // namespace sdltest

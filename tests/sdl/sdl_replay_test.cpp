// A demo watched in the real window: while replayed input is on, the game
// reads only the demo's input, held as the headless backend holds it; the
// keyboard can only end the replay (Escape twice), and the seed the kit
// chose at start-up gives its random numbers again.
#include "platform/kit.h"
#include "tests/sdl/sdl_fixture.h"

namespace sdltest {
namespace {

using KitReplay = KitWindow;

constexpr int kLeftKey = 203, kRightKey = 205;

TEST_F(KitReplay, TheDemosInputStandsInForTheDevices) {
  KitReplayInput(1);
  KitReplayKey(kLeftKey, 1);
  KitReplayPointer(700, -5);
  KitReplayButton(1, 1);
  KitReplayButton(2, 1);
  KitReplayWheel(3);
  KitReplayWheel(-1);
  KitSdlPushKey("Right");
  KitSdlPushWheel(5, false);
  ASSERT_EQ(KitProcessMessages(), 0);
  unsigned char keys[KIT_KEY_COUNT];
  KitAllKeys(keys);
  for (int k = 0; k < KIT_KEY_COUNT; ++k) EXPECT_EQ(keys[k], k == kLeftKey ? 1 : 0) << k;
  EXPECT_EQ(KitKeyDown(kLeftKey), 1);
  EXPECT_EQ(KitKeyDown(kRightKey), 0);
  int x = 0, y = 0;
  KitMousePos(&x, &y);
  EXPECT_EQ(x, 700);
  EXPECT_EQ(y, -5);
  EXPECT_EQ(KitMouseButtons(), 3);
  EXPECT_EQ(KitWheelDelta(1), 2);
  EXPECT_EQ(KitWheelDelta(1), 0);
  // Held until changed, read after read.
  KitReplayButton(1, 0);
  KitReplayKey(kLeftKey, 0);
  ASSERT_EQ(KitProcessMessages(), 0);
  EXPECT_EQ(KitMouseButtons(), 2);
  EXPECT_EQ(KitMouseButtons(), 2);
  EXPECT_EQ(KitKeyDown(kLeftKey), 0);
  // Off again: the devices, where the demo's input no longer counts.
  KitReplayInput(0);
  KitSdlPushKey("Right");
  ASSERT_EQ(KitProcessMessages(), 0);
  EXPECT_EQ(KitKeyDown(kRightKey), 1);
  EXPECT_EQ(KitMouseButtons() & 2, 0);
}

TEST_F(KitReplay, EscapeTwiceEndsAReplayAndOnlyAReplay) {
  KitSdlPushKey("Escape");
  KitSdlPushKey("Escape");
  EXPECT_EQ(KitProcessMessages(), 0) << "playing, Escape is the game's";
  KitReplayInput(1);
  KitSdlPushKey("Escape");
  EXPECT_EQ(KitProcessMessages(), 0) << "one press does not end the replay";
  KitSdlPushKey("Escape");
  EXPECT_NE(KitProcessMessages(), 0);
  KitReplayInput(0);
}

TEST_F(KitReplay, TheStartSeedGivesTheSameNumbersAgain) {
  int first[8];
  for (int& n : first) n = KitRandom(1'000'000);
  KitSeedRandom(KitStartSeed());
  for (int n : first) EXPECT_EQ(KitRandom(1'000'000), n);
}

}  // namespace
}  // namespace sdltest

// What the headless backend makes of the game's key bindings and its asks
// of the window, the window's going, and the lines and circles drawn, which
// tests and tools read back.
#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "support/world.h"

namespace pravonel::testing {
namespace {

using HeadlessKit = World;

constexpr int kJ = 0x24, kK = 0x25;

// The tables are indexed by the device's key and hold what the game is to see: another key, or a
// mouse button. J and K are the only keys given an entry here.
KitKeyBindings JIsLeftAndKClicks() {
  KitKeyBindings table;
  table.key[kJ] = KIT_KEY_LEFT;
  table.buttons[kK] = KIT_MOUSE_LEFT;
  return table;
}

TEST_F(HeadlessKit, TheScriptedKeysAreReadThroughTheBindings) {
  const KitKeyBindings table = JIsLeftAndKClicks();
  KitSetKeyBindings(&table);
  headless::SetKey(kJ, true);
  headless::SetKey(kK, true);
  headless::SetKey(KIT_KEY_A, true);  // bound to nothing
  unsigned char keys[KIT_KEY_COUNT];
  KitAllKeys(keys);
  // Only the bound result shows. J no longer reads as itself, K turns into a button and leaves no
  // key behind, and A, which has no entry, reads as up.
  for (int k = 0; k < KIT_KEY_COUNT; ++k) EXPECT_EQ(keys[k], k == KIT_KEY_LEFT ? 1 : 0) << k;
  EXPECT_EQ(KitKeyDown(KIT_KEY_LEFT), 1);
  EXPECT_EQ(KitMouseButtons(), KIT_MOUSE_LEFT);
  // This reads the keys as the device holds them, before any binding, so all three show under
  // their own codes.
  KitDeviceKeys(keys);
  for (int k = 0; k < KIT_KEY_COUNT; ++k)
    EXPECT_EQ(keys[k], k == kJ || k == kK || k == KIT_KEY_A ? 1 : 0) << k;
  // A demo replayed is read unbound.
  KitReplayInput(1);
  EXPECT_EQ(KitKeyDown(kJ), 1);
  EXPECT_EQ(KitKeyDown(KIT_KEY_LEFT), 0);
  EXPECT_EQ(KitMouseButtons(), 0);
  // Ending the replay brings the bindings back without setting the table again.
  KitReplayInput(0);
  EXPECT_EQ(KitKeyDown(KIT_KEY_LEFT), 1);
  // A fresh backend has none.
  headless::Reset();
  // With no table at all a key passes through as itself, unlike an unbound key while a table is
  // set.
  headless::SetKey(kJ, true);
  EXPECT_EQ(KitKeyDown(kJ), 1);
  EXPECT_EQ(KitKeyDown(KIT_KEY_LEFT), 0);
  EXPECT_STREQ(KitKeyName(KIT_KEY_A), "");  // the game names the keys itself
}

// The mouse's own buttons, before the keys and the pads lay theirs.
TEST_F(HeadlessKit, TheDevicesButtonsLeaveOutWhatKeysAndPadsHold) {
  const KitKeyBindings table = JIsLeftAndKClicks();
  KitSetKeyBindings(&table);
  headless::SetKey(kK, true);
  // The left button is held twice over, by the bound K and by the pad, and the right one by the
  // mouse itself, so the two readings below must differ by exactly the left.
  KitPadInput pads;
  pads.buttons = KIT_MOUSE_LEFT;
  KitSetPadInput(&pads);
  headless::SetButton(KIT_MOUSE_RIGHT, true);
  EXPECT_EQ(KitMouseButtons(), KIT_MOUSE_LEFT | KIT_MOUSE_RIGHT);
  EXPECT_EQ(KitDeviceButtons(), KIT_MOUSE_RIGHT);
  EXPECT_EQ(KitDeviceButtons(), KIT_MOUSE_RIGHT) << "reading takes nothing away";
}

TEST_F(HeadlessKit, TheWindowGoingIsToldOnceEachTime) {
  EXPECT_EQ(KitWindowLeft(), 0);
  // What counts is the change from active to inactive, and reading it uses it up. Repeating the
  // inactive state is no change; only a return in between lets the next going be told.
  headless::SetActive(false);
  EXPECT_EQ(KitWindowLeft(), 1);
  EXPECT_EQ(KitWindowLeft(), 0) << "once";
  headless::SetActive(false);
  EXPECT_EQ(KitWindowLeft(), 0) << "still away: it did not go again";
  headless::SetActive(true);
  EXPECT_EQ(KitWindowLeft(), 0) << "coming back is no going";
  headless::SetActive(false);
  EXPECT_EQ(KitWindowLeft(), 1);
}

TEST_F(HeadlessKit, LinesAndCirclesAreRecordedAsDrawn) {
  // Clearing first means the two calls below are the whole record, in drawing order.
  KitClearScreen();
  KitDrawLine(1, 2, 30, 40, KitColor(255, 255, 255));
  KitDrawCircle(100, 120, 7, KitColor(0, 0, 0));
  ASSERT_EQ(headless::Calls().size(), 2u);
  const headless::DrawCall& line = headless::Calls()[0];
  EXPECT_EQ(line.type, headless::DrawCall::Type::Line);
  // Comparing the fields as one vector makes a failure print them all together.
  EXPECT_EQ(std::vector<int>({line.x, line.y, line.x2, line.y2, line.colour}),
            std::vector<int>({1, 2, 30, 40, 0xFFFFFF}));
  const headless::DrawCall& circle = headless::Calls()[1];
  EXPECT_EQ(circle.type, headless::DrawCall::Type::Circle);
  EXPECT_EQ(std::vector<int>({circle.x, circle.y, circle.radius, circle.colour}),
            std::vector<int>({100, 120, 7, 0}));
}

TEST_F(HeadlessKit, FullscreenAndTheWindowsScaleAreKept) {
  headless::PlaceWindow({40, 30, 1000, 750, false});
  EXPECT_EQ(KitLargestScale(), 2);
  KitSetFullscreen(1);
  EXPECT_EQ(KitIsFullscreen(), 1);
  // The new size goes into the placement kept for later, 2 * 640 by 2 * 480, while the position
  // stays at 40, 30.
  KitSetWindowScale(2);  // while fullscreen: the size to come back at
  int x = 0, y = 0, width = 0, height = 0;
  ASSERT_EQ(KitGetWindowPlacement(&x, &y, &width, &height), 1);
  EXPECT_EQ(x, 40);
  EXPECT_EQ(y, 30);
  EXPECT_EQ(width, 1280);
  EXPECT_EQ(height, 960);
  KitSetFullscreen(0);
  EXPECT_FALSE(headless::Window().fullscreen);
  headless::SetLargestScale(3);
  // The scale asked for is held between 1 and the largest: 9 becomes 3, giving 1920 by 1440, and 0
  // becomes 1.
  const struct {
    int asked, width, height;
  } cases[] = {{1, 640, 480}, {3, 1920, 1440}, {9, 1920, 1440}, {0, 640, 480}};
  for (const auto& c : cases) {
    KitSetWindowScale(c.asked);
    EXPECT_EQ(headless::Window().width, c.width) << c.asked;
    EXPECT_EQ(headless::Window().height, c.height) << c.asked;
  }
  // Even a largest scale of 0 reads back as 1, so the range is never empty.
  headless::SetLargestScale(0);
  EXPECT_EQ(KitLargestScale(), 1);
}

}  // namespace
}  // namespace pravonel::testing

// Pads in the SDL backend: SDL's virtual joystick, opened as a game
// controller, plugged in and out while the kit runs; what the kit reports of
// it; and the pad's input laid over the keyboard and mouse.
#include "tests/sdl/sdl_fixture.h"

namespace sdltest {
namespace {

using KitPads = KitWindow;

constexpr int kLeftX = 0, kRightY = 3, kRightTrigger = 5;  // SDL's axis order
// The virtual pad calls take these indexes, but KitPad reports buttons as a mask: index 0 set here
// is compared with KIT_PAD_A there.
constexpr int kButtonA = 0, kButtonStart = 6;               // KitPadButton bit index

TEST_F(KitPads, APadPluggedInIsReportedUntilItIsUnplugged) {
  KitProcessMessages();
  ASSERT_EQ(KitPadCount(), 0);
  const int pad = KitSdlAttachVirtualPad();
  // The count and the state are read only after a pump, so each change to the virtual pad is
  // followed by KitProcessMessages before it is checked.
  ASSERT_GE(pad, 0);
  KitProcessMessages();
  ASSERT_EQ(KitPadCount(), 1);

  EXPECT_TRUE(KitSdlSetVirtualPadAxis(pad, kLeftX, -20000));
  EXPECT_TRUE(KitSdlSetVirtualPadAxis(pad, kRightY, 30000));
  EXPECT_TRUE(KitSdlSetVirtualPadAxis(pad, kRightTrigger, 32767));
  EXPECT_TRUE(KitSdlSetVirtualPadButton(pad, kButtonStart, true));
  KitProcessMessages();
  KitPad state;
  ASSERT_EQ(KitPadRead(0, &state), 1);
  EXPECT_EQ(state.leftX, -20000);
  EXPECT_EQ(state.rightY, 30000);
  EXPECT_EQ(state.rightTrigger, 32767);
  EXPECT_EQ(state.leftTrigger, 0);
  EXPECT_EQ(state.buttons, KIT_PAD_START);

  EXPECT_TRUE(KitSdlDetachVirtualPad(pad));
  KitProcessMessages();
  EXPECT_EQ(KitPadCount(), 0);
  // The same struct still holds -20000 and the Start bit from the read above, so the zeros below
  // show that a failed read clears it.
  EXPECT_EQ(KitPadRead(0, &state), 0);
  EXPECT_EQ(state.buttons, 0u);
  EXPECT_EQ(state.leftX, 0);
}

TEST_F(KitPads, AButtonTappedBetweenTwoLooksIsSeenOnce) {
  const int pad = KitSdlAttachVirtualPad();
  ASSERT_GE(pad, 0);
  KitProcessMessages();
  KitSdlSetVirtualPadButton(pad, kButtonA, true);
  // Press and release both come before the pump. Looking only at what is held at the pump would
  // miss the tap.
  KitSdlSetVirtualPadButton(pad, kButtonA, false);
  KitProcessMessages();
  KitPad state;
  KitPadRead(0, &state);
  EXPECT_EQ(state.buttons, KIT_PAD_A) << "released before the pump, still seen";
  KitProcessMessages();
  KitPadRead(0, &state);
  EXPECT_EQ(state.buttons, 0u) << "and only once";
  KitSdlDetachVirtualPad(pad);
}

TEST_F(KitPads, SeveralPadsAreReportedInTheOrderTheyCame) {
  const int first = KitSdlAttachVirtualPad();
  const int second = KitSdlAttachVirtualPad();
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  KitSdlSetVirtualPadButton(second, kButtonA, true);
  KitProcessMessages();
  KitProcessMessages();
  ASSERT_EQ(KitPadCount(), 2);
  KitPad state;
  // The index is the pad's place in order of arrival, not the number the attach call returned.
  // Once the first pad goes, the second is read at 0, yet it is still detached by its own number.
  KitPadRead(1, &state);
  EXPECT_EQ(state.buttons, KIT_PAD_A);
  KitSdlDetachVirtualPad(first);
  KitProcessMessages();
  ASSERT_EQ(KitPadCount(), 1);
  KitPadRead(0, &state);
  EXPECT_EQ(state.buttons, KIT_PAD_A) << "the second pad moved down";
  KitSdlDetachVirtualPad(second);
}

TEST_F(KitPads, ThePadsInputIsLaidOverKeyboardAndMouse) {
  KitProcessMessages();
  KitPadInput input;
  input.keys[205] = 1;
  input.buttons = 2;
  input.ownsPointer = 1;
  // Both coordinates lie outside the 640 by 480 area, so a pointer clamped to the window would
  // fail the checks below.
  input.pointerX = -40;
  input.pointerY = 700;
  KitSetPadInput(&input);
  EXPECT_EQ(KitKeyDown(205), 1);
  EXPECT_EQ(KitKeyDown(203), 0);
  unsigned char keys[KIT_KEY_COUNT];
  KitAllKeys(keys);
  EXPECT_EQ(keys[205], 1);
  // Only the two lowest button bits are compared; 2 means the second is down and the first is not.
  EXPECT_EQ(KitMouseButtons() & 3, 2);
  int x = 0, y = 0;
  KitMousePos(&x, &y);
  EXPECT_EQ(x, -40);
  EXPECT_EQ(y, 700);
  // Null takes the overlay away, and its key and button must go with it.
  KitSetPadInput(nullptr);
  EXPECT_EQ(KitKeyDown(205), 0);
  EXPECT_EQ(KitMouseButtons() & 3, 0);
}

}  // namespace
}  // namespace sdltest

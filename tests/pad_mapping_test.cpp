// The gamepad mapping on its own: sticks to directions, triggers, the aim
// point, several pads, pointer ownership and the menus.
#include "services/pad_mapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace pravonel::pad {
namespace {

// Drives the pad mapping in two layers: first the plain functions for sticks, D-pad, triggers,
// aiming and several pads, then a Mapper that remembers what was held from frame to frame. The
// fixture plays the game's part: Frame() works out which button lies under the pointer, calls
// Map() and feeds a pointer the mapper owns back into the situation, so each frame starts from the
// last one's result. Tests of independent cases call Map() on a new Mapper, while tests of
// presses, holds and pointer ownership keep one mapper and depend on the order of their frames.
constexpr double kPi = 3.14159265358979323846;

// A stick pushed `fraction` of the way at `degrees`, clockwise on screen
// from the right.
struct Stick {
  int x, y;
};
// Screen y grows downwards, so the sine is used without a change of sign: At(270, 0.9) has x 0 and
// a negative y, which is up. Rounding also turns the tiny remainder of cos(270 degrees) into a
// true 0.
Stick At(double degrees, double fraction) {
  const double r = fraction * KIT_PAD_AXIS_MAX;
  return {static_cast<int>(std::lround(r * std::cos(degrees * kPi / 180))),
          static_cast<int>(std::lround(r * std::sin(degrees * kPi / 180)))};
}

TEST(PadStick, EightDirectionsWithARadialDeadZoneAndHysteresis) {
  struct Case {
    const char* what;
    Stick stick;
    Direction previous;
    Direction expected;
  };
  // The third column is the direction of the frame before. With none, the nearest of the eight
  // wins, so 25 degrees is already the diagonal (border at 22.5). With one, it is kept at 32
  // degrees from its centre and lost at 33: right survives 32 but not 34, and the diagonal at 45
  // survives 20 but not 12. The angle must be measured round the circle, or 350 degrees would
  // count as far from right. The dead zone goes by the stick's length, a quarter of full travel,
  // and clears the direction whatever came before.
  const Case cases[] = {
      {"at rest", {0, 0}, kNoDirection, kNoDirection},
      {"just inside the dead zone", At(0, 0.24), kNoDirection, kNoDirection},
      {"just outside it", At(0, 0.26), kNoDirection, kRight},
      {"dead zone is radial: 0.18 per axis on a diagonal", At(45, 0.26), kNoDirection,
       kDownRight},
      {"diagonal inside the dead zone", At(45, 0.24), kNoDirection, kNoDirection},
      {"full right", {32767, 0}, kNoDirection, kRight},
      {"full left", {-32768, 0}, kNoDirection, kLeft},
      {"full up", {0, -32768}, kNoDirection, kUp},
      {"full down", {0, 32767}, kNoDirection, kDown},
      {"down-right", At(45, 1), kNoDirection, kDownRight},
      {"down-left", At(135, 1), kNoDirection, kDownLeft},
      {"up-left", At(225, 1), kNoDirection, kUpLeft},
      {"up-right", At(315, 1), kNoDirection, kUpRight},
      {"25 degrees, fresh: the diagonal", At(25, 1), kNoDirection, kDownRight},
      {"25 degrees after right: still right", At(25, 1), kRight, kRight},
      {"32 degrees after right: still right", At(32, 1), kRight, kRight},
      {"34 degrees after right: the diagonal", At(34, 1), kRight, kDownRight},
      {"20 degrees after the diagonal: still the diagonal", At(20, 1), kDownRight, kDownRight},
      {"12 degrees after the diagonal: right", At(12, 1), kDownRight, kRight},
      {"across zero: 350 degrees after right", At(350, 1), kRight, kRight},
      {"across zero: 340 degrees after up-right", At(340, 1), kUpRight, kUpRight},
      {"half way round: the previous direction is left", At(180, 1), kRight, kLeft},
      {"released: no direction, whatever came before", At(90, 0.1), kDown, kNoDirection},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StickDirection(c.stick.x, c.stick.y, c.previous), c.expected) << c.what;
}

TEST(PadStick, DpadGivesEightDirectionsAndOppositesCancel) {
  struct Case {
    unsigned buttons;
    Direction expected;
  };
  // Opposites cancel on their own axis only: up, down and left together still give left. Buttons
  // outside the D-pad must not leak in, which the A and Start row checks.
  const Case cases[] = {
      {0, kNoDirection},
      {KIT_PAD_DPAD_UP, kUp},
      {KIT_PAD_DPAD_DOWN | KIT_PAD_DPAD_RIGHT, kDownRight},
      {KIT_PAD_DPAD_UP | KIT_PAD_DPAD_LEFT, kUpLeft},
      {KIT_PAD_DPAD_UP | KIT_PAD_DPAD_DOWN, kNoDirection},
      {KIT_PAD_DPAD_UP | KIT_PAD_DPAD_DOWN | KIT_PAD_DPAD_LEFT, kLeft},
      {KIT_PAD_A | KIT_PAD_START, kNoDirection},
  };
  for (const Case& c : cases) EXPECT_EQ(DpadDirection(c.buttons), c.expected) << c.buttons;
}

TEST(PadTrigger, PressedAboveHalfReleasedBelowAThird) {
  struct Case {
    int value;
    bool wasHeld, expected;
  };
  // Between the two limits the earlier state decides: 15000 stays held if it was held, while 14000
  // is no press if it was not. The limits are exact here: a press needs 16385, and a held trigger
  // lets go at 11468, about 35 percent of 32767.
  const Case cases[] = {
      {0, false, false},         {16384, false, false}, {16385, false, true},
      {32767, false, true},      {15000, true, true},   {11469, true, true},
      {11468, true, false},      {0, true, false},      {14000, false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TriggerHeld(c.value, c.wasHeld), c.expected) << c.value << " " << c.wasHeld;
}

TEST(PadAim, ThePointerLiesAFixedDistanceFromTheShipAndMayLeaveTheArea) {
  struct Case {
    const char* what;
    Vec2 ship;
    Stick stick;
    int x, y;
  };
  // Only the stick's angle counts, not how far it is pushed: 9000 reaches the same 100 pixels as
  // 32767. On the diagonal each axis gets 100 * 0.7071 = 70.7, rounded to 71, hence 391 and 501.
  // Nothing clamps the result, so a ship at x 12 aiming left gives -88 and keeps its true angle.
  const Case cases[] = {
      {"right", {320, 430}, {32767, 0}, 420, 430},
      {"up", {320, 430}, {0, -32768}, 320, 330},
      {"a light push reaches as far", {320, 430}, {9000, 0}, 420, 430},
      {"down-right, below the area", {320, 430}, {20000, 20000}, 391, 501},
      {"left of the left edge", {12, 240}, {-30000, 0}, -88, 240},
      {"above the top edge", {300, 12}, {0, -30000}, 300, -88},
  };
  for (const Case& c : cases) {
    int x = 0, y = 0;
    AimPoint(c.ship, c.stick.x, c.stick.y, &x, &y);
    EXPECT_EQ(x, c.x) << c.what;
    EXPECT_EQ(y, c.y) << c.what;
  }
}

TEST(PadCombine, AnyPadDrives) {
  KitPad pads[2];
  pads[0].buttons = KIT_PAD_A;
  pads[0].leftX = 10000;
  pads[0].rightY = -30000;
  pads[0].leftTrigger = 20000;
  pads[1].buttons = KIT_PAD_START;
  pads[1].leftY = 25000;
  pads[1].rightX = 9000;
  pads[1].rightTrigger = 30000;
  // Buttons are joined, but a stick is taken whole from the pad that pushes it further. Picking
  // each axis by itself would give a left stick of (10000, 25000), a direction that neither player
  // holds.
  const KitPad all = Combine(pads, 2);
  EXPECT_EQ(all.buttons, KIT_PAD_A | KIT_PAD_START);
  EXPECT_EQ(all.leftX, 0);  // the second pad pushes its left stick further
  EXPECT_EQ(all.leftY, 25000);
  EXPECT_EQ(all.rightX, 0);  // the first pushes its right stick further
  EXPECT_EQ(all.rightY, -30000);
  EXPECT_EQ(all.leftTrigger, 20000);
  EXPECT_EQ(all.rightTrigger, 30000);
  // A count of zero must give a pad at rest, even though the array passed in still has buttons and
  // sticks held.
  const KitPad none = Combine(pads, 0);
  EXPECT_EQ(none.buttons, 0u);
  EXPECT_EQ(none.leftX, 0);
}

// A sequence of frames through one mapper.
class PadMapper : public ::testing::Test {
 protected:
  // The context is left at its default, which the tests below use as being in play. The ship's
  // place is the base of the aim points they expect, such as (320, 330) for straight up.
  PadMapper() {
    now.padPresent = true;
    now.hasShip = true;
    now.ship = Vec2(320, 430);
  }

  KitPadInput Frame() {
    // As the game finds it: the first button whose rectangle holds the pointer.
    now.buttonUnder = -1;
    // Counting down lets the lowest matching index be written last and so win. Testing before the
    // decrement keeps the unsigned index from wrapping when there are no buttons.
    for (std::size_t i = now.buttonCount; i-- > 0;)
      if (PointInRect(now.buttons[i].topLeft, now.buttons[i].size, Vec2(now.pointerX, now.pointerY)))
        now.buttonUnder = static_cast<int>(i);
    // buttonUnder was found from the pointer as it stood before this call. A pointer that Map()
    // moves onto a button is therefore over it only from the next frame on.
    KitPadInput out = mapper.Map(now);
    // The game's pointer follows whoever owns it.
    if (out.ownsPointer) {
      now.pointerX = out.pointerX;
      now.pointerY = out.pointerY;
    }
    // A mouse movement counts for one frame only; left set, it would take the pointer from the pad
    // again in each later frame.
    now.mouseMoved = false;
    return out;
  }
  void Hold(unsigned bit) { now.pad.buttons |= bit; }
  void Let(unsigned bit) { now.pad.buttons &= ~bit; }
  // Takes effect at the next Frame(), which finds the button under the new place and passes the
  // movement on.
  void MoveMouse(int x, int y) {
    now.pointerX = x;
    now.pointerY = y;
    now.mouseMoved = true;
  }
  // The title's two buttons (their click rectangles).
  void Title() {
    // The pad puts the pointer on a button's centre, which gives the numbers the menu tests
    // expect: 260 + 120 / 2 = 320 and 350 + 24 / 2 = 362 for the first, 320 and 400 + 24 / 2 = 412
    // for the second.
    now.context = Context::kTitle;
    now.buttons[0] = {Vec2(260, 350), Vec2(120, 24)};
    now.buttons[1] = {Vec2(270, 400), Vec2(100, 24)};
    now.buttonCount = 2;
  }

  // Codes come out in ascending order with one space between them, so up and right read "200 205"
  // whichever was set first. Here 1 is Escape, 200 up, 203 left, 205 right and 208 down.
  static std::string Keys(const KitPadInput& in) {
    std::string held;
    for (int k = 0; k < KIT_KEY_COUNT; ++k)
      if (in.keys[k]) held += (held.empty() ? "" : " ") + std::to_string(k);
    return held;
  }

  Mapper mapper;
  Situation now;
};

TEST_F(PadMapper, MovementBecomesTheArrowKeysAndTheDpadComesFirst) {
  struct Case {
    const char* what;
    Stick stick;
    unsigned dpad;
    const char* keys;
  };
  const Case cases[] = {
      {"stick at rest", {0, 0}, 0, ""},
      {"stick right", {30000, 0}, 0, "205"},
      {"stick up-right", At(315, 1), 0, "200 205"},
      {"stick down-left", At(135, 1), 0, "203 208"},
      {"D-pad up over the stick's down", {0, 30000}, KIT_PAD_DPAD_UP, "200"},
      {"D-pad down and left", {0, 0}, KIT_PAD_DPAD_DOWN | KIT_PAD_DPAD_LEFT, "203 208"},
  };
  for (const Case& c : cases) {
    // A new mapper for each case, since a direction remembered from the row before could hold on
    // through hysteresis and change the result.
    Mapper fresh;
    now.pad = KitPad{};
    now.pad.leftX = c.stick.x;
    now.pad.leftY = c.stick.y;
    now.pad.buttons = c.dpad;
    EXPECT_EQ(Keys(fresh.Map(now)), c.keys) << c.what;
  }
}

TEST_F(PadMapper, ATurningStickDoesNotFlickerBetweenAxisAndDiagonal) {
  int changes = 0;
  std::string last;
  // Wobbling around 22.5 degrees, the border of right and down-right.
  for (int frame = 0; frame < 40; ++frame) {
    // The stick swings between 16.5 and 28.5 degrees. The first frame settles on right, and 28.5
    // is still within the 32 degrees at which right is kept. With a bare border at 22.5 the keys
    // would change in each of the 39 later frames.
    const Stick s = At(22.5 + (frame % 2 ? 6 : -6), 0.9);
    now.pad.leftX = s.x;
    now.pad.leftY = s.y;
    const std::string keys = Keys(Frame());
    if (frame > 0 && keys != last) ++changes;
    last = keys;
  }
  EXPECT_EQ(changes, 0);
}

TEST_F(PadMapper, TriggersAndShouldersAreTheMouseButtons) {
  struct Case {
    const char* what;
    int leftTrigger, rightTrigger;
    unsigned buttons;
    int mouse;
  };
  // The sides cross over: the pad's right hand holds mouse bit 1, the left button, and its left
  // hand bit 2. Both together add up to 3.
  const Case cases[] = {
      {"nothing", 0, 0, 0, 0},
      {"right trigger past half", 0, 20000, 0, 1},
      {"right trigger under half", 0, 15000, 0, 0},
      {"right shoulder", 0, 0, KIT_PAD_RIGHT_SHOULDER, 1},
      {"left trigger", 30000, 0, 0, 2},
      {"left shoulder", 0, 0, KIT_PAD_LEFT_SHOULDER, 2},
      {"both", 30000, 30000, 0, 3},
  };
  for (const Case& c : cases) {
    Mapper fresh;
    now.pad = KitPad{};
    now.pad.leftTrigger = c.leftTrigger;
    now.pad.rightTrigger = c.rightTrigger;
    now.pad.buttons = c.buttons;
    EXPECT_EQ(fresh.Map(now).buttons, c.mouse) << c.what;
  }
}

TEST_F(PadMapper, ATriggerHeldHalfWayStaysHeldUntilItFallsBelowAThird) {
  // One mapper sees the whole travel. 17000 presses, 14000 and 12000 stay held above 11468, and
  // 11000 lets go. The second 14000 gives 0 where the first gave 1, because by then the trigger is
  // no longer held.
  const int travel[] = {10000, 17000, 14000, 12000, 11000, 14000, 17000};
  const int expected[] = {0, 1, 1, 1, 0, 0, 1};
  for (int i = 0; i < 7; ++i) {
    now.pad.rightTrigger = travel[i];
    EXPECT_EQ(Frame().buttons, expected[i]) << travel[i];
  }
}

// Escape follows the press and not the hold, so a second Escape needs a frame in which the mapper
// sees Start up.
TEST_F(PadMapper, StartIsEscapeForOneFrameAPress) {
  Hold(KIT_PAD_START);
  EXPECT_EQ(Keys(Frame()), "1");
  EXPECT_EQ(Keys(Frame()), "");  // still held: the game sees the release now
  Let(KIT_PAD_START);
  EXPECT_EQ(Keys(Frame()), "");
  Hold(KIT_PAD_START);
  EXPECT_EQ(Keys(Frame()), "1");
}

TEST_F(PadMapper, BIsEscapeInThePauseMenuAndTheOptionsOnly) {
  Hold(KIT_PAD_B);
  EXPECT_EQ(Keys(Frame()), "") << "in play";
  Let(KIT_PAD_B);
  // A frame with B up, so that the next context gets a press of its own and not one held over from
  // the last.
  Frame();
  Title();
  Hold(KIT_PAD_B);
  EXPECT_EQ(Keys(Frame()), "") << "on the title";
  Let(KIT_PAD_B);
  Frame();
  now.context = Context::kPause;
  Hold(KIT_PAD_B);
  EXPECT_EQ(Keys(Frame()), "1") << "paused";
  Let(KIT_PAD_B);
  Frame();
  now.context = Context::kPage;
  Hold(KIT_PAD_B);
  EXPECT_EQ(Keys(Frame()), "1") << "the options: back";
}

// Follows the pointer as it changes hands. While the stick is held the aim is worked out afresh
// from the ship; once it is let go the last point stays, so the ship's move to 340 leaves the
// pointer at 330. The last push then aims from the ship's new place: 340 + 100 = 440.
TEST_F(PadMapper, TheRightStickAimsAndTheMouseTakesThePointerBack) {
  now.pointerX = 50;
  now.pointerY = 60;
  KitPadInput out = Frame();
  EXPECT_EQ(out.ownsPointer, 0) << "the mouse has it until the stick moves";

  now.pad.rightY = -30000;  // aim up
  out = Frame();
  EXPECT_EQ(out.ownsPointer, 1);
  EXPECT_EQ(out.pointerX, 320);
  EXPECT_EQ(out.pointerY, 330);

  now.ship = Vec2(330, 430);  // the ship moves: the aim follows while held
  out = Frame();
  EXPECT_EQ(out.pointerX, 330);

  now.pad.rightY = 0;  // let go: the pointer stays where it was
  now.ship = Vec2(340, 430);
  out = Frame();
  EXPECT_EQ(out.ownsPointer, 1);
  EXPECT_EQ(out.pointerX, 330);
  EXPECT_EQ(out.pointerY, 330);

  MoveMouse(100, 100);
  out = Frame();
  EXPECT_EQ(out.ownsPointer, 0) << "a moving mouse takes it at once";

  now.pad.rightX = 30000;
  out = Frame();
  EXPECT_EQ(out.ownsPointer, 1) << "the stick moves: the pad takes it again";
  EXPECT_EQ(out.pointerX, 440);
  EXPECT_EQ(out.pointerY, 430);
}

TEST_F(PadMapper, AStickHeldWhileTheMouseMovesRetakesThePointerOnlyWhenItTurns) {
  const Stick up = At(270, 0.9);
  now.pad.rightX = up.x;
  now.pad.rightY = up.y;
  EXPECT_EQ(Frame().ownsPointer, 1);
  MoveMouse(100, 100);
  EXPECT_EQ(Frame().ownsPointer, 0);
  // The mouse is still in this frame, yet the pad must not win the pointer back just because its
  // stick is out; otherwise the two would fight over it.
  EXPECT_EQ(Frame().ownsPointer, 0) << "the stick is held still";
  const Stick slightly = At(274, 0.9);
  now.pad.rightX = slightly.x;
  now.pad.rightY = slightly.y;
  EXPECT_EQ(Frame().ownsPointer, 0) << "a wobble of 4 degrees";
  const Stick turned = At(290, 0.9);
  now.pad.rightX = turned.x;
  now.pad.rightY = turned.y;
  EXPECT_EQ(Frame().ownsPointer, 1) << "turned by 20 degrees";
}

TEST_F(PadMapper, UpAndDownStepThroughTheMenuButtonsRoundTheEnds) {
  Title();
  struct Step {
    unsigned dpad;
    int pointerY;  // -1: not the pad's
  };
  // Each row is one frame and sets the whole button state. The rows with 0 release the D-pad so
  // that the next row is a new press; the doubled down shows that holding does not step again.
  // Down from 412 goes round to 362, and up from 362 round to 412.
  const Step steps[] = {
      {KIT_PAD_DPAD_DOWN, 362}, {0, 362},  {KIT_PAD_DPAD_DOWN, 412}, {KIT_PAD_DPAD_DOWN, 412},
      {0, 412},                 {KIT_PAD_DPAD_DOWN, 362}, {0, 362},  {KIT_PAD_DPAD_UP, 412},
      {0, 412},                 {KIT_PAD_DPAD_UP, 362},
  };
  for (const Step& step : steps) {
    now.pad.buttons = step.dpad;
    const KitPadInput out = Frame();
    ASSERT_EQ(out.ownsPointer, 1);
    EXPECT_EQ(out.pointerY, step.pointerY);
    EXPECT_EQ(Keys(out), "") << "a menu holds no movement key";
  }
  EXPECT_EQ(now.pointerX, 320);
}

TEST_F(PadMapper, TheLeftStickStepsThroughTheMenuToo) {
  Title();
  now.pointerX = 0;
  now.pointerY = 0;
  now.pad.leftY = -30000;
  EXPECT_EQ(Frame().pointerY, 412) << "up from no button: the last";
  EXPECT_EQ(Frame().pointerY, 412) << "held: no repeat";
  // The stick has to pass through rest before it can step again, as the D-pad has to be released.
  // Down from the last button then goes round to the first.
  now.pad.leftY = 0;
  Frame();
  now.pad.leftY = 30000;
  EXPECT_EQ(Frame().pointerY, 362);
}

// Choosing and clicking take two presses of A. The first finds no button under the pointer, so it
// only moves it there; pressing as well would click something the player had not yet seen chosen.
// The second holds the mouse button until A is let go, and the pointer must not move meanwhile,
// for the click comes with the release.
TEST_F(PadMapper, AOnAButtonIsAStillClickAndOffEveryButtonChoosesTheFirst) {
  Title();
  now.pointerX = 10;
  now.pointerY = 10;
  Hold(KIT_PAD_A);
  KitPadInput out = Frame();
  EXPECT_EQ(out.buttons, 0) << "off every button: no press";
  EXPECT_EQ(out.ownsPointer, 1);
  EXPECT_EQ(out.pointerY, 362) << "the pointer goes onto the first button";
  Let(KIT_PAD_A);
  Frame();

  Hold(KIT_PAD_A);
  out = Frame();
  EXPECT_EQ(out.buttons, 1) << "on a button: pressed";
  const int x = out.pointerX, y = out.pointerY;
  out = Frame();
  EXPECT_EQ(out.buttons, 1) << "held while A is";
  EXPECT_EQ(out.pointerX, x);
  EXPECT_EQ(out.pointerY, y);
  Let(KIT_PAD_A);
  out = Frame();
  EXPECT_EQ(out.buttons, 0) << "released: the click";
  EXPECT_EQ(out.pointerX, x);
  EXPECT_EQ(out.pointerY, y);
}

TEST_F(PadMapper, TheRightStickDoesNotAimInAMenu) {
  Title();
  now.pointerX = 10;
  now.pointerY = 10;
  // In play this push would take the pointer; in a menu it stays with the mouse.
  now.pad.rightX = 30000;
  EXPECT_EQ(Frame().ownsPointer, 0);
}

TEST_F(PadMapper, UnpluggingLetsGoOfEverything) {
  now.pad.leftX = 30000;
  now.pad.rightY = -30000;
  now.pad.rightTrigger = 30000;
  Hold(KIT_PAD_START);
  const KitPadInput held = Frame();
  EXPECT_NE(Keys(held), "");
  EXPECT_EQ(held.buttons, 1);
  EXPECT_EQ(held.ownsPointer, 1);
  // The pad's state is left as it was, with sticks, trigger and Start still held, so it is the
  // missing pad alone that empties the result. The mapper must forget what was held too: that is
  // why Start gives Escape again after plugging in.
  now.padPresent = false;
  const KitPadInput gone = Frame();
  EXPECT_EQ(Keys(gone), "");
  EXPECT_EQ(gone.buttons, 0);
  EXPECT_EQ(gone.ownsPointer, 0);
  // Plugged in again with Start still held: a new press.
  now.padPresent = true;
  EXPECT_EQ(Keys(Frame()), "1 205");
}

// The menu keys follow the pad's rules without a pad present: a step for each press, round the
// ends, and a click that ends when the key is let go.
TEST_F(PadMapper, TheKeyboardWorksAMenuWithoutAPad) {
  Title();
  now.padPresent = false;
  now.pointerX = 5;
  now.pointerY = 5;
  EXPECT_EQ(Frame().ownsPointer, 0) << "nothing pressed: the mouse's pointer";
  now.keyDown = true;
  EXPECT_EQ(Frame().pointerY, 362) << "down from no button: the first";
  EXPECT_EQ(Frame().pointerY, 362) << "held: no repeat";
  now.keyDown = false;
  KitPadInput out = Frame();
  EXPECT_EQ(out.ownsPointer, 1) << "the pointer stays on the chosen button";
  now.keyUp = true;
  EXPECT_EQ(Frame().pointerY, 412) << "up round the top";
  now.keyUp = false;
  now.keyPress = true;
  out = Frame();
  EXPECT_EQ(out.buttons, KIT_MOUSE_LEFT) << "Enter presses the button";
  EXPECT_EQ(Frame().buttons, KIT_MOUSE_LEFT) << "held while Enter is";
  now.keyPress = false;
  out = Frame();
  EXPECT_EQ(out.buttons, 0) << "released: the click";
  EXPECT_EQ(out.pointerY, 412);
  MoveMouse(100, 100);
  EXPECT_EQ(Frame().ownsPointer, 0) << "the mouse takes the pointer back";
}

TEST_F(PadMapper, AMenuKeyHeldOnFromPlayIsNoPressInTheMenu) {
  now.padPresent = false;
  now.keyUp = true;
  now.keyPress = true;
  // The mapper has to note the keys in play as well. If it watched them only in menus, a key still
  // down when a menu opens would look like a new press and step or click at once.
  Frame();  // in play: nothing mapped, the keys noted
  Title();
  const KitPadInput out = Frame();
  EXPECT_EQ(out.ownsPointer, 0) << "Up held on: no step";
  EXPECT_EQ(out.buttons, 0) << "Enter held on: no press";
  now.keyUp = false;
  Frame();
  now.keyUp = true;
  EXPECT_EQ(Frame().pointerY, 412) << "pressed anew, it steps";
}

TEST_F(PadMapper, TheKeyboardIsLeftAloneInPlay) {
  now.padPresent = false;
  now.keyDown = true;
  now.keyPress = true;
  const KitPadInput out = Frame();
  EXPECT_EQ(Keys(out), "");
  EXPECT_EQ(out.buttons, 0);
  EXPECT_EQ(out.ownsPointer, 0);
}

TEST_F(PadMapper, TheActionsFollowThePlayersButtons) {
  // Giving a button to an action replaces the action's old button and takes the new one from
  // whatever used it before. So A places the mirror and the right shoulder does nothing, and Back
  // pauses without muting.
  controls::Controls chosen = controls::Controls::Defaults();
  using controls::Action;
  ASSERT_TRUE(controls::BindPadButton(chosen, Action::kPlaceMirror, KIT_PAD_A));
  ASSERT_TRUE(controls::BindPadButton(chosen, Action::kMoveLeft, KIT_PAD_Y));
  ASSERT_TRUE(controls::BindPadButton(chosen, Action::kPause, KIT_PAD_BACK));
  mapper.SetControls(chosen);
  struct Case {
    unsigned held;
    const char* keys;
    int buttons;
  } cases[] = {
      {KIT_PAD_A, "", KIT_MOUSE_LEFT},
      {KIT_PAD_RIGHT_SHOULDER, "", 0},  // RB is no longer the mirror's
      {KIT_PAD_Y, "203", 0},            // left
      {KIT_PAD_DPAD_LEFT, "", 0},       // the D-pad's left is no longer bound
      {KIT_PAD_BACK, "1", 0},           // pause, and so no longer mute
      {KIT_PAD_START, "", 0},
  };
  for (const Case& c : cases) {
    now.pad.buttons = 0;
    // Releases the previous row's button first, since pause answers only to a new press.
    Frame();
    now.pad.buttons = c.held;
    const KitPadInput out = Frame();
    EXPECT_EQ(Keys(out), c.keys) << "button " << c.held;
    EXPECT_EQ(out.buttons, c.buttons) << "button " << c.held;
  }
  // Makes sure that no trigger was behind the mouse buttons seen above. The triggers are not part
  // of the rebinding, so a pull still holds the left one.
  EXPECT_EQ(now.pad.rightTrigger, 0);
  now.pad.buttons = 0;
  now.pad.rightTrigger = 30000;
  EXPECT_EQ(Frame().buttons, KIT_MOUSE_LEFT) << "the trigger keeps its meaning";
}

TEST_F(PadMapper, WaitingForABindingLaysNothing) {
  Title();
  now.pointerX = 270;
  now.pointerY = 410;
  // Must come after Title(), which sets the context to the title.
  now.context = Context::kWaiting;
  Hold(KIT_PAD_A | KIT_PAD_START | KIT_PAD_B);
  now.keyPress = true;
  const KitPadInput out = Frame();
  EXPECT_EQ(Keys(out), "");
  EXPECT_EQ(out.buttons, 0);
  // The buttons and Enter are still down when the page comes back. The wait has to have noted
  // them, or the press that chose a binding would also click on the page.
  now.context = Context::kPage;
  EXPECT_EQ(Frame().buttons, 0) << "a button held through the wait is no new press";
}

}  // namespace
}  // namespace pravonel::pad

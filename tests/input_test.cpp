/*
 * Feeds the input manager one sampled frame at a time through the headless platform and checks
 * what it makes of them. The tests set buttons, pointer, wheel or keys, call Update() and then
 * read the result, since Update() is what takes the sample. A state says what holds during the
 * frame, an event what changed since the one before, so the order of the frames matters. The
 * manager is one shared instance that remembers earlier frames.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "services/input_manager.h"
#include "support/world.h"

namespace pravonel::testing {
namespace {

// One sampled frame: what is held and where the pointer is, and what the
// input manager must make of it.
struct Sample {
  int buttons;  // 1 left, 2 right, 4 middle
  int x;
  int wheel;
  int state;
  int event;
};

struct Sequence {
  const char* name;
  std::vector<Sample> frames;
};

// Button masks: B is L | R (1 + 2 = 3), so one value holds both down.
constexpr int L = 1, R = 2, B = 3, M = 4;

class Input : public World {
 protected:
  // Nothing is reset between frames, so each expectation builds on the samples before it. A
  // mismatch does not stop the sequence; the name and frame number tell which sample failed.
  void Play(const Sequence& sequence) {
    InputManager& input = InputManager::Instance();
    int frame = 0;
    for (const Sample& s : sequence.frames) {
      // 7 covers all three buttons (1 + 2 + 4). They are let go first because the next call only
      // presses: going from B to R, the left button would otherwise stay down.
      headless::SetButton(7, false);
      headless::SetButton(s.buttons, true);
      headless::SetPointer(s.x, 100);
      if (s.wheel) headless::AddWheel(s.wheel);
      input.Update();
      EXPECT_EQ(input.GetMouseState(), s.state) << sequence.name << " frame " << frame;
      EXPECT_EQ(input.GetMouseEvent(), s.event) << sequence.name << " frame " << frame;
      ++frame;
    }
  }
};

TEST_F(Input, MouseStateMachine) {
  // In the drag sequence x goes from 10 to 11 with the left button down, which turns MOUSE_LEFT
  // into MOUSE_DRAG; the release then gives MOUSE_DRAG_END in place of a click.
  const Sequence sequences[] = {
      {"still click", {{L, 10, 0, MOUSE_LEFT, MOUSE_NONE}, {L, 10, 0, MOUSE_LEFT, MOUSE_NONE},
                       {0, 10, 0, MOUSE_NONE, MOUSE_LEFT}, {0, 10, 0, MOUSE_NONE, MOUSE_NONE}}},
      {"pointer moved while held: a drag, no click",
       {{L, 10, 0, MOUSE_LEFT, MOUSE_NONE}, {L, 11, 0, MOUSE_DRAG, MOUSE_DRAG},
        {L, 11, 0, MOUSE_DRAG, MOUSE_DRAG}, {0, 11, 0, MOUSE_NONE, MOUSE_DRAG_END}}},
      {"moved while released is still a click",
       {{L, 10, 0, MOUSE_LEFT, MOUSE_NONE}, {0, 50, 0, MOUSE_NONE, MOUSE_LEFT}}},
      {"both, left up first, then right up",
       {{B, 10, 0, MOUSE_BOTH, MOUSE_NONE}, {R, 10, 0, MOUSE_RIGHT, MOUSE_BOTH_LEFT_UP},
        {0, 10, 0, MOUSE_NONE, MOUSE_RIGHT}}},
      {"both, right up first", {{B, 10, 0, MOUSE_BOTH, MOUSE_NONE},
                                {L, 10, 0, MOUSE_LEFT, MOUSE_BOTH_RIGHT_UP}}},
      {"right pressed during a drag gives the drag up",
       {{L, 10, 0, MOUSE_LEFT, MOUSE_NONE}, {L, 12, 0, MOUSE_DRAG, MOUSE_DRAG},
        {B, 12, 0, MOUSE_DRAG_BOTH, MOUSE_NONE}, {R, 12, 0, MOUSE_RIGHT, MOUSE_NONE}}},
      {"drag, both, both again, left up",
       {{L, 10, 0, MOUSE_LEFT, MOUSE_NONE}, {L, 12, 0, MOUSE_DRAG, MOUSE_DRAG},
        {B, 12, 0, MOUSE_DRAG_BOTH, MOUSE_NONE}, {B, 12, 0, MOUSE_BOTH, MOUSE_NONE},
        {R, 12, 0, MOUSE_RIGHT, MOUSE_BOTH_LEFT_UP}}},
      {"left up and right down in one frame during a drag",
       {{L, 10, 0, MOUSE_LEFT, MOUSE_NONE}, {L, 12, 0, MOUSE_DRAG, MOUSE_DRAG},
        {R, 12, 0, MOUSE_NONE, MOUSE_NONE}}},
      {"wheel wins over buttons, and the next frame has no event",
       {{L, 10, 0, MOUSE_LEFT, MOUSE_NONE}, {L, 10, 2, MOUSE_WHEEL_UP, MOUSE_WHEEL_UP},
        {0, 10, 0, MOUSE_NONE, MOUSE_NONE}, {0, 10, -1, MOUSE_WHEEL_DOWN, MOUSE_WHEEL_DOWN}}},
      {"middle button is ignored", {{M, 10, 0, MOUSE_NONE, MOUSE_NONE},
                                    {L | M, 10, 0, MOUSE_LEFT, MOUSE_NONE},
                                    {M, 10, 0, MOUSE_NONE, MOUSE_LEFT}}},
  };
  for (const Sequence& sequence : sequences) {
    // A sequence may end with a button still held, as "both, right up first" does, and the next
    // must not inherit it.
    BuildWorld();
    Play(sequence);
  }
}

// 2,200 demo lines of a million turns each, all in one frame: the sum stops
// at the int range (the sanitizer build aborts on an overflow) and keeps its
// direction.
TEST_F(Input, AWheelSumBeyondTheIntRangeKeepsItsDirection) {
  InputManager& input = InputManager::Instance();
  for (const int turns : {1'000'000, -1'000'000}) {
    // 2,200 times 1,000,000 is 2,200,000,000, past the int maximum of 2,147,483,647; a wrapped sum
    // would change sign and report the opposite direction.
    for (int line = 0; line < 2200; ++line) headless::AddWheel(turns);
    input.Update();
    EXPECT_EQ(input.GetMouseEvent(), turns > 0 ? MOUSE_WHEEL_UP : MOUSE_WHEEL_DOWN);
    EXPECT_EQ(KitWheelDelta(1), 0) << "read and reset by the update";
  }
  // No Update() follows this time, so the sum is still there to be read directly.
  for (int line = 0; line < 2200; ++line) headless::AddWheel(1'000'000);
  EXPECT_EQ(KitWheelDelta(1), std::numeric_limits<int>::max());
}

TEST_F(Input, PressAndReleaseBetweenTwoSamplesIsNeverSeen) {
  InputManager& input = InputManager::Instance();
  // Takes a sample with the button up, so that the next one is compared with a known frame.
  input.Update();
  headless::SetButton(L, true);
  headless::SetButton(L, false);
  input.Update();
  EXPECT_EQ(input.GetMouseEvent(), MOUSE_NONE);
  EXPECT_EQ(input.GetMouseState(), MOUSE_NONE);
}

TEST_F(Input, KeyReleaseOnlyOnTheFrameItGoesUp) {
  InputManager& input = InputManager::Instance();
  std::string seen;
  const bool held[] = {false, true, true, true, false, false};
  // Held in frames 1 to 3 and up from frame 4: only frame 4 gives an R, and frame 5 is quiet
  // again.
  for (bool down : held) {
    headless::SetKey(KIT_KEY_ESCAPE, down);
    input.Update();
    seen += input.IsKeyReleased(1) ? 'R' : '.';
  }
  EXPECT_EQ(seen, "....R.");
  // Key codes just outside 0 to 255 must answer false.
  EXPECT_FALSE(input.IsKeyReleased(-1));
  EXPECT_FALSE(input.IsKeyReleased(256));
}

TEST_F(Input, PointerIsNotClamped) {
  InputManager& input = InputManager::Instance();
  headless::SetPointer(-30, 700);
  input.Update();
  EXPECT_EQ(input.GetMousePos().x, -30);
  EXPECT_EQ(input.GetMousePos().y, 700);
}

}  // namespace
}  // namespace pravonel::testing

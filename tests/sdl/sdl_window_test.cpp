// The window at the game's asking: filling the screen and back, and sized
// in whole multiples of the drawing area that fit its screen.
#include "tests/sdl/sdl_fixture.h"

namespace sdltest {
namespace {

using KitWindowSize = KitWindow;

// Checks window sizing and fullscreen by asking for a change and then reading the placement back
// through Windowed(). Sizes are judged as whole multiples of 640 by 480, with KitLargestScale() as
// the upper limit. The fixture tests share one window, while the last test runs with the kit ended
// and expects the same calls to fall back quietly.
struct Placement {
  int x = 0, y = 0, width = 0, height = 0;
};

Placement Windowed() {
  Placement p;
  EXPECT_EQ(KitGetWindowPlacement(&p.x, &p.y, &p.width, &p.height), 1);
  return p;
}

TEST_F(KitWindowSize, TheLargestScaleIsAWholeMultipleThatFits) {
  const int largest = KitLargestScale();
  EXPECT_GE(largest, 1);
  // Integer division makes the bound 12: 12 x 640 is 7680, while 13 x 640 would be 8320 and pass
  // 8192.
  EXPECT_LE(largest, 8192 / 640);
}

TEST_F(KitWindowSize, AScaleSizesTheWindowWithinOneAndTheLargest) {
  const int largest = KitLargestScale();
  const struct {
    // Requests outside the range are clamped, not refused: if the largest were 3, asking for 8
    // would give 1920 by 1440, and 0 or -3 gives 640 by 480.
    int asked, scale;
  } cases[] = {{1, 1}, {largest, largest}, {largest + 5, largest}, {0, 1}, {-3, 1}};
  for (const auto& c : cases) {
    KitSetWindowScale(c.asked);
    ASSERT_EQ(KitProcessMessages(), 0);
    const Placement p = Windowed();
    EXPECT_EQ(p.width, 640 * c.scale) << "asked for " << c.asked;
    EXPECT_EQ(p.height, 480 * c.scale) << "asked for " << c.asked;
  }
}

TEST_F(KitWindowSize, FullscreenAndBackWithTheSizeAskedForMeanwhile) {
  KitSetFullscreen(0);  // a window already: nothing to do
  EXPECT_EQ(KitIsFullscreen(), 0);
  KitSetFullscreen(1);
  EXPECT_NE(KitIsFullscreen(), 0);
  KitSetFullscreen(1);  // twice is the same
  EXPECT_NE(KitIsFullscreen(), 0);
  ASSERT_EQ(KitProcessMessages(), 0);
  KitSetWindowScale(KitLargestScale() + 1);
  // Still fullscreen here, yet the placement reports the window's size to return to, already
  // clamped from one above the largest.
  const Placement p = Windowed();
  EXPECT_EQ(p.width, 640 * KitLargestScale()) << "the size it comes back at";
  EXPECT_EQ(p.height, 480 * KitLargestScale());
  KitSetFullscreen(0);
  EXPECT_EQ(KitIsFullscreen(), 0);
  ASSERT_EQ(KitProcessMessages(), 0);
  const Placement back = Windowed();
  EXPECT_EQ(back.width, 640 * KitLargestScale()) << "a window again, of the size asked for";
  EXPECT_EQ(back.height, 480 * KitLargestScale());
}

TEST(KitWindowSizeWithoutAWindow, NothingToSizeAndAScaleOfOne) {
  // Comes first so that the checks below run with no window, whatever ran before.
  KitEnd();
  EXPECT_EQ(KitLargestScale(), 1);
  KitSetFullscreen(1);
  KitSetWindowScale(2);
  EXPECT_EQ(KitIsFullscreen(), 0);
  int x = 0, y = 0, width = 0, height = 0;
  EXPECT_EQ(KitGetWindowPlacement(&x, &y, &width, &height), 0);
}

}  // namespace
}  // namespace sdltest

/*
 * Checks the arithmetic that decides where a window opens and how large it is, given the usable
 * rectangles of the screens and the thickness of the window's frame. PlaceWindow is tested for
 * keeping, centring, shrinking and raising a window, LargestScale for the biggest whole multiple
 * of the drawing area, and KeepOnScreen for moving without resizing. The expected numbers show the
 * convention that links them: a rectangle's position is the outer corner of the frame, while its
 * size leaves the frame out.
 */
#include "platform/common/window_place.h"

#include <gtest/gtest.h>

namespace kitview {
namespace {

const std::vector<Rect> kOneScreen = {{0, 0, 1920, 1080}};
// Two screens side by side, the second one lower and smaller.
const std::vector<Rect> kTwoScreens = {{0, 0, 1920, 1080}, {1920, 200, 1280, 1024}};
const std::vector<Rect> kSmallScreen = {{0, 0, 1024, 768}};
// A screen with a 32-pixel panel along its top: what is left of it to use.
const std::vector<Rect> kPanelScreen = {{0, 32, 1024, 736}};
// Smaller than the drawing area.
const std::vector<Rect> kTinyScreen = {{0, 0, 600, 400}};
// openbox's frame: a title bar of 20 pixels, a 1-pixel border, a 5-pixel handle.
constexpr Frame kOpenbox{1, 20, 1, 5};
constexpr int kC = kKitCentred;

// The screens are held by reference, so a row may name only a list that outlives it, such as the
// constants above.
struct Case {
  const char* what;
  Rect wanted;
  const std::vector<Rect>& screens;
  Frame frame;
  Rect placed;
};

// The centred flag must be false even for rows that ask to be centred: with a screen known,
// PlaceWindow works out the position itself.
void Check(const Case& c) {
  const Placed placed = PlaceWindow(c.wanted, c.screens, c.frame);
  EXPECT_FALSE(placed.centred) << c.what;
  EXPECT_EQ(placed.rect.x, c.placed.x) << c.what;
  EXPECT_EQ(placed.rect.y, c.placed.y) << c.what;
  EXPECT_EQ(placed.rect.w, c.placed.w) << c.what;
  EXPECT_EQ(placed.rect.h, c.placed.h) << c.what;
}

TEST(WindowPlace, KeepsAPlaceThatShowsAndCentresOneThatDoesNot) {
  // A window starting at -576 still shows 640 - 576 = 64 columns and stays; one pixel further left
  // it is centred instead. Centring uses the first screen: (1920 - 640) / 2 = 640 and (1080 - 480)
  // / 2 = 300, also for the window lost above the second screen.
  const Case cases[] = {
      {"inside the screen", {100, 100, 640, 480}, kOneScreen, {}, {100, 100, 640, 480}},
      {"mostly off to the left, 64 pixels showing", {-576, 100, 640, 480}, kOneScreen, {},
       {-576, 100, 640, 480}},
      {"63 pixels showing on the left", {-577, 100, 640, 480}, kOneScreen, {},
       {640, 300, 640, 480}},
      {"below the bottom edge", {100, 1050, 640, 480}, kOneScreen, {}, {640, 300, 640, 480}},
      {"far away", {50000, -50000, 640, 480}, kOneScreen, {}, {640, 300, 640, 480}},
      {"at the end of the numbers", {2147483000, 2147483000, 640, 480}, kOneScreen, {},
       {640, 300, 640, 480}},
      {"asked to be centred", {kC, kC, 800, 600}, kOneScreen, {}, {560, 240, 800, 600}},
      {"on the second screen", {2000, 500, 640, 480}, kTwoScreens, {}, {2000, 500, 640, 480}},
      {"above the second screen, where no screen is", {2000, -300, 640, 480}, kTwoScreens, {},
       {640, 300, 640, 480}},
      {"across both screens", {1800, 300, 640, 480}, kTwoScreens, {}, {1800, 300, 640, 480}},
      {"on a screen that is gone", {2000, 500, 640, 480}, kOneScreen, {}, {640, 300, 640, 480}},
      {"a frame does not move a window that fits", {100, 100, 640, 480}, kSmallScreen, kOpenbox,
       {100, 100, 640, 480}},
      {"centred in a frame: where it would be without one", {kC, kC, 640, 480}, kSmallScreen,
       kOpenbox, {192, 144, 640, 480}},
  };
  for (const Case& c : cases) Check(c);
}

TEST(WindowPlace, ALargerWindowIsShrunkInShapeAndPutWhollyOnItsScreen) {
  // The tighter side sets the size and the other follows in proportion, rounded down. In openbox's
  // frame 768 - 20 - 5 = 743 rows are left, and 743 * 4 / 3 gives 990. Centring puts x at (1024 -
  // 990) / 2 = 17, but y goes to 0, since frame and window together fill the height. Halving 2048
  // x 768 would give 384 rows, so the height is raised to 480 and the shape is given up.
  const Case cases[] = {
      {"--scale 8, centred", {kC, kC, 5120, 3840}, kSmallScreen, {}, {0, 0, 1024, 768}},
      {"remembered off the top left", {-921, -673, 5120, 3840}, kSmallScreen, {},
       {0, 0, 1024, 768}},
      {"as large as the screen, its frame counted", {kC, kC, 1024, 768}, kSmallScreen, kOpenbox,
       {17, 0, 990, 743}},
      {"--scale 8 in openbox's frame", {-921, -673, 5120, 3840}, kSmallScreen, kOpenbox,
       {0, 0, 990, 743}},
      {"under a panel: its height limits", {kC, kC, 1280, 960}, kPanelScreen, {},
       {21, 32, 981, 736}},
      {"too wide: its width limits, but never below 480 high", {300, 100, 2048, 768},
       kSmallScreen, {}, {0, 100, 1024, 480}},
      {"hanging off the right of the second screen", {2500, 300, 1600, 1200}, kTwoScreens, {},
       {1920, 264, 1280, 960}},
      {"no smaller than the drawing area, at the tiny screen's corner", {kC, kC, 1280, 960},
       kTinyScreen, {}, {0, 0, 640, 480}},
  };
  for (const Case& c : cases) Check(c);
}

TEST(WindowPlace, NeverSmallerThanTheDrawingArea) {
  const std::vector<Rect> screen = {{0, 0, 1024, 768}};
  // The minimum holds for each side by itself: 319 x 2000 becomes 640 wide and is cut to the
  // screen's 768 rows. Zero and negative sizes are raised the same way.
  const struct {
    Rect wanted;
    int w, h;
  } cases[] = {
      {{0, 0, 10, 10}, 640, 480},
      {{0, 0, 319, 2000}, 640, 768},
      {{0, 0, -5, 0}, 640, 480},
      {{0, 0, 1024, 768}, 1024, 768},
  };
  for (const auto& c : cases) {
    const Placed placed = PlaceWindow(c.wanted, screen);
    EXPECT_EQ(placed.rect.w, c.w);
    EXPECT_EQ(placed.rect.h, c.h);
  }
  // A small window is raised first, so its raised size counts for showing.
  EXPECT_EQ(PlaceWindow({-500, 0, 10, 10}, screen).rect.x, -500);
}

TEST(WindowPlace, WithNoScreenKnownTheSystemCentresIt) {
  // With an empty list there is nothing to measure against, so only the flag and the raised size
  // count; the position is not checked.
  const Placed placed = PlaceWindow({0, 0, 100, 100}, {});
  EXPECT_TRUE(placed.centred);
  EXPECT_EQ(placed.rect.w, kAreaWidth);
  EXPECT_EQ(placed.rect.h, kAreaHeight);
}

TEST(WindowPlace, TheLargestScaleIsTheLargestWholeAreaThatFitsWithItsFrame) {
  // The result is the smaller whole quotient of the two sides, after the frame is taken off, and
  // at least 1. For 2600 x 2400 the quotients are 4 and 5, so 4. With openbox's frame 1280 x 960
  // has only 1278 x 935 left, so twice the area no longer fits.
  const struct {
    const char* what;
    Rect screen;
    Frame frame;
    int scale;
  } cases[] = {
      {"1920 x 1080: 2 (3 would be 1440 high)", {0, 0, 1920, 1080}, {}, 2},
      {"exactly twice the area", {0, 0, 1280, 960}, {}, 2},
      {"twice the area, but for its frame", {0, 0, 1280, 960}, kOpenbox, 1},
      {"under a panel", {0, 32, 1280, 928}, {}, 1},
      {"its width the limit", {0, 0, 2600, 2400}, {}, 4},
      {"4K", {3840, 0, 3840, 2160}, kOpenbox, 4},
      {"5K", {0, 0, 5120, 2880}, {}, 6},
      {"smaller than the area: 1 all the same", {0, 0, 600, 400}, {}, 1},
      {"nothing left of the screen", {0, 0, 0, 0}, kOpenbox, 1},
      {"a frame wider than the screen", {0, 0, 1280, 960}, {5000, 5000, 5000, 5000}, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(LargestScale(c.screen, c.frame), c.scale) << c.what;
}

TEST(WindowPlace, KeepOnScreenMovesTheLeastThatPutsItWhollyOnItsScreen) {
  const Rect screen{0, 32, 1920, 1048};  // under a panel
  const Rect second{1920, 200, 1280, 1024};
  // The frame counts at the far edges: x = 1920 - 1280 - 2 = 638 and y = 1080 - 960 - 25 = 95.
  // When the window is too large for both edges, the top left corner wins.
  const struct {
    const char* what;
    Rect window;
    Rect screen;
    Frame frame;
    Rect kept;
  } cases[] = {
      {"already on it", {100, 100, 1280, 960}, screen, {}, {100, 100, 1280, 960}},
      {"hanging off the bottom right", {1000, 500, 1280, 960}, screen, {}, {640, 120, 1280, 960}},
      {"its frame off the bottom right", {640, 120, 1280, 960}, screen, kOpenbox,
       {638, 95, 1280, 960}},
      {"off the top left, under the panel", {-50, 0, 640, 480}, screen, kOpenbox,
       {0, 32, 640, 480}},
      {"on the second screen, off its left", {1800, 300, 1280, 960}, second, {},
       {1920, 264, 1280, 960}},
      {"larger than the screen: at its corner", {300, 300, 2560, 1920}, screen, {},
       {0, 32, 2560, 1920}},
  };
  // The size is compared too, because this function must never resize, not even a window larger
  // than the screen.
  for (const auto& c : cases) {
    const Rect kept = KeepOnScreen(c.window, c.screen, c.frame);
    EXPECT_EQ(kept.x, c.kept.x) << c.what;
    EXPECT_EQ(kept.y, c.kept.y) << c.what;
    EXPECT_EQ(kept.w, c.kept.w) << c.what;
    EXPECT_EQ(kept.h, c.kept.h) << c.what;
  }
}

}  // namespace
}  // namespace kitview

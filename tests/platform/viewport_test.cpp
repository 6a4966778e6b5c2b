/*
 * Pins the scaling that fits a 640 x 480 drawing area into a window's output, and the reverse
 * mapping from a pointer to a pixel of that area. Two tables give exact results, one for FitArea
 * and one for PointerToArea. The tests after them use FitArea to find where a button is drawn, or
 * sweep a range of points, so they check that drawing and pointing agree at sizes no table lists.
 * The pointer comes in window points while the fit is worked out in device pixels, and the mapping
 * has to bridge the two.
 */
#include "platform/common/viewport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

using kitview::FitArea;
using kitview::PointerToArea;
using kitview::Rect;

struct FitCase {
  const char* name;
  int outputW, outputH;
  Rect expected;
};

// The smaller of the two scales decides, and what is left over is split into equal bars. At 1920 x
// 1080 the scales are 3 and 2.25, so the area is 640 * 2.25 = 1440 wide and a side bar is (1920 -
// 1440) / 2 = 240.
const FitCase kFits[] = {
    {"Native", 640, 480, {0, 0, 640, 480}},
    {"Double", 1280, 960, {0, 0, 1280, 960}},
    {"WideSideBars", 1920, 1080, {240, 0, 1440, 1080}},
    {"TallTopAndBottomBars", 640, 960, {0, 240, 640, 480}},
    {"HighDpiDouble", 1280, 960, {0, 0, 1280, 960}},
    {"Laptop", 1366, 768, {171, 0, 1024, 768}},
};

class Fit : public ::testing::TestWithParam<FitCase> {};

TEST_P(Fit, KeepsAspectBetweenBlackBars) {
  const FitCase& c = GetParam();
  const Rect got = FitArea(c.outputW, c.outputH);
  EXPECT_EQ(got.x, c.expected.x);
  EXPECT_EQ(got.y, c.expected.y);
  EXPECT_EQ(got.w, c.expected.w);
  EXPECT_EQ(got.h, c.expected.h);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Fit, ::testing::ValuesIn(kFits),
                         [](const auto& info) { return std::string(info.param.name); });

struct Window {
  int pointsW, pointsH;   // the window in points
  int outputW, outputH;   // its output in device pixels
};

struct PointerCase {
  const char* name;
  Window window;
  int pointX, pointY;
  int areaX, areaY;
};

constexpr Window kNative{640, 480, 640, 480};
constexpr Window kDouble{1280, 960, 1280, 960};
constexpr Window kWide{1920, 1080, 1920, 1080};
constexpr Window kTall{640, 960, 640, 960};
constexpr Window kHighDpi{640, 480, 1280, 960};
constexpr Window kHighDpiWide{960, 540, 1920, 1080};

// Over a bar the result lies outside the area, and fractions round down, not towards zero.
// WideLeftBar: (100 - 240) / 2.25 = -62.2 gives -63. HighDpiWideLeftBar first turns point 50 into
// pixel 100 and then comes to the same.
const PointerCase kPointers[] = {
    {"NativeMiddle", kNative, 320, 240, 320, 240},
    {"NativeTopLeft", kNative, 0, 0, 0, 0},
    {"NativeBottomRight", kNative, 639, 479, 639, 479},
    {"DoubleMiddle", kDouble, 640, 480, 320, 240},
    {"DoubleTopLeft", kDouble, 0, 0, 0, 0},
    {"DoubleBottomRight", kDouble, 1279, 959, 639, 479},
    {"WideMiddle", kWide, 960, 540, 320, 240},
    {"WideAreaTopLeft", kWide, 240, 0, 0, 0},
    {"WideAreaBottomRight", kWide, 1679, 1079, 639, 479},
    {"WideLeftBar", kWide, 100, 540, -63, 240},
    {"WideRightBar", kWide, 1800, 540, 693, 240},
    {"WideWindowCorner", kWide, 0, 0, -107, 0},
    {"TallMiddle", kTall, 320, 480, 320, 240},
    {"TallTopBar", kTall, 320, 100, 320, -140},
    {"TallBottomBar", kTall, 320, 900, 320, 660},
    {"TallAreaBottomRight", kTall, 639, 719, 639, 479},
    {"HighDpiMiddle", kHighDpi, 320, 240, 320, 240},
    {"HighDpiTopLeft", kHighDpi, 0, 0, 0, 0},
    {"HighDpiBottomRight", kHighDpi, 639, 479, 639, 479},
    {"HighDpiWideMiddle", kHighDpiWide, 480, 270, 320, 240},
    {"HighDpiWideLeftBar", kHighDpiWide, 50, 270, -63, 240},
};

class Pointer : public ::testing::TestWithParam<PointerCase> {};

TEST_P(Pointer, MapsToDrawingAreaPixelsUnclamped) {
  const PointerCase& c = GetParam();
  // No row expects 12345, so an output that is left unwritten fails.
  int x = 12345, y = 12345;
  PointerToArea(c.pointX, c.pointY, c.window.pointsW, c.window.pointsH, c.window.outputW,
                c.window.outputH, &x, &y);
  EXPECT_EQ(x, c.areaX);
  EXPECT_EQ(y, c.areaY);
}

INSTANTIATE_TEST_SUITE_P(Windows, Pointer, ::testing::ValuesIn(kPointers),
                         [](const auto& info) { return std::string(info.param.name); });

// A button drawn at area (300, 200) .. (340, 220): whatever the window's
// size, the pointer over the button's middle lands on the same area pixel
// (give or take one where a pixel is narrower than two points).
TEST(PointerOverButton, HitsTheSameSpotAtAnySize) {
  const Window windows[] = {kNative, kDouble, kWide, kTall, kHighDpi, kHighDpiWide,
                            {800, 600, 800, 600},   {1366, 768, 1366, 768},
                            {1000, 1000, 1000, 1000}, {1280, 720, 1920, 1080},
                            {2560, 1440, 5120, 2880}, {641, 481, 641, 481}};
  const double middleX = 320.5, middleY = 210.5;  // the centre of area pixel (320, 210)
  for (const Window& w : windows) {
    const Rect area = FitArea(w.outputW, w.outputH);
    const double pixelX = area.x + middleX * area.w / 640.0;
    const double pixelY = area.y + middleY * area.h / 480.0;
    // The cast drops the fraction and so picks the whole point the button's middle falls in. For
    // kDouble the middle is 320.5 * 2 = 641, and point 641 maps back to 320.
    const int pointX = static_cast<int>(pixelX * w.pointsW / w.outputW);
    const int pointY = static_cast<int>(pixelY * w.pointsH / w.outputH);
    int x = 0, y = 0;
    PointerToArea(pointX, pointY, w.pointsW, w.pointsH, w.outputW, w.outputH, &x, &y);
    // How many points one area pixel spans. kDouble gives 2 and must hit exactly; kHighDpi gives 2
    // * 640 / 1280 = 1 and may be one off.
    const double pointsPerPixel = static_cast<double>(area.w) / 640.0 * w.pointsW / w.outputW;
    const int slack = pointsPerPixel >= 2.0 ? 0 : 1;
    EXPECT_LE(std::abs(x - 320), slack) << w.pointsW << "x" << w.pointsH;
    EXPECT_LE(std::abs(y - 210), slack) << w.pointsW << "x" << w.pointsH;
  }
}

TEST(PointerOverButton, MovingRightNeverMovesLeftInTheArea) {
  int previous = -100000;
  // Starts left of the window and ends right of it, so both bars and both edges of the area are
  // crossed.
  for (int point = -50; point < 2000; ++point) {
    int x = 0, y = 0;
    PointerToArea(point, 540, 1920, 1080, 1920, 1080, &x, &y);
    EXPECT_GE(x, previous) << point;
    previous = x;
  }
}

// Without a known output size (no renderer yet) the window's own size stands
// in for it, so the pointer still moves.
TEST(PointerWithoutOutput, UsesTheWindowSize) {
  int x = 0, y = 0;
  PointerToArea(640, 480, 1280, 960, 0, 0, &x, &y);
  EXPECT_EQ(x, 320);
  EXPECT_EQ(y, 240);
}

}  // namespace

#include "platform/common/turn.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

using kitturn::Size;

constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kBlue = 0xFF0000FF;

// 3 x 2: red on the left column, blue elsewhere.
std::vector<std::uint32_t> Small() {
  return {kRed, kBlue, kBlue, kRed, kBlue, kBlue};
}

TEST(Turn, WholeDegreesWrapAndRound) {
  EXPECT_EQ(kitturn::WholeDegree(0.0), 0);
  EXPECT_EQ(kitturn::WholeDegree(89.6), 90);
  EXPECT_EQ(kitturn::WholeDegree(359.7), 0);
  EXPECT_EQ(kitturn::WholeDegree(-90.0), 270);
  EXPECT_EQ(kitturn::WholeDegree(725.0), 5);
  EXPECT_EQ(kitturn::WholeDegree(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(Turn, RightAnglesAreExact) {
  double s = 0, c = 0;
  kitturn::SinCos(90, &s, &c);
  EXPECT_EQ(s, 1.0);
  EXPECT_EQ(c, 0.0);
  kitturn::SinCos(180, &s, &c);
  EXPECT_EQ(s, 0.0);
  EXPECT_EQ(c, -1.0);
}

TEST(Turn, SizesHoldTheTurnWithAMarginAndTheSidesParity) {
  const Size upright = kitturn::TurnedSize(3, 2, 0);
  EXPECT_EQ(upright.w, 5);
  EXPECT_EQ(upright.h, 4);
  const Size quarter = kitturn::TurnedSize(3, 2, 90);
  EXPECT_EQ(quarter.w, 4);
  EXPECT_EQ(quarter.h, 5);
  const Size diagonal = kitturn::TurnedSize(9, 9, 45);  // 12.73 across
  EXPECT_EQ(diagonal.w, 15);
  EXPECT_EQ(diagonal.h, 15);
}

// A quarter turn moves every pixel onto a pixel: nothing is blurred.
TEST(Turn, QuarterTurnMovesPixelsExactly) {
  const auto picture = Small();
  const Size size = kitturn::TurnedSize(3, 2, 90);
  std::vector<std::uint32_t> out(static_cast<std::size_t>(size.w) * size.h);
  kitturn::Turn(picture.data(), 3, 2, 90, size, out.data());
  // Clockwise: the left column (red) becomes the top row; the margin stays clear.
  EXPECT_EQ(out[1 * size.w + 1], kRed);
  EXPECT_EQ(out[1 * size.w + 2], kRed);
  EXPECT_EQ(out[2 * size.w + 1], kBlue);
  EXPECT_EQ(out[3 * size.w + 2], kBlue);
  EXPECT_EQ(out[0], 0u);
  EXPECT_EQ(out[4 * size.w + 3], 0u);
  const kitturn::Box ink = kitturn::InkBox(out.data(), size);
  EXPECT_EQ(ink.x, 1);
  EXPECT_EQ(ink.y, 1);
  EXPECT_EQ(ink.w, 2);
  EXPECT_EQ(ink.h, 3);
}

// Unturned, picture pixel (cx, cy) covers screen pixel (x, y); a turn keeps
// the middle of that pixel where it was.
TEST(Turn, OriginKeepsThePicturePointInPlace) {
  int left = 0, top = 0;
  const Size upright = kitturn::TurnedSize(3, 2, 0);
  kitturn::TurnedOrigin(3, 2, 0, upright, 100, 50, 1, 1, &left, &top);
  EXPECT_EQ(left, 100 - 1 - 1);  // one pixel of margin
  EXPECT_EQ(top, 50 - 1 - 1);
  const Size half = kitturn::TurnedSize(3, 3, 180);
  kitturn::TurnedOrigin(3, 3, 180, half, 100, 50, 1, 1, &left, &top);
  EXPECT_EQ(left, 100 - 1 - 1);  // the middle pixel is its own image
  EXPECT_EQ(top, 50 - 1 - 1);
}

TEST(Turn, HalfTransparentEdgesKeepTheirColour) {
  const std::vector<std::uint32_t> picture(4, 0xFF20C040);
  const Size size = kitturn::TurnedSize(2, 2, 30);
  std::vector<std::uint32_t> out(static_cast<std::size_t>(size.w) * size.h);
  kitturn::Turn(picture.data(), 2, 2, 30, size, out.data());
  for (std::uint32_t pixel : out) {
    if ((pixel >> 24) == 0) continue;
    EXPECT_EQ(pixel & 0xFFFFFF, 0x20C040u);  // no darkened fringe
  }
}

TEST(Turn, InkBoxOfNothingIsEmpty) {
  const std::vector<std::uint32_t> clear(12, 0x00FFFFFF);
  EXPECT_EQ(kitturn::InkBox(clear.data(), {4, 3}).w, 0);
}

}  // namespace

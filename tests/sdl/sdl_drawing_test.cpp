// Pictures in the real renderer: placement, turning, scaling, alpha and the
// additive blend, read back from the drawing area.
#include <cmath>
#include <cstdio>
#include <fstream>

#include "tests/sdl/sdl_fixture.h"

namespace sdltest {
namespace {

constexpr double kQuarterTurn = 3.14159265358979323846 / 2;
// Colours are 0xAARRGGBB, the top byte being the opacity.
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kHalfWhite = 0x80FFFFFF;  // white at half opacity

// 8 x 4: the left half opaque red, the right half half-transparent white.
std::vector<std::uint32_t> RedAndHalfWhite() {
  std::vector<std::uint32_t> pixels(8 * 4);
  // The colours differ from left to right but every row is alike, so this picture can show a
  // horizontal mirroring and cannot show a vertical one.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) pixels[y * 8 + x] = x < 4 ? kRed : kHalfWhite;
  return pixels;
}

// Fixture whose Load turns pixels built in a test into a picture handle by way of a temporary PNG,
// so the tests need no picture files kept beside them.
class Pictures : public KitWindow {
 protected:
  int Load(const std::vector<std::uint32_t>& pixels, int w, int h, const char* name) {
    const std::string path = TempFile(name);
    EXPECT_TRUE(KitSdlWritePng(path.c_str(), w, h, pixels.data()));
    const int handle = KitLoadImage(path.c_str(), 0);
    // Removed whether or not the load worked, and before anything is drawn: the handle has to draw
    // without its file, and a failure reaches the caller only as the returned handle.
    std::remove(path.c_str());
    return handle;
  }
};

bool IsRed(Colour c) { return c.r > 240 && c.g < 16 && c.b < 16; }
// Each channel within 117 to 139: white at opacity 128 over black gives 255 * 128 / 255 = 128,
// with some room for rounding.
bool IsHalfGrey(Colour c) {
  return std::abs(c.r - 128) < 12 && std::abs(c.g - 128) < 12 && std::abs(c.b - 128) < 12;
}
// Exact, unlike the two checks above: a pixel beside the picture must hold nothing of it, not even
// a faint fringe.
bool IsBlack(Colour c) { return c.r == 0 && c.g == 0 && c.b == 0; }

TEST_F(Pictures, PlacesPicturePointOnTheGivenSpotWithItsAlpha) {
  const int handle = Load(RedAndHalfWhite(), 8, 4, "pic.png");
  ASSERT_GE(handle, 0);
  KitClearScreen();
  // Picture point (0, 0) lands on (100, 100), so the picture covers 100..107 x 100..103 and its
  // colours meet between columns 103 and 104. The checks take pixels just inside and just outside
  // those edges, so a shift of one pixel sideways fails.
  KitDrawRotated(100, 100, 0, 0, 1.0, 0.0, handle, 0);
  const auto area = ReadArea();
  EXPECT_TRUE(IsRed(At(area, 100, 100)));
  EXPECT_TRUE(IsRed(At(area, 103, 103)));
  EXPECT_TRUE(IsHalfGrey(At(area, 104, 100)));  // half white over black
  EXPECT_TRUE(IsHalfGrey(At(area, 107, 103)));
  EXPECT_TRUE(IsBlack(At(area, 99, 100)));
  EXPECT_TRUE(IsBlack(At(area, 108, 100)));
  EXPECT_TRUE(IsBlack(At(area, 100, 104)));
}

// A picture made ready before its load (the title prepares the stage's) is
// the same picture: the load hands out the next handle and it draws alike,
// even when its file has gone since.
TEST_F(Pictures, APreparedPictureLoadsAndDrawsAsAnyOther) {
  const std::string path = TempFile("prepared.png");
  ASSERT_TRUE(KitSdlWritePng(path.c_str(), 8, 4, RedAndHalfWhite().data()));
  EXPECT_EQ(KitPrepareImage(path.c_str()), 1);
  // With the file gone, the later load of this path can only succeed from what was prepared.
  std::remove(path.c_str());
  const int first = Load(RedAndHalfWhite(), 8, 4, "plain.png");
  const int prepared = KitLoadImage(path.c_str(), 0);
  ASSERT_GE(prepared, 0) << "taken from what was prepared";
  // The plain picture was loaded after the preparing and still comes first, so a handle is given
  // out at the load and not when the picture is prepared.
  EXPECT_EQ(prepared, first + 1);
  KitClearScreen();
  KitDrawRotated(100, 100, 0, 0, 1.0, 0.0, prepared, 0);
  const auto area = ReadArea();
  EXPECT_TRUE(IsRed(At(area, 100, 100)));
  EXPECT_TRUE(IsHalfGrey(At(area, 107, 103)));
  EXPECT_TRUE(IsBlack(At(area, 108, 100)));
  EXPECT_EQ(KitLoadImage(path.c_str(), 0), -1) << "taken once: a second load reads the file";
  EXPECT_EQ(KitPrepareImage("/nonexistent/pravonel/none.png"), 0);
}

TEST_F(Pictures, CentrePointGoesOnTheSpot) {
  const int handle = Load(RedAndHalfWhite(), 8, 4, "pic.png");
  KitClearScreen();
  KitDrawRotated(200, 50, 4, 2, 1.0, 0.0, handle, 0);  // picture spans 196..203 x 48..51
  const auto area = ReadArea();
  EXPECT_TRUE(IsRed(At(area, 196, 48)));
  EXPECT_TRUE(IsRed(At(area, 199, 51)));
  EXPECT_TRUE(IsHalfGrey(At(area, 200, 48)));
  EXPECT_TRUE(IsBlack(At(area, 195, 48)));
  EXPECT_TRUE(IsBlack(At(area, 204, 48)));
}

// A quarter turn clockwise about picture point (0, 0) at (200, 200): the
// picture's right now points down, its down points left.
TEST_F(Pictures, QuarterTurnIsClockwiseAboutThePicturePoint) {
  const int handle = Load(RedAndHalfWhite(), 8, 4, "pic.png");
  KitClearScreen();
  // Picture offset (x, y) goes to (200 - y, 200 + x), so the 8 x 4 picture stands 4 wide and 8
  // high over 196..199 x 200..207. The samples keep a pixel away from its edges and from the seam
  // between the colours.
  KitDrawRotated(200, 200, 0, 0, 1.0, kQuarterTurn, handle, 0);
  const auto area = ReadArea();
  EXPECT_TRUE(IsRed(At(area, 197, 201)));      // picture columns 0..3 -> rows 200..203
  EXPECT_TRUE(IsRed(At(area, 198, 202)));
  EXPECT_TRUE(IsHalfGrey(At(area, 197, 205)));  // columns 4..7 -> rows 204..207
  EXPECT_TRUE(IsHalfGrey(At(area, 198, 206)));
  EXPECT_TRUE(IsBlack(At(area, 202, 202)));     // nothing right of the spot any more
  EXPECT_TRUE(IsBlack(At(area, 198, 197)));     // nor above it
  EXPECT_TRUE(IsBlack(At(area, 198, 210)));
}

TEST_F(Pictures, ScaleGrowsAboutThePicturePoint) {
  const int handle = Load(RedAndHalfWhite(), 8, 4, "pic.png");
  KitClearScreen();
  KitDrawRotated(300, 300, 4, 2, 2.0, 0.0, handle, 0);  // 16 x 8 from (292, 296)
  const auto area = ReadArea();
  // The seam falls at x = 300, where column 4 is pinned. The samples stay clear of it and of the
  // outer edges, where scaling could mix neighbouring pixels.
  EXPECT_TRUE(IsRed(At(area, 293, 297)));
  EXPECT_TRUE(IsRed(At(area, 298, 302)));
  EXPECT_TRUE(IsHalfGrey(At(area, 301, 297)));
  EXPECT_TRUE(IsHalfGrey(At(area, 306, 302)));
  EXPECT_TRUE(IsBlack(At(area, 290, 300)));
  EXPECT_TRUE(IsBlack(At(area, 309, 300)));
  EXPECT_TRUE(IsBlack(At(area, 300, 305)));
}

TEST_F(Pictures, HorizontalFlipMirrorsThePicture) {
  const int handle = Load(RedAndHalfWhite(), 8, 4, "pic.png");
  KitClearScreen();
  // The mirrored picture still covers 100..107 instead of swinging to the left of the spot: x =
  // 101 shows picture column 6 and x = 106 shows column 1.
  KitDrawRotated(100, 100, 0, 0, 1.0, 0.0, handle, 1);
  const auto area = ReadArea();
  EXPECT_TRUE(IsHalfGrey(At(area, 101, 101)));
  EXPECT_TRUE(IsRed(At(area, 106, 101)));
}

TEST_F(Pictures, AdditiveBlendAddsAndNormalBlendReplaces) {
  std::vector<std::uint32_t> darkRed(4 * 4, 0xFF800000);
  const int handle = Load(darkRed, 4, 4, "dark.png");
  ASSERT_GE(handle, 0);
  KitClearScreen();
  KitDrawRotated(10, 10, 0, 0, 1.0, 0.0, handle, 0);
  const int once = At(ReadArea(), 11, 11).r;
  // At full strength the same picture adds to what is there: 128 + 128 = 256, held at 255. Each
  // reading is taken before the next draw covers the same pixels.
  KitSetBlend(2, 255);
  KitDrawRotated(10, 10, 0, 0, 1.0, 0.0, handle, 0);
  const int added = At(ReadArea(), 11, 11).r;
  // The blend stays set from draw to draw, so it has to be put back for the last picture to
  // replace the sum with its own 128.
  KitSetBlend(0, 0);
  KitDrawRotated(10, 10, 0, 0, 1.0, 0.0, handle, 0);
  const int replaced = At(ReadArea(), 11, 11).r;
  EXPECT_NEAR(once, 128, 2);
  EXPECT_GE(added, 250);
  EXPECT_NEAR(replaced, 128, 2);
}

TEST_F(Pictures, AdditiveStrengthScalesWhatIsAdded) {
  std::vector<std::uint32_t> white(4 * 4, 0xFFFFFFFF);
  const int handle = Load(white, 4, 4, "white.png");
  KitClearScreen();
  // White at strength 64 adds 255 * 64 / 255 = 64 to the cleared area.
  KitSetBlend(2, 64);
  KitDrawRotated(10, 10, 0, 0, 1.0, 0.0, handle, 0);
  KitSetBlend(0, 0);
  EXPECT_NEAR(At(ReadArea(), 11, 11).g, 64, 3);
}

TEST_F(Pictures, InvisibleHandleDrawsNothing) {
  KitClearScreen();
  // -1 is what a failed load returns, so a picture that could not be loaded may still be passed to
  // the drawing call.
  KitDrawRotated(100, 100, 0, 0, 1.0, 0.0, -1, 0);
  KitDrawRotated(100, 100, 0, 0, 1.0, 0.0, 999, 0);
  const auto area = ReadArea();
  // The mask leaves the opacity out, and ASSERT stops at the first wrong pixel instead of
  // reporting every one of them.
  for (std::uint32_t p : area) ASSERT_EQ(p & 0xFFFFFF, 0u);
}

TEST_F(Pictures, MissingOrCorruptFilesGiveMinusOne) {
  EXPECT_EQ(KitLoadImage("/nonexistent/pravonel/none.png", 0), -1);
  const std::string corrupt = TempFile("corrupt.png");
  // The file exists and begins as a PNG does, so the load has to fail on its contents. The unnamed
  // stream closes at the end of this statement, which puts the text on disk before the load.
  std::ofstream(corrupt) << "\x89PNG\r\n\x1a\n but the rest is not a picture";
  EXPECT_EQ(KitLoadImage(corrupt.c_str(), 0), -1);
  std::remove(corrupt.c_str());
  const int handle = Load(RedAndHalfWhite(), 8, 4, "good.png");
  EXPECT_EQ(handle, 0);  // failures take no handle
}

TEST_F(Pictures, ClearAndFlipLeaveABlackAreaAndKeepIt) {
  const int handle = Load(RedAndHalfWhite(), 8, 4, "pic.png");
  KitDrawRotated(5, 5, 0, 0, 1.0, 0.0, handle, 0);
  KitFlip();
  // Read between the flip and the clear, so the black found below is the work of the clear and not
  // of the flip.
  EXPECT_TRUE(IsRed(At(ReadArea(), 6, 6)));  // the area survives the flip
  KitSetDrawTarget(-2);
  KitClearScreen();
  EXPECT_TRUE(IsBlack(At(ReadArea(), 6, 6)));
}

TEST_F(Pictures, ScreenshotOfTheAreaLoadsBack) {
  const int handle = Load(RedAndHalfWhite(), 8, 4, "pic.png");
  KitClearScreen();
  KitDrawRotated(0, 0, 0, 0, 1.0, 0.0, handle, 0);
  const std::string shot = TempFile("shot.png");
  ASSERT_TRUE(KitSdlSaveArea(shot.c_str()));
  // Wipes the first drawing, so the red found at the end can only come from the saved picture.
  KitClearScreen();
  const int again = KitLoadImage(shot.c_str(), 0);
  std::remove(shot.c_str());
  ASSERT_GE(again, 0);
  KitDrawRotated(0, 0, 0, 0, 1.0, 0.0, again, 0);
  const auto area = ReadArea();
  EXPECT_TRUE(IsRed(At(area, 1, 1)));
  EXPECT_TRUE(IsBlack(At(area, 639, 479)));
}

}  // namespace
}  // namespace sdltest

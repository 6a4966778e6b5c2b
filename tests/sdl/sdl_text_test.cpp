// Text through SDL_ttf: it shows up, and a string drawn again is not
// rasterised again.
#include <fstream>

#include "platform/common/fonts.h"
#include "tests/sdl/sdl_fixture.h"

namespace sdltest {
namespace {

// Counts the pixels that are not black, ignoring the top byte. x1 and y1 are excluded: 0, 0, 640,
// 195 covers indexes 0 to 124799. Indexing is unchecked, so the rectangle must stay within the 640
// by 480 area.
int LitPixels(const std::vector<std::uint32_t>& area, int x0, int y0, int x1, int y1) {
  int lit = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (area[y * 640 + x] & 0xFFFFFF) ++lit;
  return lit;
}

class Text : public KitWindow {
 protected:
  // The game's own font when it is there, so the test does not depend on
  // what the machine has installed; else the default face.
  int GameFont(int type) {
    if (!std::ifstream(PRAVONEL_TEST_FONT)) return KitCreateFont("", 20, 5, type);
    const auto families = kitfonts::FaceFamilies(PRAVONEL_TEST_FONT);
    // The file is added before a font is created from it, because KitCreateFont is given a family
    // name and not a path.
    EXPECT_GT(KitAddFontFile(PRAVONEL_TEST_FONT), 0);
    return KitCreateFont(families.empty() ? "" : families[0].c_str(), 20, 5, type);
  }
};

TEST_F(Text, DrawsAtTheGivenTopLeft) {
  const int font = GameFont(2);
  KitClearScreen();
  KitDrawText(100, 200, "PRAVONEL", KitColor(255, 255, 255), font);
  const auto area = ReadArea();
  EXPECT_GT(LitPixels(area, 100, 200, 240, 230), 50);
  // The empty regions stop 5 rows above and 2 columns left of the given corner, leaving a little
  // room for glyph edges.
  EXPECT_EQ(LitPixels(area, 0, 0, 640, 195), 0);
  EXPECT_EQ(LitPixels(area, 0, 0, 98, 480), 0);
}

TEST_F(Text, ColourIsTheOneAsked) {
  const int font = GameFont(0);  // solid: every lit pixel has the exact colour
  KitClearScreen();
  KitDrawText(10, 10, "WWWW", KitColor(0, 255, 0), font);
  const auto area = ReadArea();
  int green = 0;
  for (std::uint32_t p : area) {
    if (!(p & 0xFFFFFF)) continue;
    EXPECT_EQ(p & 0xFFFFFF, 0x00FF00u);
    ++green;
  }
  // Without this, a frame with no text at all would pass the loop above.
  EXPECT_GT(green, 20);
}

TEST_F(Text, SameStringIsRasterisedOnce) {
  const int font = GameFont(2);
  // The exact counts in these tests need the counter to be 0 when a test begins.
  ASSERT_EQ(KitSdlTextRasterisations(), 0);
  for (int frame = 0; frame < 5; ++frame) {
    KitClearScreen();
    for (int line = 0; line < 11; ++line)
      KitDrawTextFormat(20, 20 + line * 30, KitColor(255, 255, 255), font, "Line %d", line);
    KitFlip();
  }
  // Five frames of 11 lines are 55 draws but only 11 different strings, and neither clearing nor
  // flipping may drop them.
  EXPECT_EQ(KitSdlTextRasterisations(), 11);
  EXPECT_EQ(KitSdlCachedTexts(), 11u);
  EXPECT_GT(LitPixels(ReadArea(), 20, 20, 200, 340), 200);
}

TEST_F(Text, ColourAndFontAreKeptApart) {
  const int font = GameFont(2);
  KitDrawText(0, 0, "Score", KitColor(255, 255, 255), font);
  KitDrawText(0, 0, "Score", KitColor(255, 0, 0), font);
  KitDrawTextDefault(0, 0, "Score", KitColor(255, 255, 255));
  KitDrawText(0, 0, "Score", KitColor(255, 0, 0), font);
  // White, red and the default font make three; the fourth draw repeats the second and adds none.
  EXPECT_EQ(KitSdlTextRasterisations(), 3);
}

TEST_F(Text, CacheStaysBounded) {
  for (int i = 0; i < 1000; ++i) KitDrawTextFormat(0, 0, 0xFFFFFF, -1, "%d", i);
  EXPECT_LE(KitSdlCachedTexts(), 512u);
  // The lower bound matters too: a cache that kept next to nothing would also stay under 512.
  EXPECT_GE(KitSdlCachedTexts(), 100u);
}

TEST_F(Text, FontChangeDropsCachedStrings) {
  KitDrawTextDefault(0, 0, "Title", 0xFFFFFF);
  KitChangeFont("");
  KitDrawTextDefault(0, 0, "Title", 0xFFFFFF);
  // Text and colour are the same in both draws, so a count of 1 would mean the picture from before
  // the font change was reused.
  EXPECT_EQ(KitSdlTextRasterisations(), 2);
}

TEST_F(Text, DefaultFaceDrawsAndMeasures) {
  KitClearScreen();
  KitDrawTextDefault(10, 10, "Pravonel", KitColor(255, 255, 255));
  EXPECT_GT(LitPixels(ReadArea(), 10, 10, 200, 40), 20);
  // The 8 is the length of the string, passed explicitly.
  EXPECT_GT(KitTextWidth("Pravonel", 8, -1), 20);
}

TEST_F(Text, EmptyOrMissingTextDrawsNothing) {
  KitClearScreen();
  KitDrawTextDefault(10, 10, "", 0xFFFFFF);
  KitDrawTextDefault(10, 10, nullptr, 0xFFFFFF);
  KitDrawText(10, 10, "x", 0xFFFFFF, 9999);  // no such font handle
  EXPECT_EQ(LitPixels(ReadArea(), 0, 0, 640, 480), 0);
}

}  // namespace
}  // namespace sdltest

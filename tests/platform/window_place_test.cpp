#include "platform/common/window_place.h"

#include <gtest/gtest.h>

namespace kitview {
namespace {

TEST(WindowPlace, KeepsAPlaceThatShowsAndMovesOneThatDoesNot) {
  const std::vector<Rect> oneScreen = {{0, 0, 1920, 1080}};
  // Two screens side by side, the second one lower and smaller.
  const std::vector<Rect> twoScreens = {{0, 0, 1920, 1080}, {1920, 200, 1280, 1024}};
  const struct Case {
    const char* what;
    Rect wanted;
    const std::vector<Rect>& screens;
    bool centred;
  } cases[] = {
      {"inside the screen", {100, 100, 640, 480}, oneScreen, false},
      {"mostly off to the left, 64 pixels showing", {-576, 100, 640, 480}, oneScreen, false},
      {"63 pixels showing on the left", {-577, 100, 640, 480}, oneScreen, true},
      {"below the bottom edge", {100, 1050, 640, 480}, oneScreen, true},
      {"far away", {50000, -50000, 640, 480}, oneScreen, true},
      {"on the second screen", {2000, 500, 640, 480}, twoScreens, false},
      {"above the second screen, where no screen is", {2000, -300, 640, 480}, twoScreens,
       true},
      {"across both screens", {1800, 300, 640, 480}, twoScreens, false},
      {"on a screen that is gone", {2000, 500, 640, 480}, oneScreen, true},
      {"no screens known", {0, 0, 640, 480}, {}, true},
  };
  for (const Case& c : cases) {
    const Placed placed = PlaceWindow(c.wanted, c.screens);
    EXPECT_EQ(placed.centred, c.centred) << c.what;
    EXPECT_EQ(placed.rect.x, c.wanted.x) << c.what;
    EXPECT_EQ(placed.rect.y, c.wanted.y) << c.what;
  }
}

TEST(WindowPlace, NeverSmallerThanTheDrawingArea) {
  const std::vector<Rect> screen = {{0, 0, 1024, 768}};
  const struct {
    Rect wanted;
    int w, h;
  } cases[] = {
      {{0, 0, 10, 10}, 640, 480},
      {{0, 0, 319, 2000}, 640, 2000},
      {{0, 0, -5, 0}, 640, 480},
      {{0, 0, 1280, 960}, 1280, 960},
  };
  for (const auto& c : cases) {
    const Placed placed = PlaceWindow(c.wanted, screen);
    EXPECT_EQ(placed.rect.w, c.w);
    EXPECT_EQ(placed.rect.h, c.h);
  }
  // A small window is raised first, so its raised size counts for showing.
  EXPECT_FALSE(PlaceWindow({-500, 0, 10, 10}, screen).centred);
}

}  // namespace
}  // namespace kitview

// What the assists draw, through the real renderer: the stage's frame drawn
// with an assist off and then on, play held still between the two.
//
// Shots told apart without colour: a crowded frame with the shot outlines
// off and then on, seen as protanopes, deuteranopes and tritanopes see it
// (the matrices of Machado, Oliveira and Fernandes, 2009, at full
// severity, applied in linear RGB). What the outlines add stands out of
// what was there under every simulation, and its shape alone tells the
// class: a ring round an enemy shot, a diamond round a reflected shot, a
// star round a star.
//
// The hit point: shown, the ship's hit circle is drawn over the ship, and
// nothing else of the frame changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "app/game.h"
#include "app/scene_manager.h"
#include "bullets/bullet_manager.h"
#include "bullets/enemy_shots.h"
#include "bullets/player_bullets.h"
#include "bullets/effects.h"
#include "characters/character_manager.h"
#include "objects/object_manager.h"
#include "platform/kit.h"
#include "platform/sdl/sdl_probe.h"
#include "scenes/menus/options_model.h"
#include "services/assist_settings.h"
#include "services/session.h"

namespace pravonel {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
struct Deficiency {
  const char* name;
  Matrix matrix;
};
constexpr Deficiency kDeficiencies[] = {
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

double Linear(std::uint32_t pixel, int shift) {
  const double c = ((pixel >> shift) & 0xFF) / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// How light a pixel is to someone with the deficiency: the simulated
// colour's relative luminance.
double SeenLuminance(std::uint32_t pixel, const Matrix& m) {
  const double rgb[3] = {Linear(pixel, 16), Linear(pixel, 8), Linear(pixel, 0)};
  double seen[3];
  for (int i = 0; i < 3; ++i)
    seen[i] = std::clamp(m[i][0] * rgb[0] + m[i][1] * rgb[1] + m[i][2] * rgb[2], 0.0, 1.0);
  return 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
}

enum class Shape { kNone, kRing, kDiamond, kOther };

// The median of the values' distances from their median: small when the
// values keep to one.
double Spread(std::vector<double> values) {
  const auto median = [](std::vector<double>& v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  const double middle = median(values);
  for (double& v : values) v = std::abs(v - middle);
  return median(values);
}

// What the outline round a shot at (cx, cy) looks like, from the pixels
// whose seen luminance the outlines changed clearly: a ring keeps to one
// distance from the centre, a diamond's edges to one sum of the offsets
// (its ticks aside), a star to neither.
Shape ShapeAt(const std::vector<std::uint32_t>& off, const std::vector<std::uint32_t>& on, int cx,
              int cy, const Matrix& m) {
  constexpr int kReach = 30;
  constexpr double kClearly = 0.3;  // of the luminance's whole range
  constexpr double kKeeps = 0.75;   // pixels of spread at most
  std::vector<double> round, square;
  for (int y = cy - kReach; y <= cy + kReach; ++y)
    for (int x = cx - kReach; x <= cx + kReach; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x);
      if (std::abs(SeenLuminance(on[i], m) - SeenLuminance(off[i], m)) < kClearly) continue;
      const int dx = x - cx, dy = y - cy;
      round.push_back(std::hypot(dx, dy));
      square.push_back(std::abs(dx) + std::abs(dy));
    }
  if (round.size() < 12) return Shape::kNone;
  const double ring = Spread(round), diamond = Spread(square);
  if (ring <= kKeeps && ring < diamond) return Shape::kRing;
  if (diamond <= kKeeps && diamond < ring) return Shape::kDiamond;
  return Shape::kOther;
}

// A shot reflected `count` times, standing at `at`.
std::unique_ptr<Bullet> Reflected(int count, Vec2 at) {
  VirtualBullet source(at);
  const Segment mirror(0, -24, 0, 24);
  const auto look = count < PlayerBullet5 ? static_cast<PlayerBulletLook>(count) : PlayerBullet5;
  auto bullet = std::make_unique<PlayerBullet>(mirror, source, look);
  bullet->reflectCount = count;
  bullet->position = bullet->prevPosition = at;
  bullet->speed = 0.0;
  return bullet;
}

using Assist = bool AssistSettings::*;

void UseAssist(Assist assist, bool on) {
  OptionsValues values = Options().Current();
  values.assist.*assist = on;
  Options().Change(values);
}

// The drawing area read with the assist off, and in the next frame on.
struct OffAndOn {
  std::vector<std::uint32_t> off, on;
};

// Starts a game with SDL's virtual pad and, on the stage, holds play still
// (the drawing goes on) and calls `setUp`; then draws the frame with
// `assist` off and on.
OffAndOn DrawnOffAndOn(Assist assist, const std::function<void()>& setUp) {
  KitSdlSetEnv("SDL_VIDEODRIVER", "offscreen", false);
  KitSdlSetEnv("SDL_RENDER_DRIVER", "software", false);
  KitSdlSetEnv("SDL_FRAMEBUFFER_ACCELERATION", "0", false);
  constexpr int kButtonA = 0;
  int pad = -1;
  OffAndOn frames;
  const auto button = [&](bool down) { EXPECT_TRUE(KitSdlSetVirtualPadButton(pad, kButtonA, down)); };
  const std::map<std::int64_t, std::function<void()>> before = {
      {0, [&] { pad = KitSdlAttachVirtualPad(); ASSERT_GE(pad, 0); }},
      {2, [&] { button(true); }},  // onto START GAME
      {3, [&] { button(false); }},
      {5, [&] { button(true); }},  // and pressed
      {6, [&] { button(false); }},
      {10, [&] {
         ASSERT_EQ(SceneManager::Instance().sceneNumber, SCENE_STAGE);
         Session::Instance().isPlaying = false;
         setUp();
       }},
      {13, [&] { UseAssist(assist, true); }},
  };
  const std::map<std::int64_t, std::function<void()>> after = {
      {12, [&] { ASSERT_TRUE(KitSdlReadArea(&frames.off)); }},
      {13, [&] { ASSERT_TRUE(KitSdlReadArea(&frames.on)); }},
  };
  GameOptions game;
  game.startupDirectory = PRAVONEL_SOURCE_DIR;
  game.hooks.beforeFrame = [&](std::int64_t frame) {
    if (const auto step = before.find(frame); step != before.end()) step->second();
    return frame <= 13 && !::testing::Test::HasFatalFailure();
  };
  game.hooks.afterFrame = [&](std::int64_t frame) {
    if (const auto step = after.find(frame); step != after.end()) step->second();
  };
  EXPECT_EQ(GameMain(game), 0) << KitInitError();
  if (pad >= 0) KitSdlDetachVirtualPad(pad);
  return frames;
}

constexpr std::size_t kAreaPixels = static_cast<std::size_t>(kScreenWidth) * kScreenHeight;

constexpr int kRowY = 200;
constexpr int kEnemyX = 120, kReflectedX = 320, kStarX = 520;

TEST(SdlOutlines, EachClassKeepsAShapeOfItsOwnUnderEveryColourVisionDeficiency) {
  const auto [off, on] = DrawnOffAndOn(&AssistSettings::shotOutlines, [] {
    BulletManager& bullets = BulletManager::Instance();
    bullets.mainList.push_back(std::make_unique<EnemyShot2Bullet>(Vec2(kEnemyX, kRowY)));
    bullets.mainList.push_back(Reflected(3, Vec2(kReflectedX, kRowY)));
    bullets.mainList.push_back(Reflected(5, Vec2(kStarX, kRowY)));
    ObjectManager::Instance().MergePending();
  });
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(off.size(), kAreaPixels);
  ASSERT_EQ(on.size(), kAreaPixels);
  for (const Deficiency& d : kDeficiencies) {
    SCOPED_TRACE(d.name);
    const Shape enemy = ShapeAt(off, on, kEnemyX, kRowY, d.matrix);
    const Shape reflected = ShapeAt(off, on, kReflectedX, kRowY, d.matrix);
    const Shape star = ShapeAt(off, on, kStarX, kRowY, d.matrix);
    EXPECT_EQ(enemy, Shape::kRing);
    EXPECT_EQ(reflected, Shape::kDiamond);
    EXPECT_EQ(star, Shape::kOther) << "neither ring nor diamond: the star";
  }
}

constexpr std::uint32_t kRgb = 0xFFFFFF, kWhite = 0xFFFFFF, kBlack = 0;

// The pixels a frame's change turned white or black, and those of them
// farther than `reach` from (cx, cy).
struct Changes {
  int white = 0, black = 0, other = 0, outside = 0;
};

Changes ChangesAround(const std::vector<std::uint32_t>& off, const std::vector<std::uint32_t>& on,
                      int cx, int cy, double reach) {
  Changes changes;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x);
      const std::uint32_t now = on[i] & kRgb;
      if ((off[i] & kRgb) == now) continue;
      ++(now == kWhite ? changes.white : now == kBlack ? changes.black : changes.other);
      if (std::hypot(x - cx, y - cy) > reach) ++changes.outside;
    }
  return changes;
}

// Shown, the hit point covers most of the ship's hit circle in white and
// most of the ring a pixel out in black, and all it changes lies within
// that edge: the rest of the frame is as it was.
TEST(SdlHitPoint, IsDrawnOverTheShipAndNowhereElseOnlyWhenShown) {
  constexpr int kEdge = 1;              // the black ring, a pixel out of the hit circle
  constexpr double kHalfPixel = 0.5;    // a drawn pixel's centre may lie this far past its circle
  constexpr double kPi = 3.14159265358979;
  int shipX = 0, shipY = 0;
  double radius = 0.0;
  const auto [off, on] = DrawnOffAndOn(&AssistSettings::showHitPoint, [&] {
    const PlayerCharacter& ship = *CharacterManager::Instance().player;
    shipX = ship.position.XAsInt();
    shipY = ship.position.YAsInt();
    radius = ship.radius;
  });
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(off.size(), kAreaPixels);
  ASSERT_EQ(on.size(), kAreaPixels);
  ASSERT_GT(radius, 0.0);
  const Changes changes = ChangesAround(off, on, shipX, shipY, radius + kEdge + kHalfPixel);
  const double circle = kPi * radius * radius, ring = 2 * kPi * (radius + kEdge);
  EXPECT_GE(changes.white, circle / 2) << "the hit circle in white, at (" << shipX << ", " << shipY << ")";
  EXPECT_GE(changes.black, ring / 2) << "its black edge";
  EXPECT_EQ(changes.outside, 0) << "changed pixels away from the ship";
}

}  // namespace
}  // namespace pravonel

#include "scenes/assist_marks.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "bullets/bullet_manager.h"
#include "bullets/player_bullets.h"
#include "characters/character_manager.h"
#include "platform/kit.h"

namespace pravonel {
namespace {

// White stands out of the dark field and off every shot's colour alike,
// for every kind of colour vision; black round the hit point keeps it
// apart from a white shot passing over it.
int Outline() { return KitColor(255, 255, 255); }
int Edge() { return KitColor(0, 0, 0); }

constexpr int kOutlineGap = 2;     // pixels between a shot's hit circle and its outline
// Smaller, a ring, a diamond and a star would be a few pixels alike.
constexpr int kSmallestOutline = 8;
constexpr int kTickLength = 3;     // a reflection's tick above the diamond
constexpr int kTickSpacing = 3;
constexpr int kStarPoints = 5;
constexpr double kPi = 3.14159265358979;

int OutlineRadius(const Bullet& shot) {
  const int radius = static_cast<int>(shot.radius) + kOutlineGap;
  return radius < kSmallestOutline ? kSmallestOutline : radius;
}

void Diamond(int x, int y, int r, int reflections) {
  KitDrawLine(x, y - r, x + r, y, Outline());
  KitDrawLine(x + r, y, x, y + r, Outline());
  KitDrawLine(x, y + r, x - r, y, Outline());
  KitDrawLine(x - r, y, x, y - r, Outline());
  const int first = x - (reflections - 1) * kTickSpacing / 2;
  for (int i = 0; i < reflections; ++i) {
    const int tx = first + i * kTickSpacing;
    KitDrawLine(tx, y - r - 2, tx, y - r - 2 - kTickLength, Outline());
  }
}

// A star's corners as directions from its centre, one point up and its
// inner corners at half the reach, worked out once rather than for each
// star of each frame.
struct Corner {
  double x, y;
};
using StarCorners = std::array<Corner, 2 * kStarPoints + 1>;

const StarCorners& UnitStar() {
  static const StarCorners corners = [] {
    StarCorners made{};
    for (int i = 0; i <= 2 * kStarPoints; ++i) {
      const double reach = i % 2 == 0 ? 1.0 : 0.5;
      const double angle = -kPi / 2 + i * kPi / kStarPoints;
      made[static_cast<std::size_t>(i)] = {reach * std::cos(angle), reach * std::sin(angle)};
    }
    return made;
  }();
  return corners;
}

void Star(int x, int y, int r) {
  int lastX = 0, lastY = 0;
  bool first = true;
  for (const Corner& corner : UnitStar()) {
    const int px = x + static_cast<int>(std::lround(r * corner.x));
    const int py = y + static_cast<int>(std::lround(r * corner.y));
    if (!first) KitDrawLine(lastX, lastY, px, py, Outline());
    first = false;
    lastX = px;
    lastY = py;
  }
}

void ShotOutline(const Bullet& shot) {
  const int x = shot.position.XAsInt(), y = shot.position.YAsInt();
  const int r = OutlineRadius(shot);
  if (shot.kind == BULLET_ENEMY) {
    KitDrawCircle(x, y, r, Outline());
  } else if (shot.kind == BULLET_PLAYER) {
    const int reflections = shot.ReflectCount();
    if (reflections >= PlayerBullet5) Star(x, y, r + kOutlineGap);
    else Diamond(x, y, r, reflections);
  }
}

void HitPoint() {
  const CharacterManager& characters = CharacterManager::Instance();
  if (!characters.player) return;
  const PlayerCharacter& ship = *characters.player;
  const int x = ship.position.XAsInt(), y = ship.position.YAsInt();
  const int r = static_cast<int>(ship.radius);
  KitDrawCircle(x, y, r + 1, Edge());
  for (int ring = r; ring > 0; --ring) KitDrawCircle(x, y, ring, Outline());
}

}  // namespace

void DrawAssistMarks(const AssistSettings& assist) {
  if (assist.shotOutlines && BulletManager::Exists())
    for (const auto& bullet : BulletManager::Instance().mainList) ShotOutline(*bullet);
  if (assist.showHitPoint && CharacterManager::Exists()) HitPoint();
}

}  // namespace pravonel

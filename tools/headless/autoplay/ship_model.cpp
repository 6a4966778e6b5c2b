/*
 * Moves the ship by one frame and translates directions into keys and unit vectors. StepShip
 * applies the full or half step first and the screen limits after it, so a path has to be built by
 * feeding each result into the next call. Screen y grows downward, which is why Up subtracts and
 * the downward diagonals have the small angles.
 */
#include "platform/kit.h"
#include "tools/headless/autoplay/ship_model.h"

#include <cmath>

namespace pravonel::autoplay {
namespace {


// The game's diagonal angles, with its own truncated pi.
constexpr double kUpRightAngle = 5.4977871375;
constexpr double kDownRightAngle = 0.7853981625;
constexpr double kDownLeftAngle = 2.3561944875;
constexpr double kUpLeftAngle = 3.9269908125;

Vec2 Diagonal(Vec2 at, double step, double angle) {
  at.x += step * std::cos(angle);
  at.y += step * std::sin(angle);
  return at;
}

// Each axis is limited by itself: a diagonal move into the side edge still slides up or down along
// it.
Vec2 KeepOnScreen(Vec2 at) {
  // The ship's picture is 25 x 25 with its centre point at (12, 12).
  if (at.x + 13.0 > kScreenWidth) at.x = kScreenWidth - 13.0;
  if (at.x - 12.0 < 0.0) at.x = 12.0;
  if (at.y + 13.0 > kScreenHeight) at.y = kScreenHeight - 13.0;
  if (at.y - 12.0 < 0.0) at.y = 12.0;
  return at;
}

}  // namespace

Vec2 StepShip(Vec2 at, Move move) {
  // 3 pixels a frame, or 1.5 when slow. Going up at full speed from y = 13 gives 10, which is then
  // brought back to 12.
  const double step = move.slow ? kShipSpeed * 0.5 : kShipSpeed;
  switch (move.dir) {
    case Dir::Stay: break;
    case Dir::Up: at.y -= step; break;
    case Dir::Down: at.y += step; break;
    case Dir::Left: at.x -= step; break;
    case Dir::Right: at.x += step; break;
    case Dir::UpRight: at = Diagonal(at, step, kUpRightAngle); break;
    case Dir::DownRight: at = Diagonal(at, step, kDownRightAngle); break;
    case Dir::DownLeft: at = Diagonal(at, step, kDownLeftAngle); break;
    case Dir::UpLeft: at = Diagonal(at, step, kUpLeftAngle); break;
  }
  return KeepOnScreen(at);
}

std::array<int, 2> KeysFor(Dir dir) {
  switch (dir) {
    case Dir::Stay: return {0, 0};
    case Dir::Up: return {KIT_KEY_UP, 0};
    case Dir::Down: return {KIT_KEY_DOWN, 0};
    case Dir::Left: return {KIT_KEY_LEFT, 0};
    case Dir::Right: return {KIT_KEY_RIGHT, 0};
    case Dir::UpLeft: return {KIT_KEY_UP, KIT_KEY_LEFT};
    case Dir::UpRight: return {KIT_KEY_UP, KIT_KEY_RIGHT};
    case Dir::DownLeft: return {KIT_KEY_DOWN, KIT_KEY_LEFT};
    case Dir::DownRight: return {KIT_KEY_DOWN, KIT_KEY_RIGHT};
  }
  return {0, 0};
}

// These come from the square root of one half, not from the angles StepShip uses, so they can
// differ from a real step in the last digits.
Vec2 Heading(Dir dir) {
  const double d = std::sqrt(0.5);
  switch (dir) {
    case Dir::Stay: return {0, 0};
    case Dir::Up: return {0, -1};
    case Dir::Down: return {0, 1};
    case Dir::Left: return {-1, 0};
    case Dir::Right: return {1, 0};
    case Dir::UpLeft: return {-d, -d};
    case Dir::UpRight: return {d, -d};
    case Dir::DownLeft: return {-d, d};
    case Dir::DownRight: return {d, d};
  }
  return {0, 0};
}

}  // namespace pravonel::autoplay

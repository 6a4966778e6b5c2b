/*
 * Searches for the pointer that turns a pellet into the enemy soonest. For each aim point
 * SolveFlip works out the mirror angle, rounds it to a real pointer, and flies the pellet against
 * the mirrors that would then exist. The simulated flight decides, so a rounded angle that misses
 * is dropped.
 */
#include "tools/headless/autoplay/flip.h"

#include "tools/headless/autoplay/mirror_math.h"

namespace pravonel::autoplay {
namespace {

constexpr int kRelease = 2;  // pressed in frame 1, released in frame 2
constexpr int kLookAhead = 700;

// Points of the enemy worth aiming at: its middle, then beside it.
std::vector<Vec2> AimPoints(const Situation& s, Vec2 from) {
  Vec2 target = s.enemy.At(0);
  // The target is moved to where the enemy will be after a flight of that length; the second pass
  // corrects the first.
  for (int pass = 0; pass < 2; ++pass)
    target = s.enemy.At(static_cast<int>(Distance(from, target) / kReflectedSpeed));
  const double side = s.enemy.Stage() == 1 ? 120.0 : 40.0;
  return {target, Vec2(target.x - side, target.y), Vec2(target.x + side, target.y),
          Vec2(target.x, target.y + side * 0.5)};
}

}  // namespace

std::optional<FlipPlan> SolveFlip(const Situation& s, const Pellet& pellet, Vec2 ship) {
  const Vec2 in = Direction(pellet.angle);
  std::optional<FlipPlan> best;
  for (const Vec2& aim : AimPoints(s, ship)) {
    const Vec2 to(aim.x - ship.x, aim.y - ship.y);
    const double length = Distance(aim, ship);
    if (length < 1.0) continue;
    const Vec2 out(to.x / length, to.y / length);
    const Pointer pointer = AimPointer(ship, FlipAngle(in, out));
    std::vector<MirrorSpan> mirrors = s.MirrorsUntil(kRelease);
    mirrors.push_back(NewMirror(ship, AimAngle(ship, pointer), kRelease));
    const Flight flight = Fly(pellet, 1, mirrors, s.enemy, kLookAhead);
    // The last reflection must come in frame 3 or later, so a hit owed to an older mirror alone is
    // not taken for a flip.
    if (!flight.Hits() || flight.lastReflection < kRelease + 1) continue;
    // On a tie the earlier aim point stays, which puts the middle first.
    if (!best || flight.frame < best->flight.frame) best = FlipPlan{pointer, flight};
  }
  return best;
}

}  // namespace pravonel::autoplay

/*
 * Follows a reflected bullet frame by frame until something ends its flight. ReflectionOf makes
 * the pellet from a forecast track at the frame a mirror takes it, and Fly carries it on from the
 * next frame. In each frame the move comes first, then the mirrors, the enemy and the screen edge;
 * a reflection skips the last two for that frame.
 */
#include "tools/headless/autoplay/flight.h"

#include <cmath>

#include "bullets/bullet.h"
#include "tools/headless/autoplay/mirror_math.h"

namespace pravonel::autoplay {
namespace {

// The mirror that reflects the pellet in frame k, if any.
const MirrorSpan* Reflecting(const Pellet& p, int k, const std::vector<MirrorSpan>& mirrors) {
  if (!(p.age > 4.0)) return nullptr;
  for (const MirrorSpan& m : mirrors)
    if (k >= m.from && k <= m.until && Catches(m.segment, p.prev, p.pos, kReflectedRadius, false))
      return &m;
  return nullptr;
}

}  // namespace

Pellet ReflectionOf(const Track& track, int k, const Segment& mirror) {
  Pellet p;
  const Vec2 prev = track.At(k - 1), pos = track.At(k);
  p.pos = ReflectionStart(mirror, prev, pos, track.swept);
  p.prev = prev;
  // The index is kept within the recorded headings, as Track::At does for positions.
  const double heading = track.angle[static_cast<std::size_t>(
      std::max(0, std::min(k - track.begin, static_cast<int>(track.angle.size()) - 1)))];
  p.angle = ReflectAngle(mirror.x1, mirror.y1, mirror.x2, mirror.y2, heading);
  p.count = 1;
  p.age = 1.0;  // made in frame k, it is one frame old when it first moves
  return p;
}

Flight Fly(Pellet p, int from, const std::vector<MirrorSpan>& mirrors, const EnemyModel& enemy,
           int horizon) {
  Flight flight;
  for (int k = from; k <= horizon; ++k) {
    p.prev = p.pos;
    p.pos.x += std::cos(p.angle) * kReflectedSpeed;
    p.pos.y += std::sin(p.angle) * kReflectedSpeed;
    flight.path.push_back(p.pos);
    flight.frame = k;
    flight.last = p;
    if (const MirrorSpan* m = Reflecting(p, k, mirrors)) {
      const Segment& s = m->segment;
      p.angle = ReflectAngle(s.x1, s.y1, s.x2, s.y2, p.angle);
      ++p.count;
      // Starting again at 1 spaces the reflections: after one in frame 10, frames 11 to 14 see
      // ages 1 to 4, and frame 15 sees 5 and may reflect again.
      p.age = 1.0;
      flight.lastReflection = k;
      if (p.count == 5) flight.fifthAt = k;
      // Copied a second time because the reflection has changed the angle, count and age.
      flight.last = p;
      continue;
    }
    if (enemy.Present() && enemy.InShape(enemy.At(k), p.pos)) {
      // With fewer than five reflections the enemy swallows the pellet and is not hit.
      flight.end = p.count >= 5 ? Flight::End::Enemy : Flight::End::Absorbed;
      return flight;
    }
    if (Bullet::OffScreen(p.pos)) {
      flight.end = Flight::End::OffScreen;
      return flight;
    }
    p.age += 1.0;
  }
  flight.end = Flight::End::Horizon;
  return flight;
}

}  // namespace pravonel::autoplay

/*
 * Turns observed mirrors and reflected bullets into the frame spans and pellets that planning
 * works on, with frames counted ahead from now.
 */
#include "tools/headless/autoplay/situation.h"

#include <algorithm>

#include "tools/headless/autoplay/mirror_math.h"

namespace pravonel::autoplay {

std::vector<MirrorSpan> Situation::MirrorsUntil(int release) const {
  std::vector<MirrorSpan> spans = mirrors;
  // A span that ends sooner keeps its own end.
  for (MirrorSpan& span : spans) span.until = std::min(span.until, release);
  return spans;
}

std::vector<MirrorSpan> CurrentMirror(const World& world) {
  if (!world.mirror) return {};
  const MirrorState& m = *world.mirror;
  // Seen with age a, it reflects while a + k - 2 <= 300 for k >= 2.
  const int until = std::max(1, 302 - static_cast<int>(m.age));
  // Age 0 gives frames 1 to 302; from age 301 on, frame 1 alone is left.
  return {MirrorSpan{MirrorSegment(m.pos, m.angle), 1, until}};
}

MirrorSpan NewMirror(Vec2 at, double angle, int release) {
  // Released in frame 5, it covers 6 to 306, so it follows the old mirror without overlap.
  return MirrorSpan{MirrorSegment(at, angle), release + 1, release + kMirrorFrames};
}

Pellet PelletOf(const Reflected& bullet) {
  return Pellet{bullet.pos, bullet.prev, bullet.angle, bullet.count, bullet.age};
}

}  // namespace pravonel::autoplay

// What the autoplayer sees of the game in one frame: a plain copy of the
// ship, the enemy form, the enemy shots, the reflected bullets and the
// mirror, taken from the game's managers without changing anything.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "services/geometry.h"

namespace pravonel::autoplay {

enum class ShotKind { Curtain = 1, Plain = 2, Bomb = 3, Dart = 4, Orbit = 5, Stream = 6 };

struct Shot {
  ShotKind kind = ShotKind::Plain;
  Vec2 pos, prev;
  double speed = 0.0, angle = 0.0, radius = 0.0, age = 0.0;
  double burstTimer = 0.0;    // bombs
  Vec2 anchor;                // orbiting shots: the point they circle
  double anchorAge = 0.0;
  int orbitRadius = 0;
  bool anchored = false;
  const void* id = nullptr;   // the game's bullet, to follow it from frame to frame
};

struct Reflected {
  Vec2 pos, prev;
  double angle = 0.0;
  int count = 0;
  double age = 0.0;
  const void* id = nullptr;
};

struct MirrorState {
  Vec2 pos;
  double angle = 0.0;
  double age = 0.0;
};

struct EnemyState {
  int form = 0;  // 0 to 8: Enemy1a ... Enemy3c
  Vec2 pos, size, centre;
  double speed = 0.0, age = 0.0;
  int patrol = 0;  // stage 3: 0 moving right, 1 moving left
  int Stage() const { return form / 3 + 1; }
};

struct World {
  std::int64_t frame = 0;
  int stageFrames = 0;     // the scene manager's frame count
  bool hasShip = false;
  Vec2 ship;
  int hitCount = 0;
  int invulnerable = 0;    // frames left of the freeze after a hit
  double baseFactor = 1.0; // the factor once the freeze is over
  std::optional<EnemyState> enemy;
  std::vector<Shot> shots;
  std::vector<Reflected> reflected;
  std::optional<MirrorState> mirror;

  // The factor of the update of the frame `k` frames ahead (1 = the next
  // frame), and of its late step (after the freeze counted down once more).
  double UpdateFactor(int k) const { return invulnerable - (k - 1) > 0 ? 0.0 : baseFactor; }
  double LateFactor(int k) const { return invulnerable - k > 0 ? 0.0 : baseFactor; }
};

World Observe(std::int64_t frame);

}  // namespace pravonel::autoplay

// The ship's only weapon: a 48-pixel segment placed where the ship stands,
// across the direction it aims. It reflects for 301 frames or until the
// next one is placed.
#pragma once

#include "bullets/bullet.h"

namespace pravonel {

class MirrorBullet : public Bullet {
 public:
  PRAVONEL_COPIED_AS(MirrorBullet, Bullet)
  // Lies at `at`, across the direction `aim`.
  MirrorBullet(Vec2 at, double aim);
  // The two end points, perpendicular to the mirror's angle.
  Segment GetSegment() const override;
  // Past 300 frames every mirror is flagged (itself included).
  void CheckRemove() override;
  void LateUpdate() override { AgeStep(); }

 private:
  // Every bullet is tested against the segment every frame: it is worked
  // out again only when the place, angle or length it comes from changed.
  struct Worked {
    Vec2 position;
    double angle = 0.0, radius = 0.0;
    Segment segment;
    bool valid = false;
  };
  mutable Worked worked_;
};

}  // namespace pravonel

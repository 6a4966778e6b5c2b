// Bullets the mirror has reflected. They differ only in look: each further
// reflection makes the next, larger class, up to the fifth, the only one
// that hurts an enemy.
#pragma once

#include <memory>

#include "bullets/bullet.h"

namespace pravonel {

class PlayerBullet : public Bullet {
 public:
  int ReflectCount() const override { return reflectCount; }
  void Move() override { StraightMove(); }  // never slowed by the ship's factor
  void CheckRemove() override { OffScreenCheck(); }
  void LateUpdate() override { AgeStep(); }

  int reflectCount = 0;

 protected:
  // The reflection of `source` on `mirror`; flags the source.
  PlayerBullet(const Segment& mirror, Bullet& source, int image, int pictureSize);
};

class PlayerBullet1 : public PlayerBullet {
 public:
  PlayerBullet1(const Segment& mirror, Bullet& source);
};
class PlayerBullet2 : public PlayerBullet {
 public:
  PlayerBullet2(const Segment& mirror, Bullet& source);
};
class PlayerBullet3 : public PlayerBullet {
 public:
  PlayerBullet3(const Segment& mirror, Bullet& source);
};
class PlayerBullet4 : public PlayerBullet {
 public:
  PlayerBullet4(const Segment& mirror, Bullet& source);
};
class PlayerBullet5 : public PlayerBullet {
 public:
  PlayerBullet5(const Segment& mirror, Bullet& source);
};

// The next class for the source's reflection count (5 and above stay 5).
std::unique_ptr<Bullet> MakeReflected(const Segment& mirror, Bullet& source);

}  // namespace pravonel

// The six enemy shots. Each starts where its source stands; its creator
// then aims and places it. All of them slow down with the ship's factor.
#pragma once

#include "bullets/bullet.h"

namespace pravonel {

// A source is anything with a position: an enemy form or another bullet.
// The fast shots start slowly and soon move many pixels a frame, so they
// meet the mirror by the path of their last move, not by their disc, and
// their reflection starts exactly on the mirror line.
class SweptShotBullet : public Bullet {
 public:
  void Move() override { ScaledMove(); }
  void CheckRemove() override { OffScreenCheck(); }
  bool HitsMirror(const Bullet& mirror) const override;
  void OnReflected(const Bullet& mirror, Bullet& reflected) override;

 protected:
  explicit SweptShotBullet(Vec2 from);
};

// The falling curtain shot: accelerates every frame, also while paused.
class EnemyShot1Bullet : public SweptShotBullet {
 public:
  PRAVONEL_COPIED_AS(EnemyShot1Bullet, Bullet)
  explicit EnemyShot1Bullet(Vec2 from) : SweptShotBullet(from) {}
  void LateUpdate() override;
};

// The plain shot of aimed fire, sweeps, bursts and bomb bursts.
class EnemyShot2Bullet : public Bullet {
 public:
  PRAVONEL_COPIED_AS(EnemyShot2Bullet, Bullet)
  explicit EnemyShot2Bullet(Vec2 from);
  void Move() override { ScaledMove(); }
  void CheckRemove() override { OffScreenCheck(); }
};

// The homing bomb: creeps toward the ship and bursts into 36 shots after
// 300 factor-scaled frames.
class EnemyShot3Bullet : public Bullet {
 public:
  PRAVONEL_COPIED_AS(EnemyShot3Bullet, Bullet)
  explicit EnemyShot3Bullet(Vec2 from);
  void Move() override;
  void CheckRemove() override { OffScreenCheck(); }
  void LateUpdate() override;

  double burstTimer = 0.0;
};

// The dart: hovers for 121 frames, then dashes at 10 pixels a frame.
class EnemyShot4Bullet : public SweptShotBullet {
 public:
  PRAVONEL_COPIED_AS(EnemyShot4Bullet, Bullet)
  explicit EnemyShot4Bullet(Vec2 from) : SweptShotBullet(from) {}
  void LateUpdate() override;
};

// The orbiting shot: waits until its anchor is past 300, then circles it.
// It goes when its anchor goes.
class EnemyShot5Bullet : public Bullet {
 public:
  PRAVONEL_COPIED_AS(EnemyShot5Bullet, Bullet)
  explicit EnemyShot5Bullet(Vec2 from);
  void Move() override;
  void CheckRemove() override;
  void LateUpdate() override { age += ShipFactor(); }
  void SetOrbitRadius(int radius) override { orbitRadius = radius; }
  void SetOrbitCentre(Bullet* anchor) override;
  void Relink(const Relocation& moved) override;

  int orbitRadius = 0;
  BulletRef orbitCentre;  // knows when the anchor is gone, never dangles
};

// The stream shot of the sway pattern.
class EnemyShot6Bullet : public Bullet {
 public:
  PRAVONEL_COPIED_AS(EnemyShot6Bullet, Bullet)
  explicit EnemyShot6Bullet(Vec2 from);
  void Move() override { ScaledMove(); }
  void CheckRemove() override { OffScreenCheck(); }
};

}  // namespace pravonel

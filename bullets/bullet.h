// Everything that flies or is placed on the battlefield: enemy shots,
// reflected bullets, the mirror, particles and invisible anchors. The bullet
// manager owns them all; a bullet ends by being flagged, never by a direct
// delete, so no walk over the list ever loses its place.
#pragma once

#include <limits>
#include <memory>

#include "services/copied.h"
#include "services/geometry.h"
#include "services/session.h"
#include "services/slot_pool.h"

namespace pravonel {

class Object;
class Bullet;
struct BulletLook;

enum BulletKind {
  BULLET_PLAYER = 0,   // reflected by the mirror; hurts enemies, never the ship
  BULLET_MIRROR = 1,
  BULLET_ENEMY = 2,    // hurts the ship; reflects on the mirror
  BULLET_EFFECT = 3,   // a harmless particle
  BULLET_VIRTUAL = 4,  // an invisible anchor that other shots circle
};

// A link to a bullet that knows when the bullet has been deleted, for the
// few things that must refer to a bullet across frames (an orbit's anchor).
class BulletRef {
 public:
  BulletRef() = default;
  Bullet* Get() const { return alive_.expired() ? nullptr : bullet_; }
  explicit operator bool() const { return Get() != nullptr; }
  // The same link in a copied world: to the copy of the bullet.
  BulletRef Relinked(const Relocation& moved) const;

 private:
  friend class Bullet;
  BulletRef(Bullet* bullet, const std::shared_ptr<char>& token) : bullet_(bullet), alive_(token) {}
  Bullet* bullet_ = nullptr;
  std::weak_ptr<char> alive_;
};

class Bullet {
 public:
  PRAVONEL_IN_SLOT_POOL
  Bullet() = default;
  Bullet& operator=(const Bullet&) = delete;
  // Releases only the bullet: its drawable is removed by whoever deletes it.
  virtual ~Bullet() = default;

  // A copy for a copied world, and its pointers moved to the copies.
  virtual std::unique_ptr<Bullet> Copy(Relocation& moved) const = 0;
  virtual void Relink(const Relocation& moved);

  virtual void Move() {}
  virtual void CheckRemove() {}
  virtual void LateUpdate() {}
  virtual int ReflectCount() const { return 0; }
  virtual Segment GetSegment() const { return Segment(); }
  // The bullet's disc strictly nearer than its radius to the mirror's segment.
  virtual bool HitsMirror(const Bullet& mirror) const;
  virtual void OnReflected(const Bullet& /*mirror*/, Bullet& /*reflected*/) {}
  virtual void SetOrbitRadius(int /*radius*/) {}
  virtual void SetOrbitCentre(Bullet* /*anchor*/) {}

  // Turns the bullet and its picture together.
  void SetAngle(double newAngle);
  // Further off the screen than a bullet may go (a point exactly on a bound
  // is still on).
  static bool OffScreen(Vec2 point);
  BulletRef Ref();

  // What every pass over the bullets reads comes first, so that it shares
  // as few cache lines as it can.
  Vec2 position;
  Vec2 prevPosition;   // where the last move started; swept tests run from here
  double speed = 0.0;  // pixels per frame along `angle`
  double angle = 0.0;
  double radius = 0.0; // hit radius; the mirror's half length
  int kind = BULLET_EFFECT;
  bool removeFlag = false;
  double age = 0.0;    // frames lived, or a clock that slows with the enemy
  Object* graph = nullptr;  // owned by the object manager
  Vec2 size;           // the picture's size; nothing reads it
  Vec2 centre;         // picture point placed on `position`

 protected:
  // For a copied world only: the copy hands out links of its own.
  Bullet(const Bullet&) = default;

  // The moves, checks and clocks several kinds share.
  void StraightMove();
  void ScaledMove();   // slowed by the ship's speed factor
  void OffScreenCheck();
  void AgeStep() { age += 1.0; }
  // Starts the bullet at `from`, flying along `startAngle`, in the given
  // look, with its drawable when the look has a picture.
  void SetUp(const BulletLook& look, Vec2 from, double startAngle);
  // Creates the picture, following this bullet, and hands it to the object
  // manager's pending list.
  template <class Graph>
  void MakeGraph(int image, int layer);

 private:
  // The cosine and sine of `angle` as of the last move: most bullets fly
  // straight for their whole life, and working them out every frame was
  // most of what a move costs.
  struct Heading {
    double angle = std::numeric_limits<double>::quiet_NaN();  // matches no angle
    double cos = 0.0, sin = 0.0;
  };
  const Heading& HeadingNow();

  // What a bullet's links watch: made on the first Ref(), gone with the
  // bullet, and never shared by a copy of it.
  struct LifeToken {
    LifeToken() = default;
    LifeToken(const LifeToken&) {}
    LifeToken& operator=(const LifeToken&) = delete;
    std::shared_ptr<char> token;
  };

  Heading heading_;
  LifeToken lifeToken_;
};

}  // namespace pravonel

// How each kind of bullet starts out: what it is, how fast it flies, how
// large it hits, and the picture that shows it. Every bullet but the
// reflected ones (which take their look by reflection count) is set up from
// a row of this table.
#pragma once

#include "bullets/bullet.h"
#include "services/geometry.h"
#include "services/image_table.h"

namespace pravonel {

struct BulletLook {
  int kind;                  // a BulletKind
  double speed;              // pixels per frame at the start
  double radius;             // hit radius; the mirror's half length
  Vec2 size;                 // the picture's size
  Vec2 centre;               // picture point placed on the position
  int ImageTable::*picture;  // none: an invisible bullet without a drawable
  int layer;                 // the drawable's layer
  bool facesShip = false;    // its picture turns toward the ship whenever drawn
};

namespace looks {

// The fast shots: the curtain and the dart.
inline constexpr BulletLook kSweptShot{BULLET_ENEMY, 0.25, 3.0, {9, 9}, {4, 4},
                                       &ImageTable::bullet02, 2};
inline constexpr BulletLook kPlainShot{BULLET_ENEMY, 1.5, 3.0, {11, 7}, {5, 3},
                                       &ImageTable::bullet02, 2};
inline constexpr BulletLook kHomingBomb{BULLET_ENEMY, 0.75, 14.0, {29, 29}, {14, 14},
                                        &ImageTable::bullet03, 0, true};
inline constexpr BulletLook kOrbitShot{BULLET_ENEMY, 1.0, 4.0, {9, 9}, {4, 4},
                                       &ImageTable::bullet01, 2};
inline constexpr BulletLook kStreamShot{BULLET_ENEMY, 2.0, 4.0, {9, 9}, {4, 4},
                                        &ImageTable::bullet01, 2};
inline constexpr BulletLook kMirror{BULLET_MIRROR, 0.0, 24.0, {3, 49}, {1, 24},
                                    &ImageTable::mirror, 1};
inline constexpr BulletLook kExplosion{BULLET_EFFECT, 3.0, 0.0, {9, 9}, {4, 4},
                                       &ImageTable::bullet99, 1};
inline constexpr BulletLook kDebris = kExplosion;
inline constexpr BulletLook kAnchor{BULLET_VIRTUAL, 0.0, 0.0, {0, 0}, {0, 0}, nullptr, 0};

}  // namespace looks
}  // namespace pravonel

/*
 * Takes a snapshot of the running game for the planner. Observe starts from an empty World and
 * fills in the ship, the enemy and the bullets in turn; whatever is absent keeps its default. The
 * values are copies, but each bullet's id is its address in the game, so it serves to recognise
 * the bullet.
 */
#include "tools/headless/autoplay/world.h"

#include "bullets/bullet_manager.h"
#include "bullets/enemy_shots.h"
#include "bullets/player_bullets.h"
#include "characters/enemy3.h"
#include "characters/player_character.h"
#include "tools/headless/game_view.h"

namespace pravonel::autoplay {
namespace {

// The kind is read from the bullet's class, and a class not listed here counts as Plain.
ShotKind KindOf(const Bullet& bullet) {
  if (dynamic_cast<const EnemyShot1Bullet*>(&bullet)) return ShotKind::Curtain;
  if (dynamic_cast<const EnemyShot3Bullet*>(&bullet)) return ShotKind::Bomb;
  if (dynamic_cast<const EnemyShot4Bullet*>(&bullet)) return ShotKind::Dart;
  if (dynamic_cast<const EnemyShot5Bullet*>(&bullet)) return ShotKind::Orbit;
  if (dynamic_cast<const EnemyShot6Bullet*>(&bullet)) return ShotKind::Stream;
  return ShotKind::Plain;
}

Shot SeeShot(const Bullet& bullet) {
  Shot shot;
  shot.kind = KindOf(bullet);
  shot.pos = bullet.position;
  shot.prev = bullet.prevPosition;
  shot.speed = bullet.speed;
  shot.angle = bullet.angle;
  shot.radius = bullet.radius;
  shot.age = bullet.age;
  // An address can be used again once its bullet is gone, which is why Offense::Target compares
  // the kind as well.
  shot.id = &bullet;
  if (const auto* bomb = dynamic_cast<const EnemyShot3Bullet*>(&bullet))
    shot.burstTimer = bomb->burstTimer;
  if (const auto* orbit = dynamic_cast<const EnemyShot5Bullet*>(&bullet)) {
    shot.orbitRadius = orbit->orbitRadius;
    // The centre is itself a bullet and may be missing; then anchored is not set and the anchor
    // fields are left alone.
    if (const Bullet* anchor = orbit->orbitCentre.Get()) {
      shot.anchored = true;
      shot.anchor = anchor->position;
      shot.anchorAge = anchor->age;
    }
  }
  return shot;
}

Reflected SeeReflected(const Bullet& bullet) {
  return {bullet.position, bullet.prevPosition, bullet.angle, bullet.ReflectCount(), bullet.age,
          &bullet};
}

void SeeBullets(World& world) {
  if (!BulletManager::Exists()) return;
  for (const auto& bullet : BulletManager::Instance().mainList) {
    // Bullets marked for removal can still be in the list, and planning around them would mean
    // dodging or chasing something about to vanish.
    if (bullet->removeFlag) continue;
    if (bullet->kind == BULLET_ENEMY) world.shots.push_back(SeeShot(*bullet));
    if (bullet->kind == BULLET_PLAYER) world.reflected.push_back(SeeReflected(*bullet));
    // There is room for one mirror, so if the list holds several the last one is kept.
    if (bullet->kind == BULLET_MIRROR)
      world.mirror = MirrorState{bullet->position, bullet->angle, bullet->age};
  }
}

void SeeEnemy(World& world) {
  const EnemyCharacter* enemy = view::Enemy();
  // Without an enemy the optional stays empty, and Offense::Next answers that by waiting at Home.
  if (!enemy) return;
  EnemyState state;
  state.form = view::FormIndex(*enemy);
  state.pos = enemy->position;
  state.size = enemy->size;
  state.centre = enemy->centre;
  state.speed = enemy->speed;
  state.age = enemy->age;
  state.patrol = enemy->PatrolDirection();
  world.enemy = state;
}

void SeeShip(World& world) {
  const PlayerCharacter* ship = view::Ship();
  if (!ship) return;
  world.hasShip = true;
  world.ship = ship->position;
  world.hitCount = ship->hitCount;
  world.invulnerable = ship->InvulnerableFrames();
  // The factor is worked out from the hit count, so the two agree within a snapshot.
  world.baseFactor = PlayerCharacter::FactorAfterHits(ship->hitCount);
}

}  // namespace

World Observe(std::int64_t frame) {
  World world;
  world.frame = frame;
  world.stageFrames = view::StageFrames();
  SeeShip(world);
  SeeEnemy(world);
  SeeBullets(world);
  return world;
}

}  // namespace pravonel::autoplay

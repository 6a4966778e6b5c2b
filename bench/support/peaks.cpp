#include "bench/support/peaks.h"

#include <cmath>
#include <memory>
#include <utility>

#include "bench/support/world.h"
#include "bullets/bullet_manager.h"
#include "bullets/effects.h"
#include "bullets/enemy_shots.h"
#include "bullets/mirror.h"
#include "bullets/player_bullets.h"
#include "characters/character_manager.h"
#include "characters/enemy1.h"
#include "characters/enemy2.h"
#include "characters/enemy3.h"
#include "objects/object_manager.h"

namespace bench {
namespace {

using namespace pravonel;

const Vec2 kFormAt(320, 150);

template <class T>
T* Place(std::unique_ptr<T> bullet) {
  T* raw = bullet.get();
  BulletManager::Instance().mainList.push_back(std::move(bullet));
  return raw;
}

Vec2 Around(Vec2 c, double radius, double degrees) {
  return Vec2(c.x + radius * std::cos(degrees * kDegToRad),
              c.y + radius * std::sin(degrees * kDegToRad));
}

void ClearBattlefield() {
  CharacterManager& characters = CharacterManager::Instance();
  if (characters.enemy && characters.enemy->graph)
    ObjectManager::Instance().Remove(characters.enemy->graph);
  characters.enemy.reset();
  BulletManager& bullets = BulletManager::Instance();
  for (auto* list : {&bullets.mainList, &bullets.pendingList}) {
    for (auto& bullet : *list)
      if (bullet->graph) ObjectManager::Instance().Remove(bullet->graph);
    list->clear();
  }
}

// A form of stage 2 or 3 standing at kFormAt, past its entry, made as the
// game makes a successor: from the form before it.
template <class Form, class First>
Form* StandForm(double age) {
  First first;
  first.position = kFormAt;
  first.age = age;
  auto form = std::make_unique<Form>(&first);
  ObjectManager::Instance().Remove(first.graph);
  Form* raw = form.get();
  CharacterManager::Instance().enemy = std::move(form);
  return raw;
}

// A ring of plain shots that left `centre` `radius` pixels ago.
void SpreadingRing(Vec2 centre, double radius, int shots) {
  for (int k = 0; k < shots; ++k) {
    const double degrees = k * 360.0 / shots;
    auto* shot = Place(std::make_unique<EnemyShot2Bullet>(centre));
    shot->SetAngle(degrees * kDegToRad);
    shot->position = Around(centre, radius, degrees);
    shot->prevPosition = Around(centre, radius - shot->speed, degrees);
  }
}

EnemyShot3Bullet* Bomb(Vec2 at, double burstTimer) {
  auto* bomb = Place(std::make_unique<EnemyShot3Bullet>(at));
  bomb->prevPosition = at;
  bomb->burstTimer = burstTimer;
  return bomb;
}

// The ship's mirror, placed a while ago, and reflected bullets of the first
// four classes flying off (the fifth would defeat the form).
void MirrorAndReflections(Vec2 mirrorAt, double mirrorAngle) {
  Place(std::make_unique<MirrorBullet>(mirrorAt, mirrorAngle))->age = 100.0;
  VirtualBullet source(mirrorAt);
  source.prevPosition = mirrorAt;
  const Segment mirror(0, -24, 0, 24);
  for (int i = 0; i < 12; ++i) {
    // The first four looks in turn.
    auto bullet = std::make_unique<PlayerBullet>(mirror, source,
                                                 static_cast<PlayerBulletLook>(PlayerBullet1 + i % 4));
    bullet->position = Around(mirrorAt, 30.0 + 12.0 * i, 200.0 + 7.0 * i);
    bullet->prevPosition = bullet->position;
    bullet->SetAngle((200.0 + 7.0 * i) * kDegToRad);
    bullet->age = 10.0;
    Place(std::move(bullet));
  }
}

void Darts(Vec2 form, double age, double speed, double aimDegrees, double along) {
  for (int degrees = 0; degrees < 360; degrees += 30) {
    auto* dart = Place(std::make_unique<EnemyShot4Bullet>(form));
    dart->SetAngle(aimDegrees * kDegToRad);
    dart->position = Around(Around(form, 40.0, degrees), along, aimDegrees);
    dart->prevPosition = dart->position;
    dart->age = age;
    dart->speed = speed;
  }
}

// Ten rings of four around an anchor old enough to turn them, each ring a
// little further round than the one inside it.
void OrbitCycle(Enemy2cCharacter& form) {
  auto* anchor = Place(std::make_unique<VirtualBullet>(form.position));
  anchor->age = 400.0;
  for (int ring = 0; ring < 10; ++ring) {
    const double r = (ring + 1) * 45.0;
    for (int degrees = 45; degrees < 360; degrees += 90) {
      auto* shot = Place(std::make_unique<EnemyShot5Bullet>(form.position));
      shot->position = Around(form.position, r, degrees + 17.0 * ring);
      shot->prevPosition = shot->position;
      shot->SetOrbitRadius(static_cast<int>(r));
      shot->SetOrbitCentre(anchor);
    }
  }
  form.anchor = anchor->Ref();
  form.ringIndex = 0;
  form.timerC = 0.0;
}

void StreamInFlight(Vec2 from, double aimDegrees, int shots) {
  for (int k = 0; k < shots; ++k) {
    auto* shot = Place(std::make_unique<EnemyShot6Bullet>(from));
    const double degrees = aimDegrees + kSwayTable[k % 56];
    shot->angle = degrees * kDegToRad;
    shot->position = Around(from, 6.0 * (shots - k), degrees);
    shot->prevPosition = shot->position;
  }
}

}  // namespace

void EnterEmptyStage() {
  PressStartGame();
  Frame();
  ClearBattlefield();
  ObjectManager::Instance().MergePending();
}

void BuildPeak2c() {
  EnterEmptyStage();
  Enemy2cCharacter* form = StandForm<Enemy2cCharacter, Enemy2aCharacter>(400.0);
  form->timerA = form->periodA - 1.0;  // a bomb in the first frames
  form->timerB = form->periodB - 1.0;  // and a ring of darts
  OrbitCycle(*form);
  Darts(kFormAt, 60.0, 0.25, 90.0, 0.0);      // hovering, aimed at the ship below
  Darts(kFormAt, 125.0, 10.0, 134.0, 120.0);  // dashing off to the lower left
  Bomb(Vec2(140, 220), 299.0);                // bursts in the next frame
  Bomb(Vec2(470, 240), 200.0);
  Bomb(Vec2(230, 260), 100.0);
  SpreadingRing(Vec2(480, 200), 150.0, 36);
  SpreadingRing(Vec2(200, 180), 40.0, 36);
  MirrorAndReflections(Vec2(470, 360), 0.4);
  ObjectManager::Instance().MergePending();
}

void BuildPeak3c() {
  EnterEmptyStage();
  Enemy3cCharacter* form = StandForm<Enemy3cCharacter, Enemy3aCharacter>(300.0);
  form->timerA = form->periodA - 1.0;  // a radial burst in the first frames
  form->timerB = form->periodB - 1.0;  // and a pair of bombs
  form->timerC = form->periodC;        // the stream flows
  form->swayStep = 20;
  form->aimDegrees = 30.0;
  SpreadingRing(kFormAt, 60.0, 16);
  SpreadingRing(kFormAt, 150.0, 16);
  Bomb(Vec2(270, 150), 299.0);  // the pair bursting in the next frame
  Bomb(Vec2(370, 150), 299.0);
  Bomb(Vec2(200, 250), 150.0);  // a pair in flight
  Bomb(Vec2(440, 250), 150.0);
  SpreadingRing(Vec2(260, 200), 90.0, 36);  // an earlier pair's bursts
  SpreadingRing(Vec2(380, 200), 90.0, 36);
  StreamInFlight(Vec2(kFormAt.x, kFormAt.y - 50.0), 30.0, 40);
  MirrorAndReflections(Vec2(150, 360), -0.4);
  ObjectManager::Instance().MergePending();
}

void PlaceDefeatingBullet() {
  EnemyCharacter* form = CharacterManager::Instance().enemy.get();
  if (!form) return;
  VirtualBullet source(form->position);
  source.prevPosition = form->position;
  auto bullet = std::make_unique<PlayerBullet>(Segment(0, 0, 1, 0), source, PlayerBullet5);
  bullet->reflectCount = 5;
  Place(std::move(bullet));
  ObjectManager::Instance().MergePending();
}

void BuildScale(int count) {
  EnterEmptyStage();
  auto form = std::make_unique<Enemy1aCharacter>();
  form->position = Vec2(320, 60);
  form->age = 1000.0;
  form->timerA = -1e9;  // never fires
  CharacterManager::Instance().enemy = std::move(form);
  const Vec2 ship = CharacterManager::Instance().player->position;
  unsigned seed = 2024;
  auto next = [&seed](int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 8) % static_cast<unsigned>(n));
  };
  for (int placed = 0; placed < count;) {
    const Vec2 at(next(640), next(480));
    if (std::hypot(at.x - ship.x, at.y - ship.y) < 80.0) continue;
    auto* shot = Place(std::make_unique<EnemyShot2Bullet>(at));
    shot->SetAngle(next(360) * kDegToRad);
    shot->speed = 0.05;
    shot->prevPosition = at;
    ++placed;
  }
  Place(std::make_unique<MirrorBullet>(Vec2(320, 240), 0.0));
  ObjectManager::Instance().MergePending();
}

int LiveBullets() { return static_cast<int>(BulletManager::Instance().mainList.size()); }

}  // namespace bench

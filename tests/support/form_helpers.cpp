/*
 * Puts bullets straight into the main list, reports the current form and the drawn texts, and
 * drives the game from form to form. The bullet list owns what the placing functions create; the
 * pointers they return are borrowed and dangle once the list lets the bullet go.
 */
#include "support/form_helpers.h"

#include <memory>

#include "objects/object_manager.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"

namespace pravonel::testing {

PlayerBullet* PlaceReflected(Vec2 at, int reflections) {
  // An anchor has no drawable, so it can serve as a throwaway source.
  VirtualBullet source(at);
  source.prevPosition = at;
  auto bullet = std::make_unique<PlayerBullet>(Segment(0, 0, 1, 0), source, PlayerBullet5);
  bullet->reflectCount = reflections;
  PlayerBullet* raw = bullet.get();
  BulletManager::Instance().mainList.push_back(std::move(bullet));
  return raw;
}

EnemyShot2Bullet* PlaceShotOnShip() {
  auto shot = std::make_unique<EnemyShot2Bullet>(Ship().position);
  shot->prevPosition = shot->position;
  EnemyShot2Bullet* raw = shot.get();
  BulletManager::Instance().mainList.push_back(std::move(shot));
  return raw;
}

void ClearBullets() {
  BulletManager& bullets = BulletManager::Instance();
  for (auto* list : {&bullets.mainList, &bullets.pendingList}) {
    // Drawables come out of the ObjectManager while the bullets still exist to name them; clearing
    // the list destroys the bullets and with them the only way to find their graphs here.
    for (auto& bullet : *list)
      if (bullet->graph) ObjectManager::Instance().Remove(bullet->graph);
    list->clear();
  }
}

EnemyCharacter* Enemy() { return CharacterManager::Instance().enemy.get(); }

// Needs a started game: this dereferences the player at once, while Enemy() can return null.
PlayerCharacter& Ship() { return *CharacterManager::Instance().player; }

bool DrewText(const std::string& text, int x, int y) {
  for (const headless::DrawCall& call : headless::Calls())
    if (call.type == headless::DrawCall::Type::Text && call.text == text && call.x == x &&
        call.y == y)
      return true;
  return false;
}

void FormWorld::DefeatForm() {
  // Once the frame has run the old form may be deleted, so from there on this pointer is only
  // compared, not followed.
  const EnemyCharacter* before = Enemy();
  ASSERT_NE(before, nullptr);
  PlaceReflected(before->position);
  RunFrames(1);
  ASSERT_NE(Enemy(), before) << "the form was not replaced";
}

void FormWorld::PressEscape() {
  Key(KIT_KEY_ESCAPE, true);
  RunFrames(1);
  Key(KIT_KEY_ESCAPE, false);
  RunFrames(1);
}

}  // namespace pravonel::testing

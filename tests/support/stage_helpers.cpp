/*
 * Starts each test inside the stage and sets up exact situations there: where the enemy stands,
 * which bullets exist, which button or key is pressed. SetUp builds the world first and then goes
 * through the title's START GAME. The Make functions leave the bullet with the caller, who hands
 * it to the main list through Place.
 */
#include "support/stage_helpers.h"

#include "bullets/effects.h"
#include "bullets/mirror.h"
#include "characters/character.h"
#include "objects/text_objects.h"

namespace pravonel::testing {

void StageWorld::SetUp() {
  World::SetUp();
  StartGame();
}

void StageWorld::RemoveEnemy() {
  CharacterManager& characters = CharacterManager::Instance();
  // The graph is removed before reset() because the character holds the pointer to it; a field
  // that is already empty is left as it is.
  if (characters.enemy && characters.enemy->graph)
    ObjectManager::Instance().Remove(characters.enemy->graph);
  characters.enemy.reset();
}

void StageWorld::StandEnemyAt(Vec2 at) {
  EnemyCharacter* enemy = Enemy();
  ASSERT_NE(enemy, nullptr);
  enemy->position = at;
  enemy->age = 90.0;
}

std::unique_ptr<Bullet> StageWorld::MakeMirror(Vec2 at, double angle) {
  return std::make_unique<MirrorBullet>(at, angle);
}

std::unique_ptr<PlayerBullet> StageWorld::MakePlayerBullet(int count, Vec2 at, double angle,
                                                           double speed) {
  VirtualBullet source(at);  // no picture of its own
  const Segment mirror(0, -24, 0, 24);
  // Counts from PlayerBullet1 up to just below PlayerBullet5 pick the look of the same number; a
  // count outside that range, high or low, gets PlayerBullet5, while reflectCount keeps the number
  // as given.
  const auto look = count >= PlayerBullet1 && count < PlayerBullet5
                        ? static_cast<PlayerBulletLook>(count)
                        : PlayerBullet5;
  auto bullet = std::make_unique<PlayerBullet>(mirror, source, look);
  bullet->reflectCount = count;
  // Whatever the constructor worked out from the mirror and the source is overwritten here. With
  // prevPosition equal to position, the bullet starts without a step behind it.
  bullet->position = at;
  bullet->prevPosition = at;
  bullet->SetAngle(angle);
  bullet->speed = speed;
  return bullet;
}

void StageWorld::ClearBullets() {
  for (auto* list : {&Bullets().mainList, &Bullets().pendingList}) {
    for (auto& bullet : *list)
      if (bullet->graph) ObjectManager::Instance().Remove(bullet->graph);
    list->clear();
  }
}

// Compares addresses and never reads through `bullet`, so a test can ask after one that a frame
// may have destroyed.
bool StageWorld::InMain(const Bullet* bullet) {
  for (auto& held : Bullets().mainList)
    if (held.get() == bullet) return true;
  return false;
}

std::vector<headless::DrawCall> StageWorld::PictureDraws(int handle) {
  std::vector<headless::DrawCall> found;
  for (const headless::DrawCall& call : headless::Calls())
    if (call.type == headless::DrawCall::Type::Picture && call.handle == handle)
      found.push_back(call);
  return found;
}

std::vector<headless::DrawCall> StageWorld::TextDraws() {
  std::vector<headless::DrawCall> found;
  for (const headless::DrawCall& call : headless::Calls())
    if (call.type == headless::DrawCall::Type::Text) found.push_back(call);
  return found;
}

void StageWorld::ClickOn(const Object& button) {
  // The middle is cut to whole pixels: a top of 350 and a height of 24 give y 362.
  ClickAt(static_cast<int>(button.textPosition.x + button.size.x / 2),
          static_cast<int>(button.textPosition.y + button.size.y / 2));
}

void StageWorld::Retry() {
  // The menu must be closed at this point, as Escape would otherwise close it and leave no button
  // to find. A failed assertion leaves only this helper; the calling test runs on.
  TapEscape();
  auto* retry = SceneObject<StartGameButtonObject>();
  ASSERT_NE(retry, nullptr);
  ClickOn(*retry);
}

int StageWorld::ClickableObjects() {
  int count = 0;
  ObjectManager::Instance().ForEachMain([&](const Object& object) { count += object.clickable; });
  return count;
}

void StageWorld::TapKey(int code) {
  Key(code, true);
  RunFrames(1);
  Key(code, false);
  RunFrames(1);
}

}  // namespace pravonel::testing

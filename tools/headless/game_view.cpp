/*
 * Answers questions about the running game by testing that a manager exists before touching its
 * instance, so a query made too early gets null, zero or false. Objects and bullets are searched
 * for afresh on each call. The pointers handed out stay owned by the game: callers must not delete
 * them or use them once the game has dropped the object.
 */
#include "tools/headless/game_view.h"

#include <typeinfo>


#include "app/scene_manager.h"
#include "bullets/bullet_manager.h"
#include "characters/character_manager.h"
#include "characters/forms.h"
#include "objects/object_manager.h"
#include "objects/text_objects.h"
#include "services/session.h"

namespace pravonel::view {
namespace {

const BulletManager* Bullets() {
  return BulletManager::Exists() ? &BulletManager::Instance() : nullptr;
}

}  // namespace

const PlayerCharacter* Ship() {
  return CharacterManager::Exists() ? CharacterManager::Instance().player.get() : nullptr;
}

const EnemyCharacter* Enemy() {
  return CharacterManager::Exists() ? CharacterManager::Instance().enemy.get() : nullptr;
}

// The outer namespace is spelled out because the bare name would also match this very function.
int FormIndex(const EnemyCharacter& enemy) { return pravonel::FormIndex(enemy); }

const char* FormName(const EnemyCharacter& enemy) { return FormClassName(pravonel::FormIndex(enemy)); }

int SceneNumber() { return SceneManager::Exists() ? SceneManager::Instance().sceneNumber : 0; }
// Before the session exists nothing has paused the game.
bool Playing() {
  return SceneManager::Exists() && (!Session::Exists() || Session::Instance().isPlaying);
}
int StageFrames() { return Session::Exists() ? Session::Instance().frameCount : 0; }

bool StageBuiltThisFrame() {
  const EnemyCharacter* enemy = Enemy();
  return SceneNumber() == SCENE_STAGE && enemy && enemy->age == 0.0;
}

bool ClearShown() {
  if (!ObjectManager::Exists()) return false;
  bool shown = false;
  // typeid compares the object's exact class, so a class derived from EndingObject would not
  // count.
  ObjectManager::Instance().ForEachMain([&shown](const Object& object) {
    if (typeid(object) == typeid(EndingObject)) shown = true;
  });
  return shown;
}

int LiveBullets() {
  const BulletManager* bullets = Bullets();
  if (!bullets) return 0;
  int live = 0;
  for (const auto& bullet : bullets->mainList)
    if (!bullet->removeFlag) ++live;
  return live;
}

const Bullet* Mirror() {
  const BulletManager* bullets = Bullets();
  if (!bullets) return nullptr;
  const Bullet* found = nullptr;
  // The loop runs on after a match, so with two unflagged mirrors the later one in the list is
  // returned.
  for (const auto& bullet : bullets->mainList)
    if (bullet->kind == BULLET_MIRROR && !bullet->removeFlag) found = bullet.get();
  return found;
}

const Object* Button(const std::string& text) {
  if (!ObjectManager::Exists()) return nullptr;
  const Object* found = nullptr;
  // The walk cannot be stopped from the lambda, so the test of found keeps the first match from
  // being replaced.
  ObjectManager::Instance().ForEachMain([&](const Object& object) {
    if (!found && object.clickable && object.text == text) found = &object;
  });
  return found;
}

}  // namespace pravonel::view

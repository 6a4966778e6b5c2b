// A running stage for the tests of the ship, the bullets and the enemies:
// the game started through START GAME, and short ways to set up precise
// situations on the battlefield.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "app/scene_manager.h"
#include "bullets/bullet_manager.h"
#include "bullets/player_bullets.h"
#include "characters/character_manager.h"
#include "objects/object_manager.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "scenes/scene.h"
#include "services/geometry.h"
#include "support/world.h"

namespace pravonel::testing {

class StageWorld : public World {
 protected:
  void SetUp() override;

  static PlayerCharacter& Ship() { return *CharacterManager::Instance().player; }
  static EnemyCharacter* Enemy() { return CharacterManager::Instance().enemy.get(); }
  static BulletManager& Bullets() { return BulletManager::Instance(); }

  // Takes the enemy off the field, as after the game is cleared: nothing fires.
  static void RemoveEnemy();
  // Stops the entry: the form stands at `at` with the stage clock past 90.
  static void StandEnemyAt(Vec2 at);

  // A bullet as if the next frame's update made it: it waits in the pending
  // lists and joins the battlefield at the end of that update.
  template <class T, class... Args>
  static T* Spawn(Args&&... args) {
    return Bullets().AddPending(std::make_unique<T>(std::forward<Args>(args)...));
  }
  // A bullet already on the battlefield (in the main list, its picture drawn).
  template <class T>
  static T* Place(std::unique_ptr<T> bullet) {
    T* raw = bullet.get();
    Bullets().mainList.push_back(std::move(bullet));
    ObjectManager::Instance().MergePending();
    return raw;
  }
  template <class T, class... Args>
  static T* PlaceNew(Args&&... args) {
    return Place(std::make_unique<T>(std::forward<Args>(args)...));
  }
  // A mirror lying across `angle` at `at`, as the ship would place it.
  static std::unique_ptr<Bullet> MakeMirror(Vec2 at, double angle);
  // A reflected bullet of the class that `count` reflections make
  // (PlayerBullet1 ... PlayerBullet5), standing at `at` unless given a speed.
  static std::unique_ptr<PlayerBullet> MakePlayerBullet(int count, Vec2 at, double angle = 0.0,
                                                        double speed = 0.0);
  // Empties the battlefield: every bullet goes, with its picture.
  static void ClearBullets();

  // The bullets of the main list of class T, in list order.
  template <class T>
  static std::vector<T*> MainOf() {
    std::vector<T*> found;
    for (auto& bullet : Bullets().mainList)
      if (auto* typed = dynamic_cast<T*>(bullet.get())) found.push_back(typed);
    return found;
  }
  template <class T>
  static std::vector<T*> PendingOf() {
    std::vector<T*> found;
    for (auto& bullet : Bullets().pendingList)
      if (auto* typed = dynamic_cast<T*>(bullet.get())) found.push_back(typed);
    return found;
  }
  static bool InMain(const Bullet* bullet);

  // The picture draws of the last frame with this handle (a glowing bullet
  // draws twice).
  static std::vector<headless::DrawCall> PictureDraws(int handle);
  // The texts of the last frame, in drawing order.
  static std::vector<headless::DrawCall> TextDraws();

  // Press in one frame, release in the next.
  void TapKey(int code);
  void TapEscape() { TapKey(KIT_KEY_ESCAPE); }
  // The first listed object of the current scene of class T (a menu button).
  template <class T>
  static T* SceneObject() {
    for (Object* object : SceneManager::Instance().scene->objects)
      if (auto* typed = dynamic_cast<T*>(object)) return typed;
    return nullptr;
  }
  // Clicks (press, then release without moving) in the middle of a button.
  void ClickOn(const Object& button);
  // Opens the pause menu and clicks RETRY GAME.
  void Retry();
  static int ClickableObjects();
};

}  // namespace pravonel::testing

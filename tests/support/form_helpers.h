// Helpers for the tests of the enemy forms: finding bullets by class,
// placing a reflected bullet or a hitting shot straight into the bullet list,
// and walking the game from form to form.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "bullets/bullet.h"
#include "bullets/bullet_manager.h"
#include "bullets/effects.h"
#include "bullets/enemy_shots.h"
#include "bullets/player_bullets.h"
#include "characters/character_manager.h"
#include "support/world.h"

namespace pravonel::testing {

// Every bullet of exactly class T in the main list, in list order.
template <class T>
std::vector<T*> BulletsOf() {
  std::vector<T*> found;
  for (const auto& bullet : BulletManager::Instance().mainList)
    if (typeid(*bullet) == typeid(T)) found.push_back(static_cast<T*>(bullet.get()));
  return found;
}

template <class T>
int CountOf() {
  return static_cast<int>(BulletsOf<T>().size());
}

// A bullet reflected `reflections` times, put straight into the main list at
// `at`; it moves 1.5 pixels to the right before the next frame's hit tests.
PlayerBullet* PlaceReflected(Vec2 at, int reflections = 5);

// An enemy shot lying on the ship: the next frame's hit test counts a hit.
EnemyShot2Bullet* PlaceShotOnShip();

// Deletes every bullet, anchors included, with its drawable.
void ClearBullets();

EnemyCharacter* Enemy();
PlayerCharacter& Ship();

// The current form as class Form, or null when it is another class.
template <class Form>
Form* EnemyAs() {
  EnemyCharacter* enemy = Enemy();
  return enemy && typeid(*enemy) == typeid(Form) ? static_cast<Form*>(enemy) : nullptr;
}

// Whether the last frame drew `text` with its top left at (x, y).
bool DrewText(const std::string& text, int x, int y);

class FormWorld : public World {
 protected:
  // One frame with a five-times reflected bullet in the current form's hit
  // shape: the form is defeated and replaced in that frame.
  void DefeatForm();

  // Starts a game from the title and defeats forms until the current one is
  // a Form (made in the last frame run), or null if the game never gets there.
  template <class Form>
  Form* AdvanceTo() {
    if (!CharacterManager::Instance().enemy) StartGame();
    for (int forms = 0; forms < 9 && !EnemyAs<Form>() && Enemy(); ++forms) DefeatForm();
    Form* form = EnemyAs<Form>();
    if (!form) ADD_FAILURE() << "the game never reached " << typeid(Form).name();
    return form;
  }

  // Releases Escape: opens or closes the pause menu (two frames).
  void PressEscape();
};

}  // namespace pravonel::testing

#include "scenes/stage_scene.h"

#include <memory>

#include "bullets/bullet_manager.h"
#include "characters/character_manager.h"
#include "characters/enemy1.h"
#include "characters/forms.h"
#include "objects/drawables.h"
#include "objects/object_manager.h"
#include "objects/text_objects.h"
#include "scenes/assist_marks.h"
#include "platform/kit.h"
#include "scenes/game_texts.h"
#include "scenes/split_mark.h"
#include "scenes/menus/options_model.h"
#include "services/color_table.h"
#include "services/font_manager.h"
#include "services/session.h"

namespace pravonel {

void StageSceneClass::Update() {
  if (!Session::Instance().isPlaying) return;
  CharacterManager& characters = CharacterManager::Instance();
  BulletManager& bullets = BulletManager::Instance();
  PlayerCharacter& player = *characters.player;
  // The enemy is read anew before each call: a defeat replaces it.
  auto withEnemy = [&characters](auto&& act) {
    if (EnemyCharacter* enemy = characters.enemy.get()) act(*enemy);
  };
  bullets.MoveAll();
  player.HandleInput();
  withEnemy([](EnemyCharacter& enemy) { enemy.Attack(); });
  player.Move();
  withEnemy([](EnemyCharacter& enemy) { enemy.Move(); });
  bullets.ReflectAll();
  player.Collide();
  withEnemy([](EnemyCharacter& enemy) { enemy.Collide(); });
  player.CheckDefeat();
  withEnemy([](EnemyCharacter& enemy) { enemy.CheckDefeat(); });  // may end the form
  EndPracticeWhenDefeated();
  ShowClearWhenRequested();
  bullets.CheckRemoveAll();
  bullets.MergePending();
  ObjectManager::Instance().MergePending();
}

void StageSceneClass::DrawOverlay() {
  const AssistSettings assist = pravonel::Options().Assists();  // the installed options, not the page
  DrawAssistMarks(assist);
  DrawSplit(assist);
  KitDrawTextFormat(5, 5, GetRed(), GetFont14(), texts::Current().hitCounterFormat,
                    CharacterManager::Instance().player->hitCount);
}

// The last form's defeat asks for the game-clear message; it joins the
// scene, so it stays through the pause menu and goes with RETRY GAME.
void StageSceneClass::ShowClearWhenRequested() {
  Session& session = Session::Instance();
  if (!session.clearDue) return;
  session.clearDue = false;
  objects.push_back(
      ObjectManager::Instance().AddPending(std::make_unique<EndingObject>(texts::Current().clearMessage)));
}

// In practice the form's defeat ends the game: its successor never comes,
// nor the clear message after the last form.
void StageSceneClass::EndPracticeWhenDefeated() {
  Session& session = Session::Instance();
  if (session.practiceForm < 0) return;
  CharacterManager& characters = CharacterManager::Instance();
  EnemyCharacter* enemy = characters.enemy.get();
  if (enemy && FormIndex(*enemy) == session.practiceForm) return;
  session.clearDue = false;
  if (!enemy) return;
  if (enemy->graph) ObjectManager::Instance().Remove(enemy->graph);
  characters.enemy.reset();
}

// Runs while paused too: shot timers, the stage clock, the mirror's age and
// the ship's freeze go on (see docs/quirks.md).
void StageSceneClass::LateUpdate() {
  CharacterManager& characters = CharacterManager::Instance();
  characters.player->LateUpdate();
  // Read now, so a form made during this frame's update gets its call.
  if (EnemyCharacter* enemy = characters.enemy.get()) enemy->LateUpdate();
  BulletManager::Instance().LateUpdateAll();
  ++Session::Instance().frameCount;
  // The results wait their time, and for any page open meanwhile.
  if (results_ && --resultsIn_ <= 0 && !Page()) {
    OpenPage(std::make_unique<ResultsPage>(*results_));
    results_.reset();
  }
}

void StageSceneClass::OfferResults(const ResultsView& view) {
  results_ = view;
  // A practised form's results come at once, ready to try again.
  resultsIn_ = view.practiceForm >= 0 ? 0 : kResultsDelayFrames;
}

Stage1SceneClass::Stage1SceneClass() {
  CharacterManager& characters = CharacterManager::Instance();
  characters.enemy = std::make_unique<Enemy1aCharacter>();
  PlayerCharacter& player = *characters.player;
  auto* ship = ObjectManager::Instance().Add(std::make_unique<PlayerCharacterObject>());
  player.graph = ship;
  ship->size = player.size;
  ship->ownerPosition = &player.position;
  ship->centre = player.centre;
  ship->ownerAngle = &player.angle;
}

}  // namespace pravonel

#include "app/scene_manager.h"

#include "bullets/bullet_manager.h"
#include "characters/character_manager.h"
#include "characters/forms.h"
#include "objects/object_manager.h"
#include "scenes/opening_scene.h"
#include "scenes/scene.h"
#include "scenes/stage_scene.h"
#include "services/session.h"

namespace pravonel {

SceneManager*& SceneManager::InstanceSlot() {
  static SceneManager* slot = nullptr;
  return slot;
}

SceneManager& SceneManager::Instance() { return WorldPart(InstanceSlot()); }

SceneManager::SceneManager() {
  scene = std::make_unique<OpeningSceneClass>();
  sceneNumber = SCENE_OPENING;
  nextSceneNumber = SCENE_OPENING;
}

// The scene's destructor removes its listed objects from the object
// manager, which was built before this manager and so outlives it.
SceneManager::SceneManager(Empty) {}

SceneManager::~SceneManager() = default;

std::unique_ptr<SceneManager> SceneManager::Copy(Relocation& moved) const {
  std::unique_ptr<SceneManager> copy(new SceneManager(Empty{}));
  moved.Note(this, copy.get());
  copy->sceneNumber = sceneNumber;
  copy->nextSceneNumber = nextSceneNumber;
  copy->stagesBuilt = stagesBuilt;
  if (scene) copy->scene = scene->Copy(moved);
  return copy;
}

void SceneManager::Relink(const Relocation& moved) {
  if (scene) scene->Relink(moved);
}

void SceneManager::ChangeScene() {
  Session& session = Session::Instance();
  switch (session.request) {
    case Session::Request::kPractice:
      session.practiceForm = session.requestedForm;
      [[fallthrough]];
    case Session::Request::kNewGame:
      // START GAME, or RETRY GAME while the stage is already current.
      session.Ask(Session::Request::kNone);
      nextSceneNumber = SCENE_STAGE;
      BuildStage();
      if (session.practiceForm >= 0) PractiseForm(session.practiceForm);
      return;
    case Session::Request::kTitle:
      session.Ask(Session::Request::kNone);
      BuildTitle();
      return;
    case Session::Request::kQuit:  // left for the frame loop, which ends
    case Session::Request::kNone:
      break;
  }
  if (nextSceneNumber == sceneNumber) return;
  if (nextSceneNumber != SCENE_STAGE) {
    // Nothing requests another scene; an unknown request is dropped so the
    // game never runs without a scene.
    nextSceneNumber = sceneNumber;
    return;
  }
  BuildStage();
}

// Back from a game: a fresh title, nothing of the game left on screen.
void SceneManager::BuildTitle() {
  sceneNumber = nextSceneNumber = SCENE_OPENING;
  Session& session = Session::Instance();
  session.clearDue = false;
  session.practiceForm = -1;
  session.isPlaying = true;
  CharacterManager::Instance().Reset();
  BulletManager& bullets = BulletManager::Instance();
  bullets.RemoveAll();
  bullets.DeletePending();
  bullets.LateUpdateAll();  // removes what was flagged, at once: no stage moves them on
  scene.reset();
  scene = std::make_unique<OpeningSceneClass>();
}

// The fresh stage's first form gives way to the form practised.
void SceneManager::PractiseForm(int form) {
  CharacterManager& characters = CharacterManager::Instance();
  std::unique_ptr<EnemyCharacter> practised = MakeForm(form);
  if (!practised) return;
  if (characters.enemy && characters.enemy->graph) ObjectManager::Instance().Remove(characters.enemy->graph);
  characters.enemy = std::move(practised);
}

void SceneManager::BuildStage() {
  sceneNumber = SCENE_STAGE;
  Session::Instance().clearDue = false;  // a cleared game ends with its scene
  CharacterManager::Instance().Reset();
  // Only flagged: the old bullets move and are drawn once more in the new
  // game's first frame, then go.
  BulletManager::Instance().RemoveAll();
  scene.reset();
  scene = std::make_unique<Stage1SceneClass>();
  ++stagesBuilt;
}

}  // namespace pravonel

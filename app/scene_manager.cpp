#include "app/scene_manager.h"

#include "bullets/bullet_manager.h"
#include "characters/character_manager.h"
#include "scenes/opening_scene.h"
#include "scenes/stage_scene.h"

namespace pravonel {

SceneManager*& SceneManager::InstanceSlot() {
  static SceneManager* slot = nullptr;
  return slot;
}

SceneManager& SceneManager::Instance() { return LazyInstance(InstanceSlot()); }

SceneManager::SceneManager() {
  frameCount = 0;
  quitRequested = false;
  isPlaying = true;
  scene = std::make_unique<OpeningSceneClass>();
  sceneNumber = SCENE_OPENING;
  nextSceneNumber = SCENE_OPENING;
}

// The scene's destructor removes its listed objects from the object
// manager, which was built before this manager and so outlives it.
SceneManager::~SceneManager() = default;

void SceneManager::ChangeScene() {
  if (nextSceneNumber == sceneNumber) return;
  if (nextSceneNumber != SCENE_STAGE) {
    // Nothing requests another scene; an unknown request is dropped so the
    // game never runs without a scene.
    nextSceneNumber = sceneNumber;
    return;
  }
  sceneNumber = nextSceneNumber;
  CharacterManager::Instance().Reset();
  // Only flagged: the old bullets move and are drawn once more in the new
  // game's first frame, then go.
  BulletManager::Instance().RemoveAll();
  scene.reset();
  scene = std::make_unique<Stage1SceneClass>();
  ++stagesBuilt;
}

}  // namespace pravonel

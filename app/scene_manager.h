// Holds the current scene and the numbers that drive switching, plus the
// game-wide flags several parts share: quit, playing (not paused) and the
// count of completed stage frames.
#pragma once

#include <memory>

#include "app/singletons.h"

namespace pravonel {

class SceneClass;

enum SceneNumber {
  SCENE_OPENING = 0,  // the title
  SCENE_STAGE = 1,    // the whole game, all three stages
};

class SceneManager {
 public:
  static SceneManager& Instance();
  static SceneManager*& InstanceSlot();
  static bool Exists() { return InstanceSlot() != nullptr; }
  ~SceneManager();

  // Performs a switch requested during this frame; called once per frame
  // after the scene's late update.
  void ChangeScene();

  int sceneNumber = SCENE_OPENING;
  int nextSceneNumber = SCENE_OPENING;
  int frameCount = 0;        // stage frames completed since start-up; never reset
  bool quitRequested = false;
  bool isPlaying = true;     // false exactly while the pause menu is open
  int stagesBuilt = 0;       // games started (START GAME, RETRY GAME); read by recordings
  std::unique_ptr<SceneClass> scene;

 private:
  template <class T>
  friend T& LazyInstance(T*&);
  SceneManager();
};

}  // namespace pravonel

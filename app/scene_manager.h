// Holds the current scene and the numbers that drive switching. It acts on
// the requests of the session (a new game, a form to practise, back to the
// title) at the end of every frame.
#pragma once

#include <memory>

#include "services/world_parts.h"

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
  // Its part of a copied world: the scene copied, with its page.
  std::unique_ptr<SceneManager> Copy(Relocation& moved) const;
  void Relink(const Relocation& moved);

  // Performs a switch requested during this frame; called once per frame
  // after the scene's late update.
  void ChangeScene();

  int sceneNumber = SCENE_OPENING;
  int nextSceneNumber = SCENE_OPENING;
  int stagesBuilt = 0;  // games started (START GAME, RETRY GAME); read by recordings
  std::unique_ptr<SceneClass> scene;

 private:
  template <class T>
  friend T& WorldPart(T*&);
  SceneManager();
  struct Empty {};
  explicit SceneManager(Empty);
  // A fresh stage scene with a fresh ship and the first form.
  void BuildStage();
  void BuildTitle();
  void PractiseForm(int form);
};

}  // namespace pravonel

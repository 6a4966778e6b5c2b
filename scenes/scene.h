// The base of every scene: the four operations the frame loop calls each
// frame and the list of drawables that go with the scene.
#pragma once

#include <vector>

namespace pravonel {

class Object;

class SceneClass {
 public:
  SceneClass() = default;
  SceneClass(const SceneClass&) = delete;
  SceneClass& operator=(const SceneClass&) = delete;
  // Removes the listed objects from the object manager.
  virtual ~SceneClass();

  // Click dispatch, then the pause menu on a released Escape.
  virtual void HandleInput();
  virtual void Update() {}
  virtual void DrawOverlay() {}
  virtual void LateUpdate() {}

  // Drawables owned by the object manager that must go with this scene.
  std::vector<Object*> objects;

 protected:
  // The first clickable object under a click acts; true if one did.
  bool DispatchClick();
  void TogglePauseMenu();
};

}  // namespace pravonel

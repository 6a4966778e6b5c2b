// The base of every scene: the four operations the frame loop calls each
// frame and the list of drawables that go with the scene.
#pragma once

#include <memory>
#include <vector>

namespace pravonel {

class Object;
class OptionsPage;

class SceneClass {
 public:
  SceneClass();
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

  // The options screen, open over this scene's menu, or nullptr. While it
  // is open it is drawn in place of the scene.
  const OptionsPage* Options() const { return options_.get(); }
  void DrawOptions() const;

 protected:
  // The OPTIONS entry of a menu, at `y`.
  void AddOptionsButton(double y);
  // While the options screen is open it takes the frame's input: true then.
  bool HandleOptions();
  void OpenOptions();
  void CloseOptions();

  // The first clickable object under a click acts; true if one did.
  bool DispatchClick();
  void TogglePauseMenu();

 private:
  std::unique_ptr<OptionsPage> options_;
  bool optionsRequested_ = false;  // OPTIONS was clicked this frame
};

}  // namespace pravonel

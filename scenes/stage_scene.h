// The stage scene, where the whole game is played: the fixed order of the
// simulation step, the hit counter, and the end-of-frame step that runs even
// while the pause menu is open.
#pragma once

#include "scenes/scene.h"

namespace pravonel {

class StageSceneClass : public SceneClass {
 public:
  // The simulation step; nothing happens while the game is paused.
  void Update() override;
  void DrawOverlay() override;
  // Clocks, the ship's freeze and bullet deletion go on while paused.
  void LateUpdate() override;

 protected:
  StageSceneClass() = default;

 private:
  void ShowClearWhenRequested();
};

// Built by every START GAME and RETRY GAME: the first enemy form and the
// ship's drawable.
class Stage1SceneClass : public StageSceneClass {
 public:
  Stage1SceneClass();
};

}  // namespace pravonel

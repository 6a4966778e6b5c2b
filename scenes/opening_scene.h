// The title screen: the caption, eleven lines of instructions and the START
// GAME and EXIT GAME buttons.
#pragma once

#include "scenes/scene.h"

namespace pravonel {

class OpeningSceneClass : public SceneClass {
 public:
  OpeningSceneClass();
  // Click dispatch alone: the title has no pause menu.
  void HandleInput() override;
  // Draws the instruction lines (under the objects, which come later).
  void Update() override;
};

}  // namespace pravonel

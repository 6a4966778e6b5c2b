// The title screen: the caption, eleven lines of instructions, the START
// GAME and EXIT GAME buttons, a line of PRACTICE, OPTIONS and REPLAYS under
// them, and the player's bests once there is a clear.
#pragma once

#include "scenes/scene.h"

namespace pravonel {

class OpeningSceneClass : public SceneClass {
 public:
  OpeningSceneClass();
  std::unique_ptr<SceneClass> Copy(Relocation& moved) const override { return CopyAs(*this, moved); }
  // Click dispatch alone: the title has no pause menu.
  void HandleInput() override;
  // Draws the instruction lines (under the objects, which come later).
  void Update() override;
  // Back from watching a replay: its list again.
  void OpenReplays();

 private:
  static constexpr int kRecordX = 100, kRecordY = 262;  // under the instructions
  static constexpr int kRecordStep = 18;                // the assisted bests' line below
  static constexpr double kPracticeCentreX = 140.0;     // left of OPTIONS
  static constexpr double kReplaysCentreX = 500.0;      // right of OPTIONS
  void DrawRecord() const;
};

}  // namespace pravonel

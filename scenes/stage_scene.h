// The stage scene, where the whole game is played: the fixed order of the
// simulation step, the hit counter, and the end-of-frame step that runs even
// while the pause menu is open.
#pragma once

#include <optional>

#include "scenes/menus/results_page.h"
#include "scenes/scene.h"

namespace pravonel {

class StageSceneClass : public SceneClass {
 public:
  // The simulation step; nothing happens while the game is paused.
  void Update() override;
  void DrawOverlay() override;
  // Clocks, the ship's freeze and bullet deletion go on while paused.
  void LateUpdate() override;
  // The results come up a while after the clear message, over the stage.
  void OfferResults(const ResultsView& view) override;

  static constexpr int kResultsDelayFrames = 250;  // four seconds

 protected:
  StageSceneClass() = default;

 private:
  void ShowClearWhenRequested();
  void EndPracticeWhenDefeated();

  std::optional<ResultsView> results_;  // offered, not shown yet
  int resultsIn_ = 0;                   // frames until they are
};

// Built by every START GAME and RETRY GAME: the first enemy form and the
// ship's drawable.
class Stage1SceneClass : public StageSceneClass {
 public:
  Stage1SceneClass();
  std::unique_ptr<SceneClass> Copy(Relocation& moved) const override { return CopyAs(*this, moved); }
};

}  // namespace pravonel

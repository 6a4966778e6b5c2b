// The options screen's changes made real in the running game: the sound,
// the window, the language, the kit's key bindings, the pads' buttons and
// the assists the pads' wiring lays over the input;
// and, when the screen is left, kept by whoever runs the game.
#pragma once

#include <functional>

#include "scenes/menus/options_model.h"

namespace pravonel {

class PlayerOptions final : public OptionsModel {
 public:
  // `keep` (may be empty) is called with the values when the screen is left.
  // The controls take effect with Apply, in each world.
  PlayerOptions(const controls::Controls& controls, std::function<void(const OptionsValues&)> keep,
                const AssistSettings& assist = {});

  OptionsValues Current() override;
  void Change(const OptionsValues& values) override;
  void Keep() override;
  AssistSettings Assists() override { return assist_; }

  // The controls as the kit and the pads apply them.
  static void ApplyControls(const controls::Controls& controls);
  // This model's controls and assists applied to the kit and to the
  // current world's pads (made anew with each world).
  void Apply() const;

 private:
  controls::Controls controls_;
  AssistSettings assist_;
  std::function<void(const OptionsValues&)> keep_;
};

}  // namespace pravonel

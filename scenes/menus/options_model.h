// What the options screen changes, as plain values, and the one the program
// installs to make a change take effect (the sound, the window, the
// language, the controls, the assists) and to keep the values when the
// screen is left.
// The screen knows nothing of how; without an installed model it works on
// values of its own and changes only the language.
#pragma once

#include "scenes/game_texts.h"
#include "services/assist_settings.h"
#include "services/controls.h"
#include "services/sound_settings.h"

namespace pravonel {

struct OptionsValues {
  SoundSettings sound;
  bool fullscreen = false;
  int scale = 1;         // the window: this many times the drawing area
  int largestScale = 1;  // the largest that fits its screen
  texts::Language language = texts::Language::kJapanese;
  controls::Controls controls = controls::Controls::Defaults();
  AssistSettings assist{};
  bool operator==(const OptionsValues&) const = default;
};

class OptionsModel {
 public:
  virtual ~OptionsModel() = default;
  virtual OptionsValues Current() = 0;
  // The assists alone, cheaply: the drawing reads them every frame.
  virtual AssistSettings Assists() { return Current().assist; }
  // Takes effect at once.
  virtual void Change(const OptionsValues& values) = 0;
  // The screen is left: the values are kept for the next run.
  virtual void Keep() = 0;
};

// The installed model, or the screen's own; nullptr uninstalls.
OptionsModel& Options();
void InstallOptions(OptionsModel* model);

}  // namespace pravonel

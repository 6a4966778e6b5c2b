/*
 * Carries the options screen's values to the kit, the sound director, the texts and the pads, and
 * reads them back. Controls and assists are held here, while the other values are asked of their
 * owners each time Current runs. Change applies the differences, and Keep hands the present state
 * to the caller's hook.
 */
#include "app/settings/player_options.h"

#include <algorithm>
#include <cmath>

#include "app/pads/pad_input.h"
#include "app/sound/sound_director.h"
#include "platform/kit.h"

namespace pravonel {
namespace {

// The window's size as a whole multiple of the drawing area, the nearest.
int WindowScale(int largest) {
  int x = 0, y = 0, width = 0, height = 0;
  if (KitGetWindowPlacement(&x, &y, &width, &height) == 0) return 1;
  // Rounded to the nearest: a window 2.4 drawing areas wide counts as 2, one of 2.6 as 3.
  const int scale = static_cast<int>(std::lround(static_cast<double>(width) / kScreenWidth));
  // std::clamp needs its upper bound no lower than its lower one, hence the inner max for a
  // largest scale below 1.
  return std::clamp(scale, 1, std::max(1, largest));
}

}  // namespace

PlayerOptions::PlayerOptions(const controls::Controls& controls,
                             std::function<void(const OptionsValues&)> keep,
                             const AssistSettings& assist)
    : controls_(controls), assist_(assist), keep_(std::move(keep)) {}

void PlayerOptions::ApplyControls(const controls::Controls& controls) {
  const KitKeyBindings table = controls::KeyTable(controls);
  KitSetKeyBindings(&table);
  PadInput::Instance().SetControls(controls);
}

void PlayerOptions::Apply() const {
  ApplyControls(controls_);
  PadInput::Instance().SetAssists(assist_);
}

OptionsValues PlayerOptions::Current() {
  OptionsValues values;
  // Without a sound director the sound values stay at their defaults.
  if (SoundDirector::Exists()) values.sound = SoundDirector::Instance().Settings();
  values.fullscreen = KitIsFullscreen() != 0;
  values.largestScale = std::max(1, KitLargestScale());
  values.scale = WindowScale(values.largestScale);
  values.language = texts::CurrentLanguage();
  values.controls = controls_;
  values.assist = assist_;
  return values;
}

void PlayerOptions::Change(const OptionsValues& values) {
  // Read before anything is changed, so the window is touched only for a real difference. A window
  // dragged to 2.4 times the drawing area reports scale 2, and a change to the sound alone leaves
  // its size as it is.
  const OptionsValues now = Current();
  if (SoundDirector::Exists()) SoundDirector::Instance().ChangeSettings(values.sound);
  if (values.fullscreen != now.fullscreen) KitSetFullscreen(values.fullscreen ? 1 : 0);
  if (values.scale != now.scale) KitSetWindowScale(values.scale);
  texts::UseLanguage(values.language);
  if (values.controls != controls_) {
    controls_ = values.controls;
    ApplyControls(controls_);
  }
  if (values.assist != assist_) {
    assist_ = values.assist;
    PadInput::Instance().SetAssists(assist_);
  }
}

void PlayerOptions::Keep() {
  // The values are read afresh, so the hook gets the window as it really stands, not the scale
  // last asked for.
  if (keep_) keep_(Current());
}

}  // namespace pravonel

// Gamepads and the menu keys in the frame: before the input snapshot, the
// pads the kit reports, and in a menu the keys that work it, are turned
// into keys, pointer and buttons (services/pad_mapping.h) with what only
// this layer knows, the ship's position and the buttons on screen, and
// handed back to the kit, which lays them over the keyboard and mouse. So
// the game reads a pad, or a menu chosen by keyboard, exactly as it reads
// the keyboard and mouse, and a recording holds the result. The assists
// that work on the input (the pause when the window goes, "move slowly"
// toggled) are laid over it here too, and recorded the same way.
#pragma once

#include "app/pads/away_pause.h"
#include "app/pads/slow_toggle.h"
#include "services/assist_settings.h"
#include "services/pad_mapping.h"
#include "services/world_parts.h"

namespace pravonel {

class PadInput {
 public:
  static PadInput& Instance();
  static PadInput*& InstanceSlot();

  // Called by the frame loop once per frame, before InputManager::Update.
  void Update();
  // The pad buttons the player has chosen for the game's actions.
  void SetControls(const controls::Controls& controls);
  void SetAssists(const AssistSettings& assist) { assist_ = assist; }

 private:
  template <class T>
  friend T& WorldPart(T*&);
  PadInput() = default;
  void ReadMenuKeys(pad::Situation& now) const;
  void Map(pad::Situation& now, int padCount, const KitPad* pads, bool menu, KitPadInput& input);
  bool LayAssists(pad::Context context, KitPadInput& input);
  bool SlowHeld(const KitPadInput& input) const;

  pad::Mapper mapper_;
  bool active_ = false;  // the last frame laid something over the input
  KitPadInput laid_;     // what it laid
  AssistSettings assist_;
  controls::Controls controls_ = controls::Controls::Defaults();
  AwayPause away_;
  SlowToggle slow_;
};

}  // namespace pravonel

// "Move slowly" toggled instead of held, for those who cannot hold a key or
// a button down for long: a press of the action's key, of the mouse's right
// button or of its pad button turns slow movement on, the next turns it
// off. While it is on the right button is laid over the input, as the pads
// lay theirs, so a recording holds the holds it made and replays the same
// whatever its watcher's setting. A key or button still held counts as
// held itself, so the second press ends slow movement when it is let go.
// Only in play: a menu takes no click while the right button is held.
#pragma once

namespace pravonel {

class SlowToggle {
 public:
  // Once a frame, before the input snapshot. `toggles`: the option is on;
  // `play`: the game is being played; `held`: one of the action's keys or
  // buttons is held now. Whether the right button is to be held.
  bool RightHeld(bool toggles, bool play, bool held);
  // Back on the title: slow movement starts off in the next game.
  void Reset() { on_ = false; }

 private:
  bool wasHeld_ = false;
  bool on_ = false;
};

}  // namespace pravonel

// The pause menu opened for the player when the window goes during play:
// Escape is laid over the keys for one frame and let go in the next, so the
// menu opens exactly as the key opens it, in the same frame, and a
// recording holds the key. A replay is read as recorded (the kit lays
// nothing over it), so its game never sees the watcher's window go.
#pragma once

namespace pravonel {

class AwayPause {
 public:
  // Once a frame, before the input snapshot: whether Escape is to be held
  // this frame. `wanted`: the option is on and the game is being played.
  bool EscapeHeld(bool wanted);

 private:
  bool held_ = false;  // held last frame: let go now
};

}  // namespace pravonel

// A page drawn over a scene in its place, taking the frame's input while it
// is open: the options screen, the results. Its entries are invisible
// buttons in the object manager, so the mouse, the pads and the menu keys
// reach them as they reach every button.
#pragma once

namespace pravonel {

class MenuPage {
 public:
  virtual ~MenuPage() = default;
  // After the scene has dispatched this frame's click: true once the page
  // is to be closed.
  virtual bool HandleInput() = 0;
  virtual void Draw() const = 0;
  // Waiting for a key or pad button: the pads and the menu keys must then
  // leave the game alone.
  virtual bool Waiting() const { return false; }
};

}  // namespace pravonel

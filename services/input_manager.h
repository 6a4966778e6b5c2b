// One snapshot of keyboard and mouse per frame, and the mouse buttons and
// wheel turned into one state and one event per frame.
#pragma once

#include "platform/kit.h"
#include "services/world_parts.h"
#include "services/geometry.h"

namespace pravonel {

// One code space for the mouse state and the mouse event of a frame.
enum MouseCode {
  MOUSE_NONE = 0,
  MOUSE_LEFT = 1,           // state: left alone; event: a click (release without a drag)
  MOUSE_RIGHT = 2,          // state: right alone; event: right released
  MOUSE_BOTH = 3,           // state: both held
  MOUSE_BOTH_LEFT_UP = 4,   // event: left released while the right stays held
  MOUSE_BOTH_RIGHT_UP = 5,  // event: right released while the left stays held
  MOUSE_DRAG = 6,           // state and event: a drag in progress
  MOUSE_DRAG_BOTH = 7,      // state: right pressed during a drag (the drag is given up)
  MOUSE_DRAG_END = 8,       // event: left released after a drag
  MOUSE_WHEEL_UP = 9,
  MOUSE_WHEEL_DOWN = 10,
};

class InputManager {
 public:
  static InputManager& Instance();
  static InputManager*& InstanceSlot();
  static bool Exists() { return InstanceSlot() != nullptr; }

  // Takes this frame's snapshot; called once per frame by the frame loop.
  void Update();
  // Nothing held and nothing before: a world built anew starts as the
  // first frame of a run does.
  void Reset() { *this = InputManager(); }

  Vec2 GetMousePos() const { return Vec2(mouseX, mouseY); }
  int GetMouseState() const { return mouseState; }
  int GetMouseEvent() const { return mouseEvent; }
  // True on the one frame in which the key goes from held to not held.
  bool IsKeyReleased(int code) const;

  unsigned char keys[KIT_KEY_COUNT] = {};
  unsigned char prevKeys[KIT_KEY_COUNT] = {};
  int mouseX = 0, mouseY = 0;
  int prevMouseX = 0, prevMouseY = 0;
  int mouseState = MOUSE_NONE;
  int prevMouseState = MOUSE_NONE;
  int mouseEvent = MOUSE_NONE;
  // This frame's buttons and wheel as the kit gave them; only a recording
  // of the input reads them.
  int rawButtons = 0;
  int rawWheel = 0;
  // The pads or the menu keys hold the pointer (set before the snapshot):
  // menus then mark the button under it. Drawing only.
  bool pointerHeld = false;

 private:
  template <class T>
  friend T& WorldPart(T*&);
  InputManager() = default;
  void UpdateEvent(bool pointerMoved);
};

}  // namespace pravonel

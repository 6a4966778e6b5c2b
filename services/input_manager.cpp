#include "services/input_manager.h"

#include <cstring>

#include "platform/kit.h"

namespace pravonel {

InputManager*& InputManager::InstanceSlot() {
  static InputManager* slot = nullptr;
  return slot;
}

InputManager& InputManager::Instance() { return WorldPart(InstanceSlot()); }

bool InputManager::IsKeyReleased(int code) const {
  if (code < 0 || code >= KIT_KEY_COUNT) return false;
  return prevKeys[code] == 1 && keys[code] == 0;
}

namespace {

int RawMouseState(int buttons, int wheel) {
  if (wheel > 0) return MOUSE_WHEEL_UP;
  if (wheel < 0) return MOUSE_WHEEL_DOWN;
  // The middle button is ignored.
  const bool left = buttons & KIT_MOUSE_LEFT, right = buttons & KIT_MOUSE_RIGHT;
  if (left && right) return MOUSE_BOTH;
  if (left) return MOUSE_LEFT;
  if (right) return MOUSE_RIGHT;
  return MOUSE_NONE;
}

}  // namespace

void InputManager::Update() {
  mouseEvent = MOUSE_NONE;
  prevMouseX = mouseX;
  prevMouseY = mouseY;
  KitMousePos(&mouseX, &mouseY);
  prevMouseState = mouseState;
  const int buttons = KitMouseButtons();
  const int wheel = KitWheelDelta(1);
  rawButtons = buttons;
  rawWheel = wheel;
  mouseState = RawMouseState(buttons, wheel);
  std::memcpy(prevKeys, keys, sizeof keys);
  KitAllKeys(keys);
  UpdateEvent(mouseX != prevMouseX || mouseY != prevMouseY);
}

// The event of the frame from the previous state p and the raw state s; the
// drag codes live in mouseState only until the next raw state replaces them.
void InputManager::UpdateEvent(bool pointerMoved) {
  const int p = prevMouseState, s = mouseState;
  if (s == MOUSE_WHEEL_UP || s == MOUSE_WHEEL_DOWN) {
    mouseEvent = s;
    return;
  }
  switch (p) {
    case MOUSE_LEFT:
      if (s == MOUSE_NONE) {
        mouseEvent = MOUSE_LEFT;
      } else if (s == MOUSE_LEFT && pointerMoved) {
        mouseEvent = MOUSE_DRAG;
        mouseState = MOUSE_DRAG;
      }
      break;
    case MOUSE_RIGHT:
      if (s == MOUSE_NONE) mouseEvent = MOUSE_RIGHT;
      break;
    case MOUSE_BOTH:
      if (s == MOUSE_LEFT) mouseEvent = MOUSE_BOTH_RIGHT_UP;
      if (s == MOUSE_RIGHT) mouseEvent = MOUSE_BOTH_LEFT_UP;
      break;
    case MOUSE_DRAG:
      if (s == MOUSE_LEFT) {
        mouseEvent = MOUSE_DRAG;
        mouseState = MOUSE_DRAG;
      } else if (s == MOUSE_NONE) {
        mouseEvent = MOUSE_DRAG_END;
      } else if (s == MOUSE_BOTH) {
        mouseState = MOUSE_DRAG_BOTH;
      } else if (s == MOUSE_RIGHT) {
        mouseState = MOUSE_NONE;  // left released and right pressed at once: no event
      }
      break;
    default:
      break;
  }
}

}  // namespace pravonel

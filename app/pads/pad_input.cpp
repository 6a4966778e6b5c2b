#include "app/pads/pad_input.h"

#include <algorithm>
#include <utility>

#include "app/scene_manager.h"
#include "characters/character_manager.h"
#include "objects/object_manager.h"
#include "platform/kit.h"
#include "scenes/menus/menu_page.h"
#include "scenes/scene.h"
#include "services/input_manager.h"
#include "services/session.h"

namespace pravonel {
namespace {

constexpr int kMaxPadsRead = 16;

pad::Context CurrentContext() {
  const SceneManager& scenes = SceneManager::Instance();
  if (const MenuPage* page = scenes.scene ? scenes.scene->Page() : nullptr)
    return page->Waiting() ? pad::Context::kWaiting : pad::Context::kPage;
  if (scenes.sceneNumber == SCENE_OPENING) return pad::Context::kTitle;
  return Session::Instance().isPlaying ? pad::Context::kPlay : pad::Context::kPause;
}

// Top to bottom, and left to right on one line.
bool Before(const pad::ButtonRect& a, const pad::ButtonRect& b) {
  return a.topLeft.y < b.topLeft.y || (a.topLeft.y == b.topLeft.y && a.topLeft.x < b.topLeft.x);
}

// The clickable buttons on screen, in reading order, and the one under
// the pointer.
void CollectButtons(pad::Situation& now) {
  if (!ObjectManager::Exists()) return;
  const ObjectManager& objects = ObjectManager::Instance();
  const Object* under = objects.ButtonAt(Vec2(now.pointerX, now.pointerY));
  std::array<const Object*, pad::kMaxButtons> kept{};
  objects.ForEachMain([&](const Object& object) {
    if (!object.clickable || now.buttonCount >= now.buttons.size()) return;
    kept[now.buttonCount] = &object;
    now.buttons[now.buttonCount++] = {object.textPosition, object.size};
  });
  // A handful of buttons, sorted in place as std::sort sorts so few (by
  // insertion): its unrolled paths set off a false array-bounds warning of
  // GCC 12 in optimised builds.
  for (std::size_t i = 1; i < now.buttonCount; ++i)
    for (std::size_t j = i; j > 0 && Before(now.buttons[j], now.buttons[j - 1]); --j) {
      std::swap(now.buttons[j], now.buttons[j - 1]);
      std::swap(kept[j], kept[j - 1]);
    }
  for (std::size_t i = 0; i < now.buttonCount; ++i)
    if (kept[i] == under) now.buttonUnder = static_cast<int>(i);
}

}  // namespace

PadInput*& PadInput::InstanceSlot() {
  static PadInput* slot = nullptr;
  return slot;
}

PadInput& PadInput::Instance() { return WorldPart(InstanceSlot()); }

void PadInput::Update() {
  pad::Situation now;
  KitPad pads[kMaxPadsRead];
  const int count = std::min(KitPadCount(), kMaxPadsRead);
  for (int i = 0; i < count; ++i) KitPadRead(i, &pads[i]);
  now.mouseMoved = KitMouseMoved() != 0;
  now.context = CurrentContext();
  ReadMenuKeys(now);
  const bool menu = now.context != pad::Context::kPlay;
  // In play without a pad, and with nothing of one left over, the input is
  // the keyboard's and the mouse's alone, unless an assist lays something.
  const bool mapped = count > 0 || active_ || menu;
  KitPadInput input;
  if (mapped) Map(now, count, pads, menu, input);
  else mapper_.NoteMenuKeys(now);
  const bool assisted = LayAssists(now.context, input);
  if (!mapped && !assisted) return;
  KitSetPadInput(&input);
  laid_ = input;
  active_ = now.padPresent || menu || assisted;
  InputManager::Instance().pointerHeld = menu && input.ownsPointer != 0;
}

void PadInput::Map(pad::Situation& now, int padCount, const KitPad* pads, bool menu,
                   KitPadInput& input) {
  now.padPresent = padCount > 0;
  now.pad = pad::Combine(pads, padCount);
  if (CharacterManager::Exists() && CharacterManager::Instance().player) {
    now.hasShip = true;
    now.ship = CharacterManager::Instance().player->position;
  }
  KitMousePos(&now.pointerX, &now.pointerY);
  if (menu) CollectButtons(now);
  input = mapper_.Map(now);
}

// True when an assist laid something this frame.
bool PadInput::LayAssists(pad::Context context, KitPadInput& input) {
  const bool play = context == pad::Context::kPlay;
  bool laid = false;
  if (away_.EscapeHeld(assist_.pauseWhenAway && play)) {
    input.keys[KIT_KEY_ESCAPE] = 1;
    laid = true;
  }
  if (context == pad::Context::kTitle) slow_.Reset();
  const bool slowHeld = SlowHeld(input);
  // Toggled, the pad's button turns slow movement on and off like the rest.
  if (assist_.slowToggles && play) input.buttons &= ~KIT_MOUSE_RIGHT;
  if (slow_.RightHeld(assist_.slowToggles, play, slowHeld)) {
    input.buttons |= KIT_MOUSE_RIGHT;
    laid = true;
  }
  return laid;
}

// One of "move slowly"'s keys or buttons is held: the mouse's right button,
// a key at one of its places, or its pad button (mapped to the right
// button in `input`).
bool PadInput::SlowHeld(const KitPadInput& input) const {
  if ((KitDeviceButtons() | input.buttons) & KIT_MOUSE_RIGHT) return true;
  unsigned char keys[KIT_KEY_COUNT] = {};
  KitDeviceKeys(keys);
  for (int column = 0; column < controls::kKeysPerAction; ++column) {
    const int place = controls_.Key(controls::Action::kMoveSlowly, column);
    if (place != controls::kNoKey && keys[place]) return true;
  }
  return false;
}

// The menu keys as the keyboard gives them, bound, without the keys this
// layer laid over them last frame. Read in play too: a key held on into a
// menu is no press there.
void PadInput::ReadMenuKeys(pad::Situation& now) const {
  unsigned char keys[KIT_KEY_COUNT] = {};
  KitAllKeys(keys);
  for (int code = 0; code < KIT_KEY_COUNT; ++code)
    if (laid_.keys[code]) keys[code] = 0;
  pad::ReadMenuKeys(keys, now);
}

void PadInput::SetControls(const controls::Controls& controls) {
  controls_ = controls;
  mapper_.SetControls(controls);
}

}  // namespace pravonel

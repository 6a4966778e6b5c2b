// The controls: which keys and which pad button do each of the game's
// actions. The game itself reads fixed keys and mouse buttons (the arrows
// and W A S D to move, the right button to move slowly, the left to place a
// mirror, Escape to pause); a binding says which key of the keyboard, by
// its place, stands for one of them. The kit applies the bindings below the
// game's input, so a recorded demo holds what the game read and plays the
// same whatever keys its watcher has bound.
//
// Each movement has two columns of keys: a key in the first column gives
// the arrow, one in the second the letter. The ship moves diagonally only
// for two keys of one column (see docs/quirks.md), as with the arrows and
// W A S D.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/kit.h"

namespace pravonel::controls {

enum class Action { kMoveUp, kMoveDown, kMoveLeft, kMoveRight, kMoveSlowly, kPlaceMirror, kPause };
inline constexpr int kActionCount = 7;
inline constexpr int kKeysPerAction = 2;  // the two columns
inline constexpr int kNoKey = 0;
inline constexpr unsigned kNoPadButton = 0;

// What each action is to the game, and what it starts bound to.
struct ActionInfo {
  Action action;
  const char* settingName;  // its key in the settings file; the pad's adds "_pad"
  std::array<int, kKeysPerAction> gameKey;  // the key the game reads per column, or kNoKey
  int mouseButton;                          // the KitMouseButton it holds, or 0
  std::array<int, kKeysPerAction> defaultKeys;  // kNoKey: an empty column
  unsigned defaultPadButton;                    // a KitPadButton
};

inline constexpr std::array<ActionInfo, kActionCount> kActions = {{
    {Action::kMoveUp, "move_up", {KIT_KEY_UP, KIT_KEY_W}, 0, {KIT_KEY_UP, KIT_KEY_W}, KIT_PAD_DPAD_UP},
    {Action::kMoveDown, "move_down", {KIT_KEY_DOWN, KIT_KEY_S}, 0, {KIT_KEY_DOWN, KIT_KEY_S},
     KIT_PAD_DPAD_DOWN},
    {Action::kMoveLeft, "move_left", {KIT_KEY_LEFT, KIT_KEY_A}, 0, {KIT_KEY_LEFT, KIT_KEY_A},
     KIT_PAD_DPAD_LEFT},
    {Action::kMoveRight, "move_right", {KIT_KEY_RIGHT, KIT_KEY_D}, 0, {KIT_KEY_RIGHT, KIT_KEY_D},
     KIT_PAD_DPAD_RIGHT},
    {Action::kMoveSlowly, "move_slowly", {kNoKey, kNoKey}, KIT_MOUSE_RIGHT, {KIT_KEY_LEFT_SHIFT, kNoKey},
     KIT_PAD_LEFT_SHOULDER},
    {Action::kPlaceMirror, "place_mirror", {kNoKey, kNoKey}, KIT_MOUSE_LEFT, {KIT_KEY_Z, kNoKey},
     KIT_PAD_RIGHT_SHOULDER},
    {Action::kPause, "pause", {KIT_KEY_ESCAPE, KIT_KEY_ESCAPE}, 0, {KIT_KEY_ESCAPE, kNoKey},
     KIT_PAD_START},
}};

const ActionInfo& Info(Action action);

struct Controls {
  // Per action, per column: the key at that place, or kNoKey.
  std::array<std::array<int, kKeysPerAction>, kActionCount> keys{};
  // Per action: one KitPadButton.
  std::array<unsigned, kActionCount> padButtons{};

  static Controls Defaults();
  int Key(Action action, int column) const { return keys[Index(action)][column]; }
  unsigned PadButton(Action action) const { return padButtons[Index(action)]; }
  // The action holding `code` (and its column), if any.
  std::optional<Action> ActionOfKey(int code, int* column = nullptr) const;
  bool operator==(const Controls&) const = default;

  static std::size_t Index(Action action) { return static_cast<std::size_t>(action); }
};

// Puts `code` in the action's column. A key another action holds swaps
// with it: that action gets this column's old key in its place, unless that
// would leave it without any key, in which case nothing changes. Returns
// false when nothing changed (also for a key that cannot be bound).
bool BindKey(Controls& controls, Action action, int column, int code);
// The same for the pad: a button another action holds swaps with it.
bool BindPadButton(Controls& controls, Action action, unsigned button);

// What each key means to the game with these controls, for the kit: a
// bound key gives its action's key or button; a key no action holds is
// itself, except the movement keys, which only a binding gives.
KitKeyBindings KeyTable(const Controls& controls);

// Keys that may be bound: the ones with a name (see key_names.h) other than
// those the game keeps for itself (F11 and Alt+Enter switch fullscreen).
bool Bindable(int code);
// Pad buttons that may be bound: every button except Guide.
bool PadBindable(unsigned button);

// The settings file's texts: the keys of an action as names ("Up, W"; ""
// for none) and back; a pad button's name ("DpadUp") and back.
std::string KeysText(const Controls& controls, Action action);
std::optional<std::array<int, kKeysPerAction>> KeysOfText(std::string_view text);
const char* PadButtonName(unsigned button);
std::optional<unsigned> PadButtonOfName(std::string_view name);

// Controls read from a file, where an action whose value was bad already
// has its default: an action holding a key or pad button an earlier action
// holds falls back to its default too (and, should that still clash, every
// action does), so the result has every action bound and nothing bound
// twice. `fellBack` gets the setting names of the actions that fell back.
Controls Settle(Controls read, std::string* fellBack);
// Every action has a key and a pad button, and none is held twice.
bool Sound(const Controls& controls);

}  // namespace pravonel::controls

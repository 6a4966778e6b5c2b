/*
 * Edits, checks and translates the player's bindings: for each action a few keys and one pad
 * button, in arrays indexed by action. BindKey and BindPadButton change one binding and swap with
 * the action that already holds it, so a set without clashes stays without them. Settle repairs a
 * whole set using the same tests as Sound, and KeyTable turns a set into the table the kit takes.
 * KeysText and KeysOfText carry an action's keys to and from text by name.
 */
#include "services/controls.h"

#include <algorithm>

#include "services/key_names.h"

namespace pravonel::controls {
namespace {

struct PadName {
  unsigned button;
  const char* name;
};

constexpr PadName kPadNames[] = {
    {KIT_PAD_A, "A"},
    {KIT_PAD_B, "B"},
    {KIT_PAD_X, "X"},
    {KIT_PAD_Y, "Y"},
    {KIT_PAD_BACK, "Back"},
    {KIT_PAD_START, "Start"},
    {KIT_PAD_LEFT_STICK, "LeftStick"},
    {KIT_PAD_RIGHT_STICK, "RightStick"},
    {KIT_PAD_LEFT_SHOULDER, "LeftShoulder"},
    {KIT_PAD_RIGHT_SHOULDER, "RightShoulder"},
    {KIT_PAD_DPAD_UP, "DpadUp"},
    {KIT_PAD_DPAD_DOWN, "DpadDown"},
    {KIT_PAD_DPAD_LEFT, "DpadLeft"},
    {KIT_PAD_DPAD_RIGHT, "DpadRight"},
};

bool HasKey(const Controls& controls, std::size_t action) {
  return std::any_of(controls.keys[action].begin(), controls.keys[action].end(),
                     [](int code) { return code != kNoKey; });
}

std::optional<std::size_t> ActionOfPadButton(const Controls& controls, unsigned button) {
  for (std::size_t i = 0; i < controls.padButtons.size(); ++i)
    if (controls.padButtons[i] == button) return i;
  return std::nullopt;
}

// Whether the action's keys or pad button are held twice in it or by an
// action before it.
bool ClashesWithEarlier(const Controls& controls, std::size_t action) {
  const auto& own = controls.keys[action];
  // Two empty columns are equal too, but are no clash.
  if (own[0] != kNoKey && own[0] == own[1]) return true;
  // Looking only at earlier actions is enough when the caller goes through all of them, as each
  // pair is then met once. It also lets Settle blame the later action of a pair.
  for (std::size_t earlier = 0; earlier < action; ++earlier) {
    if (controls.padButtons[earlier] == controls.padButtons[action]) return true;
    for (const int code : own)
      if (code != kNoKey && std::find(controls.keys[earlier].begin(), controls.keys[earlier].end(),
                                      code) != controls.keys[earlier].end())
        return true;
  }
  return false;
}

void Restore(Controls& controls, std::size_t action) {
  const ActionInfo& info = kActions[action];
  controls.keys[action] = info.defaultKeys;
  controls.padButtons[action] = info.defaultPadButton;
}

}  // namespace

// The entries of kActions must stand in the order Controls::Index numbers them, because other
// functions here use an entry's position as the index into keys and padButtons.
const ActionInfo& Info(Action action) { return kActions[Controls::Index(action)]; }

Controls Controls::Defaults() {
  Controls controls;
  for (std::size_t i = 0; i < kActionCount; ++i) Restore(controls, i);
  return controls;
}

std::optional<Action> Controls::ActionOfKey(int code, int* column) const {
  // Without this, asking for kNoKey would match the first empty column. When nothing is found,
  // `column` is left unwritten.
  if (code == kNoKey) return std::nullopt;
  for (std::size_t a = 0; a < kActionCount; ++a)
    for (int c = 0; c < kKeysPerAction; ++c)
      if (keys[a][c] == code) {
        if (column) *column = c;
        return kActions[a].action;
      }
  return std::nullopt;
}

bool Bindable(int code) {
  return code != KIT_KEY_F11 && keys::NameOfCode(code) != nullptr;
}

bool PadBindable(unsigned button) { return PadButtonName(button) != nullptr; }

// Returns true only when the controls changed; binding a key to the place it already has gives
// false.
bool BindKey(Controls& controls, Action action, int column, int code) {
  if (column < 0 || column >= kKeysPerAction || !Bindable(code)) return false;
  const std::size_t index = Controls::Index(action);
  int& place = controls.keys[index][column];
  if (place == code) return false;
  int heldColumn = 0;
  if (const auto holder = controls.ActionOfKey(code, &heldColumn)) {
    // The swap is tried on a copy because it can fail: if `place` is empty and the holder has no
    // other key, the holder would be left without one. The bind is then refused and `controls`
    // stays as it was.
    Controls swapped = controls;
    swapped.keys[Controls::Index(*holder)][heldColumn] = place;
    swapped.keys[index][column] = code;
    if (!HasKey(swapped, Controls::Index(*holder))) return false;
    controls = swapped;
    return true;
  }
  place = code;
  return true;
}

bool BindPadButton(Controls& controls, Action action, unsigned button) {
  if (!PadBindable(button)) return false;
  const std::size_t index = Controls::Index(action);
  unsigned& place = controls.padButtons[index];
  if (place == button) return false;
  // The holder takes the old button before `place`, a reference into the same array, is
  // overwritten. Unlike with keys, no check is needed afterwards, since both actions still have
  // one button each.
  if (const auto holder = ActionOfPadButton(controls, button)) controls.padButtons[*holder] = place;
  place = button;
  return true;
}

KitKeyBindings KeyTable(const Controls& controls) {
  KitKeyBindings table;
  // Each key first stands for itself, so unbound keys keep their own meaning.
  for (int code = 0; code < KIT_KEY_COUNT; ++code) table.key[code] = static_cast<unsigned char>(code);
  // The movement keys mean movement only when bound.
  for (const ActionInfo& info : kActions)
    if (info.mouseButton == 0 && info.action != Action::kPause)
      for (const int gameKey : info.gameKey) table.key[gameKey] = 0;
  // This pass must come after the clearing above. A key cleared as one action's game key may be
  // bound to another action, and clearing it later would wipe that binding.
  for (const ActionInfo& info : kActions) {
    for (int column = 0; column < kKeysPerAction; ++column) {
      const int code = controls.Key(info.action, column);
      if (code == kNoKey) continue;
      table.key[code] = static_cast<unsigned char>(info.gameKey[column]);
      table.buttons[code] = static_cast<unsigned char>(info.mouseButton);
    }
  }
  return table;
}

// Empty columns leave no trace in the text: a key held only in the second column comes back from
// KeysOfText in the first.
std::string KeysText(const Controls& controls, Action action) {
  std::string text;
  for (int column = 0; column < kKeysPerAction; ++column) {
    const int code = controls.Key(action, column);
    const char* name = code == kNoKey ? nullptr : keys::NameOfCode(code);
    if (!name) continue;
    if (!text.empty()) text += ", ";
    text += name;
  }
  return text;
}

std::optional<std::array<int, kKeysPerAction>> KeysOfText(std::string_view text) {
  std::array<int, kKeysPerAction> codes{};
  int count = 0;
  for (bool more = !text.empty(); more;) {
    const std::size_t comma = text.find(',');
    more = comma != std::string_view::npos;  // a comma promises another name
    std::string_view name = text.substr(0, comma);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    const auto code = keys::CodeOfName(name);
    // The count is tested before the write below, so one name too many is refused and never stored
    // past the array's end.
    if (!code || !Bindable(*code) || count == kKeysPerAction) return std::nullopt;
    codes[count++] = *code;
    if (more) text = text.substr(comma + 1);
  }
  // Empty text never enters the loop and is refused here, as is the same key named twice.
  if (count == 0 || (count == 2 && codes[0] == codes[1])) return std::nullopt;
  return codes;
}

// A null result also marks a button as not bindable, so kPadNames decides which buttons
// PadBindable accepts.
const char* PadButtonName(unsigned button) {
  for (const PadName& named : kPadNames)
    if (named.button == button) return named.name;
  return nullptr;
}

std::optional<unsigned> PadButtonOfName(std::string_view name) {
  for (const PadName& named : kPadNames)
    if (name == named.name) return named.button;
  return std::nullopt;
}

bool Sound(const Controls& controls) {
  for (std::size_t a = 0; a < kActionCount; ++a)
    if (!HasKey(controls, a) || !PadBindable(controls.padButtons[a])) return false;
  for (std::size_t a = 0; a < kActionCount; ++a)
    if (ClashesWithEarlier(controls, a)) return false;
  return true;
}

Controls Settle(Controls read, std::string* fellBack) {
  // Later actions give way to earlier ones.
  for (std::size_t a = 0; a < kActionCount; ++a) {
    // Actions before this one are already settled, so a clash found here is resolved by changing
    // this action alone.
    if (HasKey(read, a) && PadBindable(read.padButtons[a]) && !ClashesWithEarlier(read, a))
      continue;
    // Keys and pad button go back together, even if only one of them was at fault.
    Restore(read, a);
    if (!fellBack) continue;
    if (!fellBack->empty()) *fellBack += ", ";
    *fellBack += kActions[a].settingName;
  }
  // A restored default can itself clash with an earlier action that was kept. If the first action
  // holds the second's default key and the second has no key, restoring the second makes both hold
  // it. Only the full set of defaults is then used, and the list of names gives way to one phrase.
  if (!Sound(read)) {
    read = Controls::Defaults();
    if (fellBack) *fellBack = "every control";
  }
  return read;
}

}  // namespace pravonel::controls

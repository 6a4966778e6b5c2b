/*
 * Looks keys up in one constant table, by code or by name, with a plain scan from the top. The two
 * lookups are inverses of each other because no code and no name appears twice; text for the
 * screen asks the kit first.
 */
#include "services/key_names.h"

#include "platform/kit.h"

namespace pravonel::keys {
namespace {

// The names are string literals, so a pointer handed out by a lookup stays valid for the whole
// run. Changing a name makes settings that hold the old one fail to resolve.
struct Named {
  int code;
  const char* name;
};

// The classic scan codes of a full keyboard (the extended keys have 0x80
// set), named as on a US layout.
constexpr Named kNames[] = {
    {0x01, "Escape"},
    {0x02, "1"}, {0x03, "2"}, {0x04, "3"}, {0x05, "4"}, {0x06, "5"},
    {0x07, "6"}, {0x08, "7"}, {0x09, "8"}, {0x0A, "9"}, {0x0B, "0"},
    {0x0C, "Minus"}, {0x0D, "Equals"}, {0x0E, "Backspace"}, {0x0F, "Tab"},
    {0x10, "Q"}, {0x11, "W"}, {0x12, "E"}, {0x13, "R"}, {0x14, "T"},
    {0x15, "Y"}, {0x16, "U"}, {0x17, "I"}, {0x18, "O"}, {0x19, "P"},
    {0x1A, "LeftBracket"}, {0x1B, "RightBracket"}, {0x1C, "Enter"}, {0x1D, "LeftCtrl"},
    {0x1E, "A"}, {0x1F, "S"}, {0x20, "D"}, {0x21, "F"}, {0x22, "G"},
    {0x23, "H"}, {0x24, "J"}, {0x25, "K"}, {0x26, "L"},
    {0x27, "Semicolon"}, {0x28, "Apostrophe"}, {0x29, "Grave"}, {0x2A, "LeftShift"},
    {0x2B, "Backslash"},
    {0x2C, "Z"}, {0x2D, "X"}, {0x2E, "C"}, {0x2F, "V"}, {0x30, "B"},
    {0x31, "N"}, {0x32, "M"},
    {0x33, "Comma"}, {0x34, "Period"}, {0x35, "Slash"}, {0x36, "RightShift"},
    {0x37, "KeypadMultiply"}, {0x38, "LeftAlt"}, {0x39, "Space"}, {0x3A, "CapsLock"},
    {0x3B, "F1"}, {0x3C, "F2"}, {0x3D, "F3"}, {0x3E, "F4"}, {0x3F, "F5"},
    {0x40, "F6"}, {0x41, "F7"}, {0x42, "F8"}, {0x43, "F9"}, {0x44, "F10"},
    {0x45, "NumLock"}, {0x46, "ScrollLock"},
    {0x47, "Keypad7"}, {0x48, "Keypad8"}, {0x49, "Keypad9"}, {0x4A, "KeypadMinus"},
    {0x4B, "Keypad4"}, {0x4C, "Keypad5"}, {0x4D, "Keypad6"}, {0x4E, "KeypadPlus"},
    {0x4F, "Keypad1"}, {0x50, "Keypad2"}, {0x51, "Keypad3"}, {0x52, "Keypad0"},
    {0x53, "KeypadPeriod"}, {0x56, "NonUSBackslash"},
    {0x57, "F11"}, {0x58, "F12"},
    {0x9C, "KeypadEnter"}, {0x9D, "RightCtrl"}, {0xB5, "KeypadDivide"},
    {0xB8, "RightAlt"},
    {0xC7, "Home"}, {0xC8, "Up"}, {0xC9, "PageUp"}, {0xCB, "Left"}, {0xCD, "Right"},
    {0xCF, "End"}, {0xD0, "Down"}, {0xD1, "PageDown"}, {0xD2, "Insert"}, {0xD3, "Delete"},
};

}  // namespace

const char* NameOfCode(int code) {
  for (const Named& named : kNames)
    if (named.code == code) return named.name;
  return nullptr;
}

// The match is exact and case-sensitive: "Q" gives 0x10, "q" gives no value.
std::optional<int> CodeOfName(std::string_view name) {
  for (const Named& named : kNames)
    if (name == named.name) return named.code;
  return std::nullopt;
}

const char* ShownName(int code) {
  if (code == 0) return "";
  // A null and an empty answer both fall through to the table. If the kit says "A" for 0x10, "A"
  // is shown although the table has "Q"; without an answer for 0x54, which the table lacks, the
  // result is "?".
  if (const char* layout = KitKeyName(code); layout && *layout) return layout;
  const char* own = NameOfCode(code);
  return own ? own : "?";
}

}  // namespace pravonel::keys

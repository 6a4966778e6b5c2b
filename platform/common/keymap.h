// Keyboard codes: the game speaks the classic PC keyboard scan codes
// (1 Escape, 17 W, 30 A, 31 S, 32 D, 200 up, 203 left, 205 right, 208 down,
// ...), while SDL reports USB-style scancodes. This table joins the two and
// needs no SDL header, so it can be checked on its own.
#pragma once

#include "platform/kit.h"

namespace kitkeys {

constexpr int kCodeCount = KIT_KEY_COUNT;

// The game's key code for an SDL scancode number, or 0 when the key has no
// code in the game's scheme (or the number is out of range).
int CodeFromScancode(int sdlScancode);

// One past the largest SDL scancode number the table looks at.
int ScancodeLimit();

// The SDL scancode number of the key with the game's code `code`, or 0
// (SDL's unknown key) when no key has it. Where two keys share a code, the
// one the table names first.
int ScancodeFromCode(int code);

}  // namespace kitkeys

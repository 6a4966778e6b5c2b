// Every key the game can bind, by its place on the keyboard (its key code)
// and a name that stays the same on every layout ("Q" is the key right of
// Tab, wherever a layout prints A on it). The settings file stores these
// names; the screen shows the name the player's own layout gives, and this
// one where the kit cannot tell.
#pragma once

#include <optional>
#include <string_view>

namespace pravonel::keys {

// The place's name, or nullptr for a code that names no bindable key.
const char* NameOfCode(int code);
std::optional<int> CodeOfName(std::string_view name);

// What to show for a key: the layout's name from the kit, or NameOfCode.
// "" for kNoKey (0).
const char* ShownName(int code);

}  // namespace pravonel::keys

// Where the game keeps what belongs to the player rather than to the game:
// remembered settings and kept replays, in the folders the XDG base
// directory rules name.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace pravonel {

// $XDG_CONFIG_HOME/pravonel (default ~/.config/pravonel); empty path when
// neither XDG_CONFIG_HOME nor HOME is set
std::filesystem::path ConfigDir();
// $XDG_DATA_HOME/pravonel (default ~/.local/share/pravonel); empty path likewise
std::filesystem::path DataDir();

// The same rule over any environment: `lookup` gives a variable's value, or
// nullptr when it is unset. ConfigDir and DataDir read the process's own.
using EnvironmentLookup = std::function<const char*(const char* name)>;
std::filesystem::path UserDir(const EnvironmentLookup& lookup, const char* xdgVariable,
                              std::string_view homeFallback);

}  // namespace pravonel

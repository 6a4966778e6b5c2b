// `pravonel --share FILE|last`: the address that plays a demo in a
// browser, for the player to pass on (replay_link.h makes it).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pravonel {

// The link of the demo `source` names ("last": the newest kept replay),
// under `base` (the address the browser build is published at); nullopt
// with one line in `problem` when the demo cannot be read or is no demo.
std::optional<std::string> ShareLink(const std::string& source, std::string_view base,
                                     std::string& problem);

}  // namespace pravonel

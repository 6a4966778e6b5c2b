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

// The demo a link carries, kept with the player's kept replays as the game
// keeps a game: named by the end time, outcome and hits its header gives
// (now, "shared" and 0 where it gives none), listed on REPLAYS, byte for
// byte the file it was made from. "" or one line why not.
std::string KeepLinkedReplay(const std::string& source);

// The form a link's replay practised ("2b"), or "" for a full game (or a
// link that cannot be read).
std::string PracticeOfLink(const std::string& source);

}  // namespace pravonel

// The replays kept for the player: every game that reached the stage, as a
// demo named by the time it ended and how (2026-12-15_18-04-11_clear_3hits.dem),
// the newest kMaxKeptReplays of them.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

namespace pravonel {

constexpr std::size_t kMaxKeptReplays = 100;

// DataDir()/replays; empty when there is no data folder.
std::filesystem::path KeptReplaysDir();
// Whether a file name is one the game gave a kept replay.
bool IsKeptReplayName(std::string_view name);
std::string KeptReplayName(const std::tm& ended, std::string_view outcome, int hits);
// The newest kept replay in `dir`; empty when there is none.
std::filesystem::path NewestKeptReplay(const std::filesystem::path& dir);
// Writes the demo under `name` (never half a file), then removes the oldest
// kept replays beyond the newest `keep`. "" on success, else one line why.
std::string KeepReplay(const std::filesystem::path& dir, const std::string& name,
                       std::string_view text, std::size_t keep = kMaxKeptReplays);

}  // namespace pravonel

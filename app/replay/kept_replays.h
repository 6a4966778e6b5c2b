// The replays kept for the player: every game that reached the stage, as a
// demo named by the time it ended, in UTC, and how
// (2026-12-15_09-04-11_clear_3hits.dem), the newest kMaxKeptReplays of them.
// Which are newest comes from the files themselves: the end time in a kept
// replay's header ("# ended: 2026-12-15T09:04:11Z"), else the time the file
// was written; never from the order of the names, which a change of clock or
// a file the player put there could upset.
#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pravonel {

constexpr std::size_t kMaxKeptReplays = 100;

// DataDir()/replays; empty when there is no data folder.
std::filesystem::path KeptReplaysDir();
// Whether a file name is one the game gave a kept replay.
bool IsKeptReplayName(std::string_view name);
// The name for a game that ended at `ended` (broken down as it is given);
// the time_t form breaks it down in UTC, whatever the time zone.
std::string KeptReplayName(const std::tm& ended, std::string_view outcome, int hits);
std::string KeptReplayName(std::time_t ended, std::string_view outcome, int hits);
// The header line that gives a kept replay its end time: "ended: <UTC>".
std::string EndedHeaderLine(std::time_t ended);
// The end time a demo's header gives, if it gives one.
std::optional<std::time_t> EndedInHeader(std::string_view text);
// What stands for the newest kept replay on the command line.
inline constexpr std::string_view kLastReplay = "last";
// The newest kept replay of the player's folder, as a path; "" with one
// line in `problem` ("no kept replay to <doing> in DIR", or what is wrong
// with the folder) when there is none.
std::string LastKeptReplay(std::string_view doing, std::string& problem);
// The newest kept replay in `dir`; empty when there is none. A folder that
// exists but cannot be read sets `problem` (when given) to one line naming it.
std::filesystem::path NewestKeptReplay(const std::filesystem::path& dir,
                                       std::string* problem = nullptr);
// The kept replays in `dir`, newest first, each with its end time (from
// its header, else the time it was written). A folder that exists but
// cannot be read sets `problem` (when given) to one line naming it.
struct KeptReplayFile {
  std::filesystem::path path;
  std::time_t ended = 0;
};
std::vector<KeptReplayFile> KeptReplaysNewestFirst(const std::filesystem::path& dir,
                                                   std::string* problem = nullptr);
// Writes the demo under `name`, or the next free name when two games end in
// the same second (never half a file, never over another file), then removes
// the oldest kept replays beyond the newest `keep`, never the one just
// written. "" on success, else one line why.
std::string KeepReplay(const std::filesystem::path& dir, const std::string& name,
                       std::string_view text, std::size_t keep = kMaxKeptReplays);

}  // namespace pravonel

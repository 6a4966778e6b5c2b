// The player's progress: personal bests and how far the player has come,
// kept in its own file under the data folder (apart from the settings, so
// that resetting the settings never loses it). Plain data and its text; the
// file is versioned and closed by a checksum of everything above it.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "characters/forms.h"

namespace pravonel {

inline constexpr int kProgressVersion = 1;
// Counts stop here: what the game writes, it reads back.
inline constexpr int kMaxProgressCount = 1 << 30;

struct Progress {
  int gamesPlayed = 0;
  int gamesCleared = 0;
  std::optional<std::int64_t> bestClearFrames;  // the fastest clear, in frames
  std::optional<int> fewestHits;                 // in a clear
  std::array<std::optional<std::int64_t>, kFormCount> bestFormFrames{};
  int furthestForm = -1;  // the furthest form reached (0 to 8), -1: none yet
  // Each form's best in a practice of it alone: the time its kept record
  // run (record_replays.h) holds.
  std::array<std::optional<std::int64_t>, kFormCount> bestPracticeFrames{};
  // Each form's time in the best clear: the splits a game is raced against.
  std::array<std::optional<std::int64_t>, kFormCount> recordFormFrames{};
  // The bests of assisted games (played below full speed), apart: they
  // never stand for the others.
  std::optional<std::int64_t> assistedClearFrames;
  std::optional<int> assistedFewestHits;
  std::array<std::optional<std::int64_t>, kFormCount> assistedFormFrames{};
  // Lines a newer version wrote that this one does not know: kept as they
  // are when the file is written again.
  std::vector<std::string> unknown;
  bool operator==(const Progress&) const = default;
};

// The file's text: "key = value" lines, then "checksum = <16 hex digits>".
std::string FormatProgress(const Progress& progress);
// nullopt when the text is not a progress file or fails its checksum
// (`why` then says which).
std::optional<Progress> ParseProgress(std::string_view text, std::string* why = nullptr);

// The progress read at the start of a run, and whether the game may keep
// progress over its file.
struct LoadedProgress {
  Progress progress;
  bool keep = true;
};

// A file that cannot be read as progress is moved aside under a name of its
// own beside it ("progress.txt.bad-<UTC time>"), named in one line on
// stderr, and the game starts with empty bests. A file the game may not
// replace (read-only, a link to a missing file, a FIFO, one that cannot be
// moved aside) is named once and left as it is, and nothing is kept over
// it. A missing file is empty progress, silently.
LoadedProgress LoadProgress(const std::filesystem::path& file);
// Written atomically, only over a regular file the game may write; "" or
// the one-line reason.
std::string SaveProgress(const std::filesystem::path& file, const Progress& progress);

}  // namespace pravonel

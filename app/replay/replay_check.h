// What a replay proves about itself: the game that recorded it, and the
// digests of its state at checkpoints, checked before the same frames run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/replay/demo.h"
#include "app/replay/state_digest.h"

namespace pravonel {

// A demo ready to be replayed, with what its header says.
struct ReplayDemo {
  std::string path;
  std::vector<demo::Event> events;
  std::string version;        // "" when the header names none
  std::string runLine;        // the options of its "run:" line
  DigestKind digestKind = DigestKind::kExact;  // how its checkpoints took the state
};

// Reads and parses a demo; nullopt with `problem` the one-line
// "file:line: what" when it cannot be read or is malformed.
std::optional<ReplayDemo> LoadReplayDemo(const std::string& path, std::string& problem);
// The same from a demo's text; `name` stands for its path.
std::optional<ReplayDemo> ReadReplayDemo(std::string_view text, const std::string& name,
                                         std::string& problem);

// The bounds of a run's seed and length, on a command line and in a demo's
// run line alike.
inline constexpr std::uint32_t kRunSeedMax = 0xFFFFFFFFu;
inline constexpr std::int64_t kRunFramesMax = 1'000'000'000'000;

// The --seed and --frames of a run line; what it does not name stays as is.
// "" when they are fine, else "run line: --frames needs ..." (and nothing is
// set from the word at fault): a demo's numbers are checked like the
// command line's.
std::string ReadRunLine(std::string_view runLine, std::uint32_t& seed, std::int64_t& frames);

// "" when the demo was recorded by this version of the game or names none;
// else a one-line warning that it may play differently.
std::string VersionWarning(const ReplayDemo& demo);

// Checks the digests of a demo against the game's state as it replays.
class ReplayCheck {
 public:
  // No checkpoint at all.
  ReplayCheck() : kind_(DigestKind::kExact) {}
  // `enabled` false: no checkpoint is checked (a demo of another version).
  // `kind`: how the demo's checkpoints took the state.
  ReplayCheck(const std::vector<demo::Event>& events, bool enabled,
              DigestKind kind = DigestKind::kExact);
  // Before frame `frame` runs (every frame, in order): false when a
  // checkpoint of that frame does not match the state.
  bool Matches(std::int64_t frame);
  // "replay desynchronised at frame N" for the checkpoint that failed.
  std::string Problem() const;
  // The same checks from the first frame again.
  ReplayCheck Rewound() const {
    ReplayCheck again = *this;
    again.next_ = 0;
    again.failedAt_ = -1;
    return again;
  }

 private:
  struct Checkpoint {
    std::int64_t frame;
    std::uint64_t digest;
  };
  std::vector<Checkpoint> checkpoints_;
  DigestKind kind_;
  std::size_t next_ = 0;
  std::int64_t failedAt_ = -1;
};

}  // namespace pravonel

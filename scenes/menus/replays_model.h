// What the replays screen shows and asks for, and the program answers: the
// kept replays as plain rows, newest first, and a chosen one to be watched.
// The program installs its own (app/replay/replay_shelf.h); without one (a
// watched replay, the tools, the tests) the list is empty.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pravonel {

// How far a kept replay can be trusted to play as it was recorded.
enum class ReplayStanding {
  kChecking,      // its header read; its checksum still to be checked
  kSound,         // this version's, and unchanged since it was kept
  kOtherVersion,  // another version of the game recorded it
  kDamaged,       // changed since it was kept: it fails its checksum
  kUnreadable,    // not a replay the game can read
};

// How the game ended, in the order of the texts' outcomes.
enum class ReplayOutcome { kClear, kRetry, kExit, kClosed, kUnknown };

struct ReplayRow {
  std::string when;        // the end time, local: "2026-12-16 10:42"
  int practiceForm = -1;   // -1: the full game
  ReplayOutcome outcome = ReplayOutcome::kUnknown;
  int hits = -1;           // -1 unknown
  std::int64_t frames = -1;  // the game's time in frames; -1 unknown
  int lowestSpeed = 100;     // below 100: an assisted game, played that slow
  ReplayStanding standing = ReplayStanding::kSound;
  bool best = false;  // a record run, kept apart from the others
  bool takenOver = false;  // the player took it over from a replay part way
};

class ReplaysModel {
 public:
  virtual ~ReplaysModel() = default;
  // Read afresh each time the screen opens, from what each file's header
  // says: quick whatever the folder holds.
  virtual std::vector<ReplayRow> Rows() = 0;
  // Checks a little more of the listed files (the screen calls it once a
  // frame), the rows from `first` on before the others, and settles the
  // standing of the rows it has finished in `rows` (those of the last Rows).
  virtual void CheckFurther(std::vector<ReplayRow>& rows, std::size_t first) = 0;
  // The row (of the last Rows) is watched once this frame is over.
  virtual void Watch(std::size_t row) = 0;
  // The row's replay link is put on the clipboard; Notice then says so, or
  // why it could not be.
  virtual void CopyLink(std::size_t row) = 0;
  // One line for the screen about the last replay watched or the folder
  // ("replay desynchronised at frame 310"); "" when all is well.
  virtual std::string Notice() const = 0;
};

// The installed model, or nullptr.
ReplaysModel* Replays();
void InstallReplays(ReplaysModel* model);

}  // namespace pravonel

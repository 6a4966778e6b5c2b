// The one player of demos: before each frame, the events of the frames up
// to it, in order, handed to where the game's input comes from. The window
// hands them to the kit's replayed input (window_replay.h), the headless
// runner to its input port; both play a demo the same way.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/replay/demo.h"

namespace pravonel {

// Where a demo's events go as it plays.
class DemoInput {
 public:
  virtual ~DemoInput() = default;
  virtual void Apply(const demo::Event& event) = 0;
  // A close event was applied: the recorded player closed the window there.
  virtual bool Closed() const = 0;
};

class DemoPlayer {
 public:
  explicit DemoPlayer(std::vector<demo::Event> events) : events_(std::move(events)) {}
  // Before frame `frame` runs: every event of the frames up to it not yet
  // applied.
  void Feed(std::int64_t frame, DemoInput& input);
  // Every event has been applied.
  bool Finished() const { return next_ >= events_.size(); }
  // How many events have been applied; a player put back to a count goes
  // on from there (a replay sought to another frame).
  std::size_t Applied() const { return next_; }
  void Rewind(std::size_t applied) { next_ = std::min(applied, events_.size()); }
  const std::vector<demo::Event>& Events() const { return events_; }

 private:
  std::vector<demo::Event> events_;
  std::size_t next_ = 0;
};

}  // namespace pravonel

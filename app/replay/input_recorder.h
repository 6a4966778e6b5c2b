// The game's input kept as a demo while it is played: after every frame,
// what that frame read from the kit, as the changes since the frame before,
// and now and then a digest of the game's state to check a replay against.
// Fed back before the same frames (by the headless runner or a replay in
// the window), the events give the game exactly the input it read. The one
// recorder of demos: the window's games and the headless runner's runs
// alike (the pads are recorded as what they made: keys, pointer, buttons).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/kit.h"
#include "app/replay/demo.h"

namespace pravonel {

// A checkpoint every this many frames, and one at the end.
constexpr std::int64_t kDigestEvery = 600;

class InputRecorder {
 public:
  InputRecorder() = default;
  // A recording that goes on from a replay taken over: the replay's events
  // before the frame taken over at (what the game read up to there), and
  // the keys, pointer and buttons held there.
  InputRecorder(std::vector<demo::Event> before, const std::array<unsigned char, KIT_KEY_COUNT>& keys,
                int pointerX, int pointerY, int buttons)
      : keys_(keys), pointerX_(pointerX), pointerY_(pointerY), buttons_(buttons),
        events_(std::move(before)) {}
  // After frame `frame` ran: its input, then a checkpoint when one is due.
  void Observe(std::int64_t frame);
  // A checkpoint of the state as it is now, before frame `frame` runs.
  void Checkpoint(std::int64_t frame);
  const std::vector<demo::Event>& Events() const { return events_; }

 private:
  void Add(demo::Event event, std::int64_t frame);

  std::array<unsigned char, KIT_KEY_COUNT> keys_{};
  int pointerX_ = 0, pointerY_ = 0;  // where both backends start it
  int buttons_ = 0;
  std::vector<demo::Event> events_;
};

// What a recorded demo's header says beyond the version, which is always
// this game's.
struct DemoHeader {
  std::string origin = "pravonel demo, recorded by the game";
  std::uint32_t seed = 1;
  std::int64_t frames = 0;  // how many frames ran: the run line's --frames
  std::string moreRun;      // further options of the run line (" --trace-every 100")
  std::vector<std::string> more;  // further header lines ("ended: ...")
};

// The demo text of the first `header.frames` frames of a recording: its
// events before that frame and a last checkpoint, digest `finalDigest`, at
// it, then the close of the window when `closed`. The one way a recording
// becomes a demo, for the game and the headless runner alike.
std::string RecordedDemoText(const std::vector<demo::Event>& events, const DemoHeader& header,
                             std::uint64_t finalDigest, bool closed);

}  // namespace pravonel

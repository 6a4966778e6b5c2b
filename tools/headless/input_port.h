// The one way input reaches the game in a headless run: every change goes
// to the headless backend and, when it really changes something, into the
// record of the run (which is written as a demo).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/kit.h"
#include "services/demo.h"

namespace pravonel::runner {

class InputPort {
 public:
  // The frame whose input is being set now.
  void BeginFrame(std::int64_t frame) { frame_ = frame; }

  void SetKey(int code, bool down);
  void SetPointer(int x, int y);
  void SetButton(int bit, bool down);  // demo::kLeftButton or demo::kRightButton
  void Wheel(int amount);
  void Close();
  // One pad at most: plugged in at rest, set while plugged in (what comes
  // while none is plugged in is ignored), and unplugged.
  void PlugPad();
  void UnplugPad();
  void SetPadStick(int side, int x, int y);    // demo::kPadLeft or demo::kPadRight
  void SetPadButton(int index, bool down);     // demo::kPadButtonNames index
  void SetPadTrigger(int side, int value);
  void Apply(const demo::Event& event);
  // Lets go of every key and button, the pad's included; false when none
  // was held.
  bool ReleaseAll();

  bool KeyDown(int code) const { return code >= 0 && code < 256 && keys_[code]; }
  int PointerX() const { return pointerX_; }
  int PointerY() const { return pointerY_; }
  bool ButtonDown(int bit) const { return (buttons_ & bit) != 0; }
  bool PadPlugged() const { return padPlugged_; }
  const KitPad& Pad() const { return pad_; }

  const std::vector<demo::Event>& Recorded() const { return recorded_; }
  // Off: the input still reaches the game but is not kept (long runs that
  // write no demo).
  void SetRecording(bool on) {
    recording_ = on;
    if (!on) recorded_.clear();
  }

 private:
  void Record(demo::Event event);
  // Hands the pad's new state to the backend and records the event.
  void PadChanged(const KitPad& next, demo::Event event);

  std::int64_t frame_ = 0;
  std::array<bool, 256> keys_{};
  int pointerX_ = 0, pointerY_ = 0;  // where the backend starts it
  int buttons_ = 0;
  bool padPlugged_ = false;
  KitPad pad_;
  std::vector<demo::Event> recorded_;
  bool recording_ = true;
};

// Plays a demo into the port, frame by frame.
class DemoPlayer {
 public:
  explicit DemoPlayer(std::vector<demo::Event> events) : events_(std::move(events)) {}
  // Applies every event of frames up to `frame` not applied yet.
  void Feed(std::int64_t frame, InputPort& port);
  // Every event has been applied.
  bool Finished() const { return next_ >= events_.size(); }

 private:
  std::vector<demo::Event> events_;
  std::size_t next_ = 0;
};

}  // namespace pravonel::runner

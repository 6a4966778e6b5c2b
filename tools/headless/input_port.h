// The one way input reaches the game in a headless run: every change goes
// to the headless backend (a demo's events too: the port is where the
// DemoPlayer plays them). What the game read is recorded by the game's own
// recorder (app/replay/input_recorder.h), as in the window.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/kit.h"
#include "app/replay/demo.h"
#include "app/replay/demo_player.h"

namespace pravonel::runner {

class InputPort : public DemoInput {
 public:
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
  void Apply(const demo::Event& event) override;
  // Hands everything held (keys, pointer, buttons, the pad) to the backend
  // again: a port whose world shares the backend with another world's
  // port says so before each of its frames.
  void Reassert() const;
  // Lets go of every key and button, the pad's included; false when none
  // was held (or when releases are told not to count, below).
  bool ReleaseAll();
  // The soak's frame hash is a fixed reference taken with the autoplayer
  // letting go in the same frame it takes over: the soak's port tells
  // ReleaseAll that nothing was held, so the hash stays comparable.
  void SetReleasesCount(bool count) { releasesCount_ = count; }

  bool KeyDown(int code) const { return code >= 0 && code < KIT_KEY_COUNT && keys_[code]; }
  int PointerX() const { return pointerX_; }
  int PointerY() const { return pointerY_; }
  bool ButtonDown(int bit) const { return (buttons_ & bit) != 0; }
  bool PadPlugged() const { return padPlugged_; }
  const KitPad& Pad() const { return pad_; }

  // The window was closed (a close event or the driver's own).
  bool Closed() const override { return closed_; }

 private:
  // Hands the pad's new state to the backend.
  void PadChanged(const KitPad& next);

  std::array<bool, KIT_KEY_COUNT> keys_{};
  int pointerX_ = 0, pointerY_ = 0;  // where the backend starts it
  int buttons_ = 0;
  bool padPlugged_ = false;
  KitPad pad_;
  bool closed_ = false;
  std::uint64_t changes_ = 0;  // every change made, for ReleaseAll
  bool releasesCount_ = true;
};

}  // namespace pravonel::runner

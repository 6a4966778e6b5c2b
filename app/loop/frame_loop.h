// The frame loop, the one way into a frame: one frame is clear, input, the
// scene's input and update, the draw pass, the scene's overlay and late
// update, the scene switch, the pacing and the flip, always in this order.
// Two drivers step it: the desktop's (game.h, GameMain: paced steps in a
// loop of its own) and the browser's (browser_driver.h: unpaced steps from
// the page's display frames); tests and benchmarks step it as they need.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "app/loop/pacing.h"
#include "app/sound/sound_director.h"

namespace pravonel {

// Ways for tools and tests to take part in the loop without changing it.
struct FrameHooks {
  // Before the loop tests for a closed window, with the number of the frame
  // about to run (0 first); false ends the loop like a closed window.
  std::function<bool(std::int64_t frame)> beforeFrame;
  // After the frame's flip.
  std::function<void(std::int64_t frame)> afterFrame;
  // A seen frame drawn, before it is shown: what is drawn over it (the
  // controls of a replay). Drawing only.
  std::function<void()> overlay;
};

// The loop one step at a time, so that a driver which must return between
// frames (the browser's animation frames) runs the very same loop.
class FrameLoop {
 public:
  explicit FrameLoop(FrameHooks hooks = {}) : hooks_(std::move(hooks)) {}
  // Runs the next frame; false, without running it, once the window is
  // closed, a quit was requested or a hook said stop. `paced`: wait out the
  // rest of the frame's 16 ms before the flip, as the desktop does; else the
  // driver paces the frames (the browser's display frames do).
  bool Step(bool paced);
  // The next frame run unseen and unheard: nothing drawn or shown, no sound
  // started (the sound's director still follows it), the window's messages
  // left for the next seen frame. A replay sought to another frame runs
  // those between so.
  bool StepUnseen();
  // No frame runs: the last frame seen is shown again (KitShowKeptFrame),
  // with the hooks' overlay over it, paced as a frame is; false, showing
  // nothing, once the window is closed. A paused replay stays on screen so.
  bool ShowAgain(bool paced);
  bool Ended() const { return ended_; }
  // Paced steps last this long from the next on (kFrameMs at full speed).
  void SetFrameMs(int frameMs) { pacer_.SetFrameMs(frameMs); }
  // How the seen frames are heard from now on.
  void SetHearing(SoundDirector::Hearing hearing) { hearing_ = hearing; }
  // The number of the frame to run next.
  std::int64_t Frame() const { return frame_; }
  void SetFrame(std::int64_t frame) { frame_ = frame; }

 private:
  enum class Kind { kPaced, kUnpaced, kUnseen };
  bool Run(Kind kind);

  FrameHooks hooks_;
  FramePacer pacer_;
  SoundDirector::Hearing hearing_ = SoundDirector::Hearing::kAll;
  std::int64_t frame_ = 0;
  bool ended_ = false;
};

}  // namespace pravonel

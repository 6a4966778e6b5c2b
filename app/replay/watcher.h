// Watching a replay, in the window and in the headless runner alike: the
// demo read (a path, or "last" for the newest kept replay), then before
// each frame its checkpoints checked, its input fed, and the watching
// ended when the recorded game parts from the one on screen, when the
// watcher asks to stop, when the recorded frames are done or when the
// recorded player closed the window.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/replay/demo_player.h"
#include "app/replay/replay_check.h"

namespace pravonel {

class Watcher {
 public:
  // Why watching ended.
  enum class End {
    kNone,            // it goes on
    kDesynchronised,  // a checkpoint did not match the game on screen
    kStopped,         // the watcher asked (Escape, a pad's B)
    kFramesDone,      // the recorded frames ran
    kClosed,          // the recorded player closed the window
  };

  // The demo `source` names ("last": the newest kept replay; a link, as
  // replay_link.h reads it, where no file has its name), ready to be
  // watched; nullptr with the one line a bad demo gets anywhere in
  // `problem`. A demo of another version is named in `warning`: it plays,
  // but its checkpoints are not checked.
  static std::unique_ptr<Watcher> Load(const std::string& source, std::string& problem,
                                       std::string& warning);
  // A demo already read.
  static std::unique_ptr<Watcher> Of(ReplayDemo demo, std::string& problem, std::string& warning);

  // The recorded game's seed, and the frames its run line names (-1: until
  // the game ends itself).
  std::uint32_t Seed() const { return seed_; }
  std::int64_t Frames() const { return frames_; }
  const std::string& Path() const { return path_; }
  // The demo has pad lines: the devices' input, which the pads' layer maps.
  bool DrivesPads() const { return drivesPads_; }

  // Watching stops when the watcher asks (a replay chosen in the game).
  void StopOnRequest() { stopsOnRequest_ = true; }
  // The frames to watch, in place of the run line's (-1: until the end).
  void LimitFrames(std::int64_t frames) { frames_ = frames; }

  // Before frame `frame` runs (every frame, in order): false once watching
  // has ended (End says why): a checkpoint parted, the watcher asked to
  // stop, or the frames are done.
  bool Check(std::int64_t frame);
  // Then the frame's input, fed to `input`: false when the recorded player
  // closed the window there.
  bool Feed(std::int64_t frame, DemoInput& input);
  // The two, as a replay in the window takes them.
  bool BeforeFrame(std::int64_t frame, DemoInput& input) { return Check(frame) && Feed(frame, input); }
  // Whether the demo's events are all fed: what follows is no one's input.
  bool Fed() const { return player_.Finished(); }
  End Ended() const { return end_; }

  // Where it stands in the demo, as a value: a replay sought to another
  // frame puts the watcher back where it stood there.
  struct Position {
    std::size_t fed = 0;
    ReplayCheck check;
    End end = End::kNone;
  };
  Position Save() const { return {player_.Applied(), check_, end_}; }
  void Restore(const Position& at);
  // The demo's events, for a replay taken over: those before the frame it
  // was taken over at are the game's input to there.
  const std::vector<demo::Event>& Events() const { return player_.Events(); }
  // The frames the demo holds: its run line's, else its last event's.
  std::int64_t Length() const;
  // A copy of this watcher at its start, stopping as it does: a second
  // world can watch the same replay beside it.
  std::unique_ptr<Watcher> Fresh() const;
  // "replay desynchronised at frame N", for a desynchronised end, and the
  // line that names the file with it.
  std::string Parting() const { return check_.Problem(); }
  std::string Problem() const { return path_ + ": " + Parting(); }

 private:
  Watcher(ReplayDemo demo, std::uint32_t seed, std::int64_t frames, bool checked);
  Watcher(const Watcher&) = default;

  std::string path_;
  DemoPlayer player_;
  ReplayCheck check_;
  std::uint32_t seed_;
  std::int64_t frames_;
  bool drivesPads_ = false;
  bool stopsOnRequest_ = false;
  End end_ = End::kNone;
};

}  // namespace pravonel

/*
 * Turns a demo into a Watcher and steers its playback frame by frame. Load finds and reads the
 * source, and Of parses the run line and builds the object. Check and Feed then share end_, which
 * holds why watching stopped and stays set until Restore puts back an earlier position.
 */
#include "app/replay/watcher.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "app/replay/kept_replays.h"
#include "app/replay/replay_link.h"
#include "platform/kit.h"

namespace pravonel {
namespace {

// Tests a range, so the pad event types must stay together in the enum, from PadAdded to
// PadTrigger.
bool HasPadLines(const std::vector<demo::Event>& events) {
  return std::any_of(events.begin(), events.end(), [](const demo::Event& e) {
    return e.type >= demo::EventType::PadAdded && e.type <= demo::EventType::PadTrigger;
  });
}

}  // namespace

std::unique_ptr<Watcher> Watcher::Load(const std::string& source, std::string& problem,
                                       std::string& warning) {
  std::string path = source;
  if (source == kLastReplay && (path = LastKeptReplay("watch", problem)).empty()) return nullptr;
  std::optional<ReplayDemo> demo = LoadReplaySource(path, problem);
  return demo ? Of(std::move(*demo), problem, warning) : nullptr;
}

std::unique_ptr<Watcher> Watcher::Of(ReplayDemo demo, std::string& problem, std::string& warning) {
  std::uint32_t seed = 1;
  std::int64_t frames = -1;
  // An empty problem means success; frames starts at -1, which stands for no frame limit.
  if (problem = ReadRunLine(demo.runLine, seed, frames); !problem.empty()) {
    problem = demo.path + ": " + problem;
    return nullptr;
  }
  warning = VersionWarning(demo);
  return std::unique_ptr<Watcher>(new Watcher(std::move(demo), seed, frames, warning.empty()));
}

Watcher::Watcher(ReplayDemo demo, std::uint32_t seed, std::int64_t frames, bool checked)
    : path_(demo.path),
      player_(demo.events),
      check_(demo.events, checked, demo.digestKind),
      seed_(seed),
      frames_(frames),
      drivesPads_(HasPadLines(demo.events)) {}

void Watcher::Restore(const Position& at) {
  player_.Rewind(at.fed);
  check_ = at.check;
  end_ = at.end;
}

std::int64_t Watcher::Length() const {
  if (frames_ >= 0) return frames_;
  const std::vector<demo::Event>& events = player_.Events();
  return events.empty() ? 0 : events.back().frame;
}

std::unique_ptr<Watcher> Watcher::Fresh() const {
  std::unique_ptr<Watcher> fresh(new Watcher(*this));
  // The copy keeps the seed and any frame limit, but starts with nothing fed and does not poll for
  // stop requests itself.
  fresh->Restore({0, check_.Rewound(), End::kNone});
  fresh->stopsOnRequest_ = false;
  return fresh;
}

bool Watcher::Check(std::int64_t frame) {
  if (end_ != End::kNone) return false;
  // Checkpoints come first, so one at the very end still counts. With frames_ at 3, frames 0 to 2
  // run and Check(3) ends with kFramesDone.
  if (!check_.Matches(frame)) end_ = End::kDesynchronised;
  else if (stopsOnRequest_ && KitReplayStopAsked()) end_ = End::kStopped;
  else if (frames_ >= 0 && frame >= frames_) end_ = End::kFramesDone;
  return end_ == End::kNone;
}

bool Watcher::Feed(std::int64_t frame, DemoInput& input) {
  player_.Feed(frame, input);
  if (input.Closed()) end_ = End::kClosed;
  return end_ == End::kNone;
}

}  // namespace pravonel

/*
 * Turns a demo's text into events and header values, and compares the game's state with the demo's
 * checkpoints as it replays. Loading from a path only fetches the text and then takes the same way
 * as a demo given as text. ReplayCheck copies the checkpoints out of the events once and walks
 * them with a cursor that only moves forward, so frames must be asked for in rising order.
 */
#include "app/replay/replay_check.h"

#include <variant>

#include "app/replay/state_digest.h"
#include "services/whole_number.h"

namespace pravonel {
namespace {

// "--frames needs a whole number from 0 to N, not 'X'" when `word` is not
// one within [low, high]; the value is set only when it is.
template <class Number>
std::string ReadNumber(std::string_view name, std::string_view word, Number low, Number high,
                       Number& value) {
  if (const auto parsed = WholeNumber(word, low, high)) {
    value = *parsed;
    return {};
  }
  return std::string(name) + " needs a whole number from " + std::to_string(low) + " to " +
         std::to_string(high) + ", not '" + demo::Printable(word) + "'";
}

}  // namespace

std::optional<ReplayDemo> LoadReplayDemo(const std::string& path, std::string& problem) {
  auto text = demo::ReadText(path);
  if (auto* error = std::get_if<demo::Error>(&text)) {
    problem = error->Describe();
    return std::nullopt;
  }
  return ReadReplayDemo(std::get<std::string>(text), path, problem);
}

std::optional<ReplayDemo> ReadReplayDemo(std::string_view text, const std::string& name,
                                         std::string& problem) {
  // Nothing at all is no replay (a download cut short, a file made empty):
  // watched, it would be an endless game with no input.
  if (text.empty()) {
    problem = name + ": the file is empty, not a replay";
    return std::nullopt;
  }
  demo::ParseResult parsed = demo::Parse(text, name);
  if (auto* error = std::get_if<demo::Error>(&parsed)) {
    problem = error->Describe();
    return std::nullopt;
  }
  return ReplayDemo{name, std::move(std::get<std::vector<demo::Event>>(parsed)),
                    demo::HeaderValue(text, "version"), demo::HeaderValue(text, "run"),
                    DigestKindOf(text)};
}

// Looks at each word with the one after it, moving on by one word, so options it does not know
// need no special handling. The first problem ends the loop, but what was set before it stays:
// "--seed 7 --frames x" sets the seed to 7 and then reports the frames.
std::string ReadRunLine(std::string_view runLine, std::uint32_t& seed, std::int64_t& frames) {
  const std::vector<std::string_view> words = demo::Tokens(runLine);
  std::string problem;
  for (std::size_t i = 0; i + 1 < words.size() && problem.empty(); ++i) {
    if (words[i] == "--seed")
      problem = ReadNumber(words[i], words[i + 1], std::uint32_t{0}, kRunSeedMax, seed);
    if (words[i] == "--frames")
      problem = ReadNumber(words[i], words[i + 1], std::int64_t{0}, kRunFramesMax, frames);
  }
  return problem.empty() ? problem : "run line: " + problem;
}

std::string VersionWarning(const ReplayDemo& demo) {
  if (demo.version.empty() || demo.version == PRAVONEL_VERSION) return {};
  return demo.path + ": recorded by version " + demo::Printable(demo.version) +
         ", this is " PRAVONEL_VERSION
         ": it may play differently, and its checkpoints are not checked";
}

ReplayCheck::ReplayCheck(const std::vector<demo::Event>& events, bool enabled, DigestKind kind)
    : kind_(kind) {
  // With no checkpoints gathered, Matches returns true for every frame.
  if (!enabled) return;
  for (const demo::Event& event : events)
    if (event.type == demo::EventType::Digest) checkpoints_.push_back({event.frame, event.digest});
}

// Checkpoints of frames already past are dropped without comparing, and several on one frame are
// all compared until one fails. With checkpoints at 60 and 120, frame 60 takes one digest of the
// state and frame 61 takes none.
bool ReplayCheck::Matches(std::int64_t frame) {
  while (next_ < checkpoints_.size() && checkpoints_[next_].frame <= frame) {
    const Checkpoint& checkpoint = checkpoints_[next_++];
    if (checkpoint.frame == frame && checkpoint.digest != StateDigest(kind_)) {
      failedAt_ = frame;
      return false;
    }
  }
  return true;
}

// Means something only after Matches has returned false; until then the frame is -1.
std::string ReplayCheck::Problem() const {
  return "replay desynchronised at frame " + std::to_string(failedAt_);
}

}  // namespace pravonel

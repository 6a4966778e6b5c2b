/*
 * Loads a demo into its events and header values, and holds a running replay against the state
 * digests recorded in it. ReplayCheck copies the digest events into a list once, then Matches
 * walks that list with a cursor that never goes back, so frames must be asked for in rising order.
 * After a false answer, Problem names the frame that differed.
 */
#include "app/replay_check.h"

#include <charconv>
#include <variant>

#include "app/state_digest.h"

namespace pravonel {
namespace {

// The value changes only if the whole word parses and fits the type: "12x", an empty word or a
// number too large leaves the caller's default standing.
template <class Number>
void ReadNumber(std::string_view word, Number& value) {
  Number parsed{};
  const char* end = word.data() + word.size();
  const auto [stop, error] = std::from_chars(word.data(), end, parsed);
  if (error == std::errc() && stop == end) value = parsed;
}

}  // namespace

std::optional<ReplayDemo> LoadReplayDemo(const std::string& path, std::string& problem) {
  auto text = demo::ReadText(path);
  if (auto* error = std::get_if<demo::Error>(&text)) {
    problem = error->Describe();
    return std::nullopt;
  }
  const std::string& contents = std::get<std::string>(text);
  demo::ParseResult parsed = demo::Parse(contents, path);
  if (auto* error = std::get_if<demo::Error>(&parsed)) {
    problem = error->Describe();
    return std::nullopt;
  }
  return ReplayDemo{path, std::move(std::get<std::vector<demo::Event>>(parsed)),
                    demo::HeaderValue(contents, "version"), demo::HeaderValue(contents, "run")};
}

void ReadRunLine(std::string_view runLine, std::uint32_t& seed, std::int64_t& frames) {
  const std::vector<std::string_view> words = demo::Tokens(runLine);
  // The bound stops one word early, so a flag at the end has no value to read: "--seed 7 --frames"
  // sets the seed to 7 and leaves frames alone.
  for (std::size_t i = 0; i + 1 < words.size(); ++i) {
    if (words[i] == "--seed") ReadNumber(words[i + 1], seed);
    if (words[i] == "--frames") ReadNumber(words[i + 1], frames);
  }
}

std::string VersionWarning(const ReplayDemo& demo) {
  if (demo.version.empty() || demo.version == PRAVONEL_VERSION) return {};
  return demo.path + ": recorded by version " + demo.version + ", this is " PRAVONEL_VERSION
         ": it may play differently, and its checkpoints are not checked";
}

ReplayCheck::ReplayCheck(const std::vector<demo::Event>& events, bool enabled) {
  // With no checkpoints taken, Matches answers true for every frame.
  if (!enabled) return;
  for (const demo::Event& event : events)
    if (event.type == demo::EventType::Digest) checkpoints_.push_back({event.frame, event.digest});
}

bool ReplayCheck::Matches(std::int64_t frame) {
  // Checkpoints of frames already passed are consumed without comparison: with checkpoints at 60
  // and 120, a first call for 120 skips 60 and compares only 120. The state is digested only when
  // a checkpoint falls on this very frame.
  while (next_ < checkpoints_.size() && checkpoints_[next_].frame <= frame) {
    const Checkpoint& checkpoint = checkpoints_[next_++];
    if (checkpoint.frame == frame && checkpoint.digest != StateDigest()) {
      failedAt_ = frame;
      return false;
    }
  }
  return true;
}

std::string ReplayCheck::Problem() const {
  return "replay desynchronised at frame " + std::to_string(failedAt_);
}

}  // namespace pravonel

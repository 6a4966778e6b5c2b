/*
 * Writes what is known of a finished game as "key: value" header lines, and reads such lines back
 * into a KeptGame. One set of keys serves both directions. A value that is absent or out of bounds
 * leaves its field at the default, so a damaged header gives unknowns and not a failure. Sealing
 * and checking are handed to the sealed text service with the replay's own prefix.
 */
#include "app/replay/replay_seal.h"

#include <utility>

#include "app/replay/demo.h"
#include "app/replay/kept_replays.h"
#include "services/whole_number.h"

namespace pravonel {
namespace {

// Kept files already hold these words: with a key changed, their values would read as unknown.
constexpr std::string_view kOutcomeKey = "outcome";
constexpr std::string_view kHitsKey = "hits";
constexpr std::string_view kTimeKey = "time";
constexpr std::string_view kPracticeKey = "practice";
constexpr std::string_view kAssistedKey = "assisted";
constexpr std::string_view kTakenOverKey = "taken_over";
// Bounds of what a header may claim: more is a damaged header.
constexpr std::int64_t kMaxHeaderFrames = std::int64_t{1} << 40;
// 1,073,741,824, which still fits an int.
constexpr int kMaxHeaderHits = 1 << 30;
constexpr std::size_t kMaxOutcomeLength = 16;

std::string Line(std::string_view key, const std::string& value) {
  return std::string(key) + ": " + value;
}

}  // namespace

// A full game at full speed gets neither a practice nor an assisted line; ReadGameHeader takes
// their absence as -1 and kFullSpeed.
std::vector<std::string> GameHeaderLines(std::time_t ended, const char* outcome,
                                         const GameResult& game) {
  std::vector<std::string> lines = {EndedHeaderLine(ended), Line(kOutcomeKey, outcome),
                                    Line(kHitsKey, std::to_string(game.hits)),
                                    Line(kTimeKey, std::to_string(game.frames))};
  // A practice names its form: the game it keeps is that form alone.
  if (game.practiceForm >= 0) lines.push_back(Line(kPracticeKey, FormShortName(game.practiceForm)));
  // A slowed game says so, and how slow it went.
  if (game.Assisted()) lines.push_back(Line(kAssistedKey, std::to_string(game.lowestSpeed)));
  return lines;
}

std::string TakenOverHeaderLine(std::int64_t frame) {
  return Line(kTakenOverKey, std::to_string(frame));
}

KeptGame ReadGameHeader(std::string_view text) {
  KeptGame game;
  const std::string form = demo::HeaderValue(text, kPracticeKey);
  if (!form.empty()) game.practiceForm = FormFromShortName(form);
  const std::string outcome = demo::HeaderValue(text, kOutcomeKey);
  // A longer word leaves the outcome "", while a short unfamiliar one is kept as it stands, for
  // the callers to sort out.
  if (outcome.size() <= kMaxOutcomeLength) game.outcome = outcome;
  if (const auto hits = WholeNumber<int>(demo::HeaderValue(text, kHitsKey), 0, kMaxHeaderHits))
    game.hits = *hits;
  if (const auto frames =
          WholeNumber<std::int64_t>(demo::HeaderValue(text, kTimeKey), 0, kMaxHeaderFrames))
    game.frames = *frames;
  // The range ends just below full speed, so a value read here always marks the game as assisted.
  if (const auto speed =
          WholeNumber<int>(demo::HeaderValue(text, kAssistedKey), kGameSpeedMin, kFullSpeed - 1))
    game.lowestSpeed = *speed;
  if (const auto at =
          WholeNumber<std::int64_t>(demo::HeaderValue(text, kTakenOverKey), 0, kMaxHeaderFrames))
    game.takenOverAt = *at;
  return game;
}

std::string SealReplay(std::string text) { return SealText(std::move(text), kReplaySealPrefix); }

Seal CheckSeal(std::string_view text) { return CheckSeal(text, kReplaySealPrefix); }

}  // namespace pravonel

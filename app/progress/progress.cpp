#include "app/progress/progress.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

#include "platform/stored_files.h"
#include "services/atomic_file.h"
#include "services/player_file.h"
#include "services/say.h"
#include "services/sealed_text.h"
#include "services/text_lines.h"
#include "services/whole_file.h"
#include "services/whole_number.h"

namespace pravonel {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kHeading =
    "# Pravonel's progress: the player's bests. Written by the game; an edit fails the checksum.";
constexpr std::string_view kSealPrefix = "checksum = ";
constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;
// The records of a newer version kept, at most: with the game's own few
// lines, what it writes stays far below the size it reads.
constexpr std::size_t kMaxUnknownBytes = 16 * 1024;
constexpr std::int64_t kMaxFrames = std::int64_t{1} << 40;
constexpr int kMaxCount = kMaxProgressCount;
// Names a damaged file may be set aside under: NAME.bad-STAMP, then -1 ...
constexpr int kSetAsideNames = 100;
constexpr const char* kLeftAlone = "it is left as it is and the progress is not kept";

std::string FormKey(int form) { return std::string("best_frames_") + FormShortName(form); }
std::string AssistedFormKey(int form) { return "assisted_" + FormKey(form); }
std::string PracticeKey(int form) { return std::string("best_practice_frames_") + FormShortName(form); }
std::string RecordFormKey(int form) { return std::string("record_frames_") + FormShortName(form); }

// One "key = value" line split, spaces around both trimmed; false for a
// line that is not one.
bool SplitLine(std::string_view line, std::string_view& key, std::string_view& value) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return false;
  const auto trim = [](std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
      text.remove_suffix(1);
    return text;
  };
  key = trim(line.substr(0, equals));
  value = trim(line.substr(equals + 1));
  return !key.empty();
}

// "" when `value` is a whole number from `low` to `high` (set into
// `field`), else what is wrong with it: out of range, or no number at all.
template <class Number, class Field>
std::string TakeNumber(std::string_view value, Number low, Number high, Field& field) {
  if (const auto number = WholeNumber<Number>(value, low, high)) {
    field = *number;
    return {};
  }
  const std::string_view digits = value.substr(!value.empty() && value.front() == '-' ? 1 : 0);
  const bool spelt = !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
  const std::string shown = Quoted(value);
  if (!spelt) return shown + " is not a whole number";
  return shown + " is out of range (" + std::to_string(low) + " to " + std::to_string(high) + ")";
}

// Takes one known key into `progress`: false for a key this version does
// not know; `problem` says what is wrong with a known key's value.
bool TakeKnown(Progress& progress, std::string_view key, std::string_view value,
               std::string& problem) {
  if (key == "games_played") problem = TakeNumber(value, 0, kMaxCount, progress.gamesPlayed);
  else if (key == "games_cleared") problem = TakeNumber(value, 0, kMaxCount, progress.gamesCleared);
  else if (key == "furthest_form") problem = TakeNumber(value, -1, kMaxCount, progress.furthestForm);
  else if (key == "best_clear_frames")
    problem = TakeNumber(value, std::int64_t{0}, kMaxFrames, progress.bestClearFrames);
  else if (key == "fewest_hits") problem = TakeNumber(value, 0, kMaxCount, progress.fewestHits);
  else if (key == "assisted_best_clear_frames")
    problem = TakeNumber(value, std::int64_t{0}, kMaxFrames, progress.assistedClearFrames);
  else if (key == "assisted_fewest_hits")
    problem = TakeNumber(value, 0, kMaxCount, progress.assistedFewestHits);
  else {
    for (int form = 0; form < kFormCount; ++form) {
      if (key == FormKey(form)) {
        problem = TakeNumber(value, std::int64_t{0}, kMaxFrames, progress.bestFormFrames[form]);
        return true;
      }
      if (key == AssistedFormKey(form)) {
        problem = TakeNumber(value, std::int64_t{0}, kMaxFrames, progress.assistedFormFrames[form]);
        return true;
      }
      if (key == PracticeKey(form)) {
        problem = TakeNumber(value, std::int64_t{0}, kMaxFrames, progress.bestPracticeFrames[form]);
        return true;
      }
      if (key == RecordFormKey(form)) {
        problem = TakeNumber(value, std::int64_t{0}, kMaxFrames, progress.recordFormFrames[form]);
        return true;
      }
    }
    return false;
  }
  return true;
}

std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// Moves a file that is not progress out of the way, under a name no file
// has; the name it got, or "" with `why` when it could not be moved.
fs::path SetAside(const fs::path& file, std::string& why) {
  const std::string stem = file.filename().string() + ".bad-" + UtcStamp();
  for (int n = 0; n < kSetAsideNames; ++n) {
    const fs::path aside = file.parent_path() / (n == 0 ? stem : stem + "-" + std::to_string(n));
    // A link never replaces a file, so nothing is ever lost to the move.
    std::error_code error = LinkAsNew(file, aside);
    if (error == std::errc::file_exists) continue;
    if (error) {
      why = error.message();
      return {};
    }
    if (fs::exists(file, error)) fs::remove(file, error);
    stored_files::Changed();
    return aside;
  }
  why = "every name for it is taken";
  return {};
}

std::string ReadSmallFile(const fs::path& file, std::string& text) {
  std::string why;
  return ReadWholeFile(file, kMaxFileBytes, text, why) ? "" : why;
}

}  // namespace

std::string FormatProgress(const Progress& progress) {
  std::string body = std::string(kHeading) + "\n";
  const auto line = [&body](std::string_view key, const std::string& value) {
    body += std::string(key) + " = " + value + "\n";
  };
  line("version", std::to_string(kProgressVersion));
  line("games_played", std::to_string(progress.gamesPlayed));
  line("games_cleared", std::to_string(progress.gamesCleared));
  line("furthest_form", std::to_string(progress.furthestForm));
  if (progress.bestClearFrames) line("best_clear_frames", std::to_string(*progress.bestClearFrames));
  if (progress.fewestHits) line("fewest_hits", std::to_string(*progress.fewestHits));
  for (int form = 0; form < kFormCount; ++form)
    if (const auto& best = progress.bestFormFrames[form]) line(FormKey(form), std::to_string(*best));
  for (int form = 0; form < kFormCount; ++form)
    if (const auto& best = progress.bestPracticeFrames[form]) line(PracticeKey(form), std::to_string(*best));
  for (int form = 0; form < kFormCount; ++form)
    if (const auto& split = progress.recordFormFrames[form]) line(RecordFormKey(form), std::to_string(*split));
  if (progress.assistedClearFrames)
    line("assisted_best_clear_frames", std::to_string(*progress.assistedClearFrames));
  if (progress.assistedFewestHits) line("assisted_fewest_hits", std::to_string(*progress.assistedFewestHits));
  for (int form = 0; form < kFormCount; ++form)
    if (const auto& best = progress.assistedFormFrames[form])
      line(AssistedFormKey(form), std::to_string(*best));
  for (const std::string& kept : progress.unknown) body += kept + "\n";
  return SealText(std::move(body), kSealPrefix);
}

std::optional<Progress> ParseProgress(std::string_view text, std::string* why) {
  const auto fail = [why](const std::string& reason) -> std::optional<Progress> {
    if (why) *why = reason;
    return std::nullopt;
  };
  SealReader seal(kSealPrefix);
  seal.Feed(text);
  if (seal.Result() == Seal::kNone) return fail("it has no checksum");
  if (seal.Result() == Seal::kBroken) return fail("it fails its checksum");
  const std::size_t last = seal.SealStart();
  std::string_view key, value;
  Progress progress;
  bool versioned = false;
  std::size_t unknownBytes = 0;
  for (std::string_view line : TextLines(text.substr(0, last))) {
    if (line.empty() || line.front() == '#') continue;
    if (!SplitLine(line, key, value)) return fail("a line is not a record");
    std::string problem;
    if (key == "version") {
      int version = 0;
      problem = TakeNumber(value, 1, kMaxCount, version);
      if (!problem.empty()) return fail("its version " + problem);
      versioned = true;
      continue;
    }
    if (!TakeKnown(progress, key, value, problem)) {
      // A newer version's records are kept, within a bound that leaves the
      // file the game writes back well inside the size it reads.
      unknownBytes += line.size() + 1;
      if (unknownBytes > kMaxUnknownBytes) return fail("it holds more records than the game keeps");
      progress.unknown.emplace_back(line);
    }
    if (!problem.empty()) return fail("its " + std::string(key) + " " + problem);
  }
  if (!versioned) return fail("it has no version");
  return progress;
}

LoadedProgress LoadProgress(const fs::path& file) {
  const PlayerFileLook look = LookAtPlayerFile(file);
  if (look.standing == PlayerFileStanding::kMissing) return {};
  const std::string name = file.string();
  if (look.standing == PlayerFileStanding::kForeign) {
    Say(name + " is " + look.why + ", not the game's progress; " + kLeftAlone +
        ", and the bests start empty");
    return {{}, false};
  }
  std::string text;
  std::string why = ReadSmallFile(file, text);
  std::optional<Progress> progress;
  if (why.empty()) progress = ParseProgress(text, &why);
  const bool readOnly = look.standing == PlayerFileStanding::kReadOnly;
  if (progress) {
    if (readOnly) Say(name + ": read-only; " + kLeftAlone);
    return {*progress, !readOnly};
  }
  // Only a file the game may replace is moved: one it may not is left to
  // the player, and the game keeps nothing over it.
  std::string notMoved = readOnly ? "it is read-only" : std::string();
  const fs::path aside = readOnly ? fs::path() : SetAside(file, notMoved);
  if (!aside.empty()) {
    Say(name + " is not the game's progress (" + why + "); it is kept as " + aside.string() +
        ", and the bests start empty");
    return {};
  }
  Say(name + " is not the game's progress (" + why + ") and cannot be set aside (" + notMoved +
      "); " + kLeftAlone + ", and the bests start empty");
  return {{}, false};
}

std::string SaveProgress(const fs::path& file, const Progress& progress) {
  // The file may have changed while the game ran.
  const PlayerFileLook look = LookAtPlayerFile(file);
  if (look.standing == PlayerFileStanding::kForeign)
    return file.string() + ": " + look.why + ", not the game's progress; it is left as it is";
  if (look.standing == PlayerFileStanding::kReadOnly)
    return file.string() + ": read-only; it is left as it is";
  std::error_code error;
  fs::create_directories(file.parent_path(), error);
  if (error) return file.parent_path().string() + ": " + error.message();
  AtomicFile out;
  if (!out.Open(file, AtomicFile::Kinds::kRegularOnly) || !out.Write(FormatProgress(progress)) ||
      !out.Commit())
    return out.Error();
  return {};
}

}  // namespace pravonel

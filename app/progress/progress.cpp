#include "app/progress/progress.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

#include "platform/stored_files.h"
#include "services/atomic_file.h"
#include "services/file_kind.h"
#include "services/fnv1a.h"
#include "services/text_lines.h"
#include "services/whole_file.h"
#include "services/whole_number.h"

namespace pravonel {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kHeading =
    "# Pravonel's progress: the player's bests. Written by the game; an edit fails the checksum.";
constexpr std::string_view kChecksumKey = "checksum";
constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;
constexpr std::int64_t kMaxFrames = std::int64_t{1} << 40;
constexpr int kMaxCount = 1 << 30;

std::string FormKey(int form) { return std::string("best_frames_") + FormShortName(form); }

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

// Takes one known key into `progress`; false for a key this version does
// not know, or a known key with a bad value (`bad` then set).
bool TakeKnown(Progress& progress, std::string_view key, std::string_view value, bool& bad) {
  const auto frames = [&](std::optional<std::int64_t>& field) {
    field = WholeNumber<std::int64_t>(value, 0, kMaxFrames);
    bad = !field;
  };
  const auto count = [&](int& field, int low) {
    const auto number = WholeNumber<int>(value, low, kMaxCount);
    bad = !number;
    if (number) field = *number;
  };
  if (key == "games_played") count(progress.gamesPlayed, 0);
  else if (key == "games_cleared") count(progress.gamesCleared, 0);
  else if (key == "furthest_form") count(progress.furthestForm, -1);
  else if (key == "best_clear_frames") frames(progress.bestClearFrames);
  else if (key == "fewest_hits") {
    const auto hits = WholeNumber<int>(value, 0, kMaxCount);
    bad = !hits;
    progress.fewestHits = hits;
  } else {
    for (int form = 0; form < kFormCount; ++form)
      if (key == FormKey(form)) {
        frames(progress.bestFormFrames[form]);
        return true;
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
// has; the name it got, or "" when it could not be moved.
fs::path SetAside(const fs::path& file) {
  const std::string stem = file.filename().string() + ".bad-" + UtcStamp();
  for (int n = 0; n < 100; ++n) {
    const fs::path aside = file.parent_path() / (n == 0 ? stem : stem + "-" + std::to_string(n));
    // A link never replaces a file, so nothing is ever lost to the move.
    std::error_code error = LinkAsNew(file, aside);
    if (error == std::errc::file_exists) continue;
    if (error) return {};
    if (fs::exists(file, error)) fs::remove(file, error);
    stored_files::Changed();
    return aside;
  }
  return {};
}

std::string ReadSmallFile(const fs::path& file, std::string& text) {
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  if (!fs::is_regular_file(status)) return "it is " + FileKind(status);
  if (fs::file_size(file, error) > kMaxFileBytes || error) return "it is too large to be progress";
  std::string why;
  return ReadWholeFile(file, text, why) ? "" : "it " + why;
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
  for (const std::string& kept : progress.unknown) body += kept + "\n";
  return body + std::string(kChecksumKey) + " = " + Fnv1aHex(body) + "\n";
}

std::optional<Progress> ParseProgress(std::string_view text, std::string* why) {
  const auto fail = [why](const std::string& reason) -> std::optional<Progress> {
    if (why) *why = reason;
    return std::nullopt;
  };
  const std::size_t last = text.rfind(std::string(kChecksumKey) + " = ");
  if (last == std::string_view::npos || (last > 0 && text[last - 1] != '\n'))
    return fail("it has no checksum");
  std::string_view key, value;
  std::string_view checksumLine = text.substr(last);
  checksumLine = checksumLine.substr(0, checksumLine.find('\n'));
  if (!SplitLine(checksumLine, key, value) || value != Fnv1aHex(text.substr(0, last)))
    return fail("it fails its checksum");
  Progress progress;
  bool versioned = false;
  for (std::string_view line : TextLines(text.substr(0, last))) {
    if (line.empty() || line.front() == '#') continue;
    if (!SplitLine(line, key, value)) return fail("a line is not a record");
    if (key == "version") {
      versioned = WholeNumber<int>(value, 1, kMaxCount).has_value();
      continue;
    }
    bool bad = false;
    if (!TakeKnown(progress, key, value, bad)) progress.unknown.emplace_back(line);
    if (bad) return fail("its " + std::string(key) + " is not a number");
  }
  if (!versioned) return fail("it has no version");
  return progress;
}

Progress LoadProgress(const fs::path& file) {
  std::error_code error;
  if (!fs::exists(fs::symlink_status(file, error))) return {};
  std::string text;
  std::string why = ReadSmallFile(file, text);
  std::optional<Progress> progress;
  if (why.empty()) progress = ParseProgress(text, &why);
  if (progress) return *progress;
  // Only a regular file is moved: anything else is not the game's to move.
  const fs::path aside = fs::is_regular_file(file, error) ? SetAside(file) : fs::path();
  std::fprintf(stderr, "pravonel: %s is not the game's progress (%s); %s, and the bests start empty\n",
               file.c_str(), why.c_str(),
               aside.empty() ? "it is left as it is" : ("it is kept as " + aside.string()).c_str());
  return {};
}

std::string SaveProgress(const fs::path& file, const Progress& progress) {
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

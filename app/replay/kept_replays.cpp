#include "app/replay/kept_replays.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <system_error>
#include <tuple>
#include <vector>

#include "platform/stored_files.h"
#include "services/atomic_file.h"
#include "app/replay/demo.h"
#include "services/user_dirs.h"

namespace pravonel {
namespace {

namespace chrono = std::chrono;

// "2026-12-15_18-04-11": the shape of a kept replay's name.
constexpr std::string_view kStampShape = "dddd-dd-dd_dd-dd-dd_";
constexpr std::string_view kExtension = ".dem";
constexpr std::string_view kEndedKey = "ended";
constexpr const char* kEndedFormat = "%Y-%m-%dT%H:%M:%SZ";
// The header is at the top: this much of each file is read to find its end
// time, so a hundred files cost little at the end of every game.
constexpr std::size_t kHeaderBytes = 1024;
// Names tried when games end in the same second: NAME, NAME_2, ...
constexpr int kSameSecondNames = 1000;

struct Kept {
  chrono::sys_seconds record;  // the header's end time, else the modification time
  std::filesystem::file_time_type written;
  std::string name;
  bool operator<(const Kept& other) const {
    return std::tie(record, written, name) < std::tie(other.record, other.written, other.name);
  }
};

std::optional<chrono::sys_seconds> ParseEnded(const std::string& text) {
  int year = 0;
  unsigned month = 0, day = 0, hour = 0, minute = 0, second = 0;
  char tail = 0;
  if (std::sscanf(text.c_str(), "%d-%u-%uT%u:%u:%u%c", &year, &month, &day, &hour, &minute, &second,
                  &tail) != 7 || tail != 'Z')
    return std::nullopt;
  const chrono::year_month_day date{chrono::year(year), chrono::month(month), chrono::day(day)};
  if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  return chrono::sys_days(date) + chrono::hours(hour) + chrono::minutes(minute) +
         chrono::seconds(second);
}

// The end time in the header at the top of a kept replay, if it has one.
std::optional<chrono::sys_seconds> EndedOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string top(kHeaderBytes, '\0');
  in.read(top.data(), static_cast<std::streamsize>(top.size()));
  top.resize(static_cast<std::size_t>(in.gcount()));
  return ParseEnded(demo::HeaderValue(top, kEndedKey));
}

// A file's modification time on the system clock, to the second. Not
// file_clock::to_sys: the browser's standard library has none; the two
// clocks' present moments give the same second.
chrono::sys_seconds SystemSeconds(std::filesystem::file_time_type written) {
  const auto sinceNow = written - std::filesystem::file_time_type::clock::now();
  return chrono::time_point_cast<chrono::seconds>(
      chrono::system_clock::now() +
      chrono::duration_cast<chrono::system_clock::duration>(sinceNow));
}

// The kept replays of a folder, oldest first; `error` says why the folder
// could not be read.
std::vector<Kept> KeptFiles(const std::filesystem::path& dir, std::error_code& error) {
  std::vector<Kept> kept;
  for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    std::error_code ignored;
    // Only regular files are opened: a FIFO of that name would block.
    if (!IsKeptReplayName(name) || !it->is_regular_file(ignored)) continue;
    const std::filesystem::file_time_type written = it->last_write_time(ignored);
    const auto record = EndedOf(it->path());
    kept.push_back({record ? *record : SystemSeconds(written), written, name});
  }
  std::sort(kept.begin(), kept.end());
  return kept;
}

std::string SameSecondName(const std::string& name, int n) {
  if (n == 1) return name;
  return name.substr(0, name.size() - kExtension.size()) + "_" + std::to_string(n) +
         std::string(kExtension);
}

// The kept replays beyond the newest `keep` go, oldest first; `written`,
// the game just played, is never one of them.
std::string Rotate(const std::filesystem::path& dir, const std::string& written, std::size_t keep) {
  std::error_code error;
  std::vector<Kept> others = KeptFiles(dir, error);
  if (error) return dir.string() + ": " + error.message();
  std::erase_if(others, [&written](const Kept& kept) { return kept.name == written; });
  // The one just written takes one of the `keep` places.
  const std::size_t room = keep > 0 ? keep - 1 : 0;
  const std::size_t excess = others.size() > room ? others.size() - room : 0;
  for (std::size_t i = 0; i < excess; ++i) {
    std::filesystem::remove(dir / others[i].name, error);
    if (error) return (dir / others[i].name).string() + ": " + error.message();
  }
  if (excess > 0) stored_files::Changed();
  return {};
}

}  // namespace

std::filesystem::path KeptReplaysDir() {
  const std::filesystem::path data = DataDir();
  return data.empty() ? data : data / "replays";
}

bool IsKeptReplayName(std::string_view name) {
  if (name.size() <= kStampShape.size() + kExtension.size()) return false;
  if (name.substr(name.size() - kExtension.size()) != kExtension) return false;
  for (std::size_t i = 0; i < kStampShape.size(); ++i) {
    const bool digit = std::isdigit(static_cast<unsigned char>(name[i])) != 0;
    if (kStampShape[i] == 'd' ? !digit : name[i] != kStampShape[i]) return false;
  }
  return true;
}

std::string KeptReplayName(const std::tm& ended, std::string_view outcome, int hits) {
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &ended);
  return std::string(stamp) + "_" + std::string(outcome) + "_" + std::to_string(hits) + "hits" +
         std::string(kExtension);
}

std::string KeptReplayName(std::time_t ended, std::string_view outcome, int hits) {
  std::tm utc{};
  if (const std::tm* converted = std::gmtime(&ended)) utc = *converted;
  return KeptReplayName(utc, outcome, hits);
}

std::string EndedHeaderLine(std::time_t ended) {
  std::tm utc{};
  if (const std::tm* converted = std::gmtime(&ended)) utc = *converted;
  char stamp[32];
  std::strftime(stamp, sizeof stamp, kEndedFormat, &utc);
  return std::string(kEndedKey) + ": " + stamp;
}

namespace {

// The kept replays, oldest first; a folder that is there and cannot be read
// is named in `problem`.
std::vector<Kept> KeptOrNamed(const std::filesystem::path& dir, std::string* problem) {
  std::error_code error;
  std::vector<Kept> kept = KeptFiles(dir, error);
  if (error && error != std::errc::no_such_file_or_directory && problem)
    *problem = dir.string() + ": cannot read the kept replays: " + error.message();
  return kept;
}

}  // namespace

std::filesystem::path NewestKeptReplay(const std::filesystem::path& dir, std::string* problem) {
  const std::vector<Kept> kept = KeptOrNamed(dir, problem);
  return kept.empty() ? std::filesystem::path() : dir / kept.back().name;
}

std::optional<std::time_t> EndedInHeader(std::string_view text) {
  const auto ended = ParseEnded(demo::HeaderValue(text, kEndedKey));
  if (!ended) return std::nullopt;
  return chrono::system_clock::to_time_t(*ended);
}

std::string LastKeptReplay(std::string_view doing, std::string& problem) {
  const std::filesystem::path dir = KeptReplaysDir();
  std::string unreadable;
  const std::string path = dir.empty() ? std::string() : NewestKeptReplay(dir, &unreadable).string();
  // "No kept replay" would hide the folder's own fault.
  if (!unreadable.empty()) problem = unreadable;
  else if (path.empty())
    problem = "no kept replay to " + std::string(doing) +
              (dir.empty() ? std::string() : " in " + dir.string());
  return path;
}

std::vector<KeptReplayFile> KeptReplaysNewestFirst(const std::filesystem::path& dir,
                                                   std::string* problem) {
  const std::vector<Kept> kept = KeptOrNamed(dir, problem);
  std::vector<KeptReplayFile> files;
  for (auto it = kept.rbegin(); it != kept.rend(); ++it)
    files.push_back({dir / it->name, chrono::system_clock::to_time_t(it->record)});
  return files;
}

std::string KeepReplay(const std::filesystem::path& dir, const std::string& name,
                       std::string_view text, std::size_t keep) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) return dir.string() + ": " + error.message();
  AtomicFile file;
  if (!file.Open(dir / name, AtomicFile::Kinds::kRegularOnly) || !file.Write(text))
    return file.Error();
  // Two games may end in the same second, even in two processes at once:
  // each name is taken in one step, and a taken one passes to the next.
  for (int n = 1; n <= kSameSecondNames; ++n) {
    const std::string candidate = SameSecondName(name, n);
    if (file.CommitAsNew(dir / candidate)) return Rotate(dir, candidate, keep);
    if (!file.Taken()) return file.Error();
  }
  return file.Error();
}

}  // namespace pravonel

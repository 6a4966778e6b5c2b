/*
 * Stores finished demos in one folder and keeps their number down. The file name carries the
 * order: it starts with a fixed-width time stamp, so sorting names puts the oldest first, and both
 * finding the newest and removing the oldest rely on that. Files whose names do not fit the shape
 * are passed over, so they are neither offered nor removed.
 */
#include "app/kept_replays.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <vector>

#include "services/atomic_file.h"
#include "services/user_dirs.h"

namespace pravonel {
namespace {

// "2026-12-15_18-04-11": the names sort as the times do.
constexpr std::string_view kStampShape = "dddd-dd-dd_dd-dd-dd_";
constexpr std::string_view kExtension = ".dem";

// A folder that cannot be opened gives an empty list, not an exception.
std::vector<std::string> KeptNames(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (IsKeptReplayName(name) && it->is_regular_file(error)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Two games that end within the same second keep both replays.
std::string FreeName(const std::filesystem::path& dir, const std::string& name) {
  std::error_code error;
  if (!std::filesystem::exists(dir / name, error)) return name;
  const std::string stem = name.substr(0, name.size() - kExtension.size());
  // With "x_3hits.dem" taken this tries "x_3hits_2.dem", which still passes IsKeptReplayName.
  for (int n = 2;; ++n) {
    std::string candidate = stem + "_" + std::to_string(n) + std::string(kExtension);
    if (!std::filesystem::exists(dir / candidate, error)) return candidate;
  }
}

}  // namespace

std::filesystem::path KeptReplaysDir() {
  const std::filesystem::path data = DataDir();
  return data.empty() ? data : data / "replays";
}

bool IsKeptReplayName(std::string_view name) {
  // The stamp takes 20 characters and the extension 4, so a name of 24 or fewer has no outcome;
  // the check also keeps the indexing below in range.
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

std::filesystem::path NewestKeptReplay(const std::filesystem::path& dir) {
  const std::vector<std::string> names = KeptNames(dir);
  return names.empty() ? std::filesystem::path() : dir / names.back();
}

std::string KeepReplay(const std::filesystem::path& dir, const std::string& name,
                       std::string_view text, std::size_t keep) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) return dir.string() + ": " + error.message();
  // Written before anything is removed, so a failed write costs no older replay.
  const std::string problem = WriteFileAtomically(dir / FreeName(dir, name), text);
  if (!problem.empty()) return problem;
  std::vector<std::string> names = KeptNames(dir);
  // Adding `keep` to i avoids an unsigned wrap when there are fewer names than `keep`; 102 names
  // with a `keep` of 100 lose the first two.
  for (std::size_t i = 0; i + keep < names.size(); ++i) {
    std::filesystem::remove(dir / names[i], error);
    if (error) return (dir / names[i]).string() + ": " + error.message();
  }
  return {};
}

}  // namespace pravonel

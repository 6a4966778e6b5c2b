#include "app/progress/record_replays.h"

#include <algorithm>
#include <system_error>

#include "app/replay/replay_seal.h"
#include "services/atomic_file.h"
#include "services/whole_file.h"

namespace pravonel {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRunsFolder = "bests";
// A record run is one game's kept replay: far below this.
constexpr std::uintmax_t kMaxRunBytes = 64u << 20;

// Every name a record run may have, in the list's order.
std::vector<std::string> AllRunNames() {
  std::vector<std::string> names = {kBestClearRun};
  for (int form = 0; form < kFormCount; ++form) names.push_back(BestPracticeRun(form));
  return names;
}

// Why the record run cannot stand for its best, or "".
std::string FlawOf(const fs::path& file) {
  std::error_code error;
  if (!fs::exists(file, error)) return "missing";
  std::string text, why;
  if (!ReadWholeFile(file, kMaxRunBytes, text, why)) return why;
  if (CheckSeal(text) != Seal::kSound) return "damaged";
  return {};
}

}  // namespace

fs::path RecordRunsDir(const fs::path& progressFile) {
  return progressFile.empty() ? fs::path() : progressFile.parent_path() / kRunsFolder;
}

std::string BestPracticeRun(int form) {
  return std::string("best_practice_") + FormShortName(form) + ".dem";
}

std::vector<std::string> RecordRunsSetBy(const GameResult& game, const NewBests& news) {
  std::vector<std::string> names;
  if (game.practiceForm >= 0) {
    if (news.practice[game.practiceForm]) names.push_back(BestPracticeRun(game.practiceForm));
    return names;
  }
  // An assisted clear's best is a best of its own, without a record run.
  if (news.clearTime && !game.Assisted()) names.push_back(kBestClearRun);
  return names;
}

std::vector<std::string> RecordRunsOf(const Progress& progress) {
  std::vector<std::string> names;
  // A best clear set before record runs were kept has no form times and no
  // run: nothing is missing there, and nothing is said at every start.
  const bool clearRunKept = std::any_of(progress.recordFormFrames.begin(),
                                        progress.recordFormFrames.end(),
                                        [](const auto& frames) { return frames.has_value(); });
  if (progress.bestClearFrames && clearRunKept) names.push_back(kBestClearRun);
  for (int form = 0; form < kFormCount; ++form)
    if (progress.bestPracticeFrames[form]) names.push_back(BestPracticeRun(form));
  return names;
}

std::string KeepRecordRun(const fs::path& dir, const std::string& name, std::string_view text) {
  std::error_code error;
  fs::create_directories(dir, error);
  if (error) return dir.string() + ": " + error.message();
  return WriteFileAtomically(dir / name, text);
}

std::string LookAtRecordRuns(const fs::path& dir, const Progress& progress) {
  std::string named;
  int count = 0;
  for (const std::string& name : RecordRunsOf(progress)) {
    const std::string flaw = FlawOf(dir / name);
    if (flaw.empty()) continue;
    named += (count++ == 0 ? "" : ", ") + name + " (" + flaw + ")";
  }
  if (count == 0) return {};
  return dir.string() + ": cannot watch the record run" + (count > 1 ? "s " : " ") + named +
         "; the bests are kept";
}

std::vector<fs::path> RecordRunFiles(const fs::path& dir) {
  std::vector<fs::path> files;
  if (dir.empty()) return files;
  for (const std::string& name : AllRunNames()) {
    std::error_code error;
    if (fs::is_regular_file(dir / name, error)) files.push_back(dir / name);
  }
  return files;
}

}  // namespace pravonel

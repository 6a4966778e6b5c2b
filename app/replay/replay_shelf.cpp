#include "app/replay/replay_shelf.h"

#include <ctime>
#include <variant>

#include "app/replay/demo.h"
#include "app/replay/kept_replays.h"
#include "app/replay/replay_seal.h"

namespace pravonel {
namespace {

// The words a kept replay's header gives its outcome, in the screen's order.
constexpr const char* kOutcomeWords[] = {kOutcomeClear, kOutcomeRetry, kOutcomeExit, kOutcomeClosed};

ReplayOutcome OutcomeOf(const std::string& word) {
  for (std::size_t i = 0; i < std::size(kOutcomeWords); ++i)
    if (word == kOutcomeWords[i]) return static_cast<ReplayOutcome>(i);
  return ReplayOutcome::kUnknown;
}

// The player's own clock: "2026-12-16 10:42".
std::string LocalTime(std::time_t when) {
  std::tm local{};
  if (const std::tm* converted = std::localtime(&when)) local = *converted;
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

}  // namespace

ReplayRow RowOfReplay(const std::filesystem::path& file, std::time_t ended) {
  ReplayRow row;
  row.when = LocalTime(ended);
  const auto text = demo::ReadText(file.string());
  const std::string* contents = std::get_if<std::string>(&text);
  if (!contents) {
    row.standing = ReplayStanding::kUnreadable;
    return row;
  }
  const KeptGame game = ReadGameHeader(*contents);
  row.practiceForm = game.practiceForm;
  row.outcome = OutcomeOf(game.outcome);
  row.hits = game.hits;
  row.frames = game.frames;
  const std::string version = demo::HeaderValue(*contents, "version");
  if (CheckSeal(*contents) == Seal::kBroken)
    row.standing = ReplayStanding::kDamaged;
  else if (!version.empty() && version != PRAVONEL_VERSION)
    row.standing = ReplayStanding::kOtherVersion;
  return row;
}

std::vector<ReplayRow> ReplayShelf::Rows() {
  std::string problem;
  const std::vector<KeptReplayFile> files = KeptReplaysNewestFirst(dir_, &problem);
  if (!problem.empty()) notice_ = problem;
  listed_.clear();
  std::vector<ReplayRow> rows;
  for (const KeptReplayFile& file : files) {
    listed_.push_back(file.path);
    rows.push_back(RowOfReplay(file.path, file.ended));
  }
  return rows;
}

void ReplayShelf::Watch(std::size_t row) {
  if (row < listed_.size()) chosen_ = listed_[row];
}

std::optional<std::filesystem::path> ReplayShelf::TakeChosen() {
  std::optional<std::filesystem::path> chosen;
  chosen.swap(chosen_);
  return chosen;
}

}  // namespace pravonel

/*
 * Lists replays in two stages, so that the screen opens without reading whole files. Rows reads
 * the head of each file and fills listed_ in step with the rows it returns; CheckFurther then
 * reads the files themselves, a bounded amount a call, and settles the rows still marked
 * kChecking. Row numbers given to Watch and CopyLink index listed_, so they count only for the
 * latest Rows. A chosen path waits in chosen_ until TakeChosen collects it.
 */
#include "app/replay/replay_shelf.h"

#include <ctime>
#include <variant>

#include "app/progress/record_replays.h"
#include "app/replay/demo.h"
#include "app/replay/kept_replays.h"
#include "app/replay/replay_seal.h"
#include "app/replay/replay_share.h"
#include "platform/kit.h"
#include "scenes/game_texts.h"
#include "services/file_kind.h"

namespace pravonel {
namespace {

// The words a kept replay's header gives its outcome, in the screen's order.
constexpr const char* kOutcomeWords[] = {kOutcomeClear, kOutcomeRetry, kOutcomeExit, kOutcomeClosed};
// A kept replay's header is a few hundred bytes: a row reads no more.
constexpr std::size_t kRowHeadBytes = 8u << 10;

ReplayOutcome OutcomeOf(const std::string& word) {
  // The index becomes the enum value, so this table and ReplayOutcome must keep the same order; a
  // word not in it is kUnknown.
  for (std::size_t i = 0; i < std::size(kOutcomeWords); ++i)
    if (word == kOutcomeWords[i]) return static_cast<ReplayOutcome>(i);
  return ReplayOutcome::kUnknown;
}

// The player's own clock: "2026-12-16 10:42".
std::string LocalTime(std::time_t when) {
  std::tm local{};
  // localtime gives null for a time it cannot convert; the zeroed fields are then formatted
  // instead.
  if (const std::tm* converted = std::localtime(&when)) local = *converted;
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

bool OfAnotherVersion(const std::string& head) {
  const std::string version = demo::HeaderValue(head, "version");
  // The versions must match exactly; a header that names none counts as this version's.
  return !version.empty() && version != PRAVONEL_VERSION;
}

}  // namespace

struct ReplayShelf::Checking {
  // Indexes both the screen's rows and listed_.
  std::size_t row = 0;
  std::ifstream in;
  SealReader seal{kReplaySealPrefix};
};

namespace {

// The row of a file, and whether another version recorded it.
ReplayRow HeadRow(const std::filesystem::path& file, std::time_t ended, bool& otherVersion) {
  ReplayRow row;
  row.when = LocalTime(ended);
  otherVersion = false;
  const auto head = demo::ReadHead(file.string(), kRowHeadBytes);
  const std::string* text = std::get_if<std::string>(&head);
  if (!text) {
    // Final: CheckFurther looks only for kChecking, so this file is not tried again until the next
    // Rows.
    row.standing = ReplayStanding::kUnreadable;
    return row;
  }
  const KeptGame game = ReadGameHeader(*text);
  row.practiceForm = game.practiceForm;
  row.outcome = OutcomeOf(game.outcome);
  row.hits = game.hits;
  row.frames = game.frames;
  row.lowestSpeed = game.lowestSpeed;
  row.takenOver = game.takenOverAt >= 0;
  row.standing = ReplayStanding::kChecking;
  // Told apart from the standing because the row must stay kChecking until its checksum is read;
  // CheckPiece uses it afterwards.
  otherVersion = OfAnotherVersion(*text);
  return row;
}

// A record run's end time, from its header; now for one without.
std::time_t EndedOfRun(const std::filesystem::path& file) {
  const auto head = demo::ReadHead(file.string(), kRowHeadBytes);
  const std::string* text = std::get_if<std::string>(&head);
  return text ? EndedInHeader(*text).value_or(std::time(nullptr)) : std::time(nullptr);
}

}  // namespace

ReplayRow RowOfReplay(const std::filesystem::path& file, std::time_t ended) {
  bool otherVersion = false;
  return HeadRow(file, ended, otherVersion);
}

ReplayShelf::ReplayShelf(std::filesystem::path dir, std::string shareBase)
    : dir_(std::move(dir)), shareBase_(std::move(shareBase)) {}
// Defined here, where Checking is complete, as the unique_ptr to it needs in order to delete it.
ReplayShelf::~ReplayShelf() = default;

std::vector<ReplayRow> ReplayShelf::Rows() {
  std::string problem;
  const std::vector<KeptReplayFile> files = KeptReplaysNewestFirst(dir_, &problem);
  if (!problem.empty()) notice_ = problem;
  listed_.clear();
  // A check under way holds a row number of the old list, which could now be another file's, so it
  // starts afresh.
  checking_.reset();
  std::vector<ReplayRow> rows;
  // The record runs first, marked: rotation never reaches them.
  for (const std::filesystem::path& run : RecordRunFiles(runsDir_)) {
    bool otherVersion = false;
    rows.push_back(HeadRow(run, EndedOfRun(run), otherVersion));
    rows.back().best = true;
    // Every row added needs its entry here in the same order, or a choice would open the wrong
    // file.
    listed_.push_back({run, otherVersion});
  }
  for (const KeptReplayFile& file : files) {
    bool otherVersion = false;
    rows.push_back(HeadRow(file.path, file.ended, otherVersion));
    listed_.push_back({file.path, otherVersion});
  }
  return rows;
}

void ReplayShelf::CheckFurther(std::vector<ReplayRow>& rows, std::size_t first) {
  // Shared by all files in the call: several small ones may be settled at once, while one of 1 MiB
  // takes four calls to read and a fifth to meet its end.
  std::size_t budget = kCheckBytesPerFrame;
  while (budget > 0) {
    if (!checking_) {
      // The rows on screen first, then the rest in order.
      const std::size_t count = std::min(rows.size(), listed_.size());
      std::size_t next = count;
      for (std::size_t i = 0; i < count && next == count; ++i) {
        // Wraps round: with 5 rows and first at 3, the order is 3, 4, 0, 1, 2. With no rows the
        // loop does not run, so there is no division by zero.
        const std::size_t row = (first + i) % count;
        if (rows[row].standing == ReplayStanding::kChecking) next = row;
      }
      if (next == count) return;
      // Made even if the file is then not opened: CheckPiece's first read fails on the closed
      // stream, and the row becomes kUnreadable instead of being picked again for ever.
      checking_ = std::make_unique<Checking>();
      checking_->row = next;
      // Looked at again: the file may have been replaced since it was listed.
      if (WhyNotReadable(listed_[next].path, demo::kMaxFileBytes).empty())
        checking_->in.open(listed_[next].path, std::ios::binary);
    }
    if (!CheckPiece(rows, budget)) return;
  }
}

// Reads the next piece of the file being checked; false when the budget is
// spent before the file's end.
bool ReplayShelf::CheckPiece(std::vector<ReplayRow>& rows, std::size_t& budget) {
  Checking& c = *checking_;
  char buffer[64u << 10];
  while (c.in && budget > 0) {
    c.in.read(buffer, static_cast<std::streamsize>(std::min(sizeof buffer, budget)));
    const auto got = static_cast<std::size_t>(c.in.gcount());
    c.seal.Feed(std::string_view(buffer, got));
    budget -= std::min(budget, got);
  }
  // Still good means the budget ran out first; the stream and the running checksum stay in
  // checking_ for the next call.
  if (c.in.good()) return false;
  ReplayRow& row = rows[c.row];
  // Read failures are judged first, since the checksum has then not seen the whole file. Damage
  // outranks another version, and a file with no checksum line counts as sound.
  if (!c.in.is_open() || c.in.bad())
    row.standing = ReplayStanding::kUnreadable;
  else if (c.seal.Result() == Seal::kBroken)
    row.standing = ReplayStanding::kDamaged;
  else
    row.standing = listed_[c.row].otherVersion ? ReplayStanding::kOtherVersion : ReplayStanding::kSound;
  checking_.reset();
  return true;
}

void ReplayShelf::Watch(std::size_t row) {
  // A second choice before TakeChosen replaces the first.
  if (row < listed_.size()) chosen_ = listed_[row].path;
}

void ReplayShelf::CopyLink(std::size_t row) {
  if (row >= listed_.size()) return;
  std::string problem;
  // Made from the file as it is now, which may have changed or gone since it was listed; that
  // failure is shown as the notice.
  const std::optional<std::string> link = ShareLink(listed_[row].path.string(), shareBase_, problem);
  if (!link) notice_ = problem;
  else if (!KitCopyText(link->c_str())) notice_ = "the link could not be put on the clipboard";
  else notice_ = texts::Current().replays.linkCopied;
}

std::optional<std::filesystem::path> ReplayShelf::TakeChosen() {
  std::optional<std::filesystem::path> chosen;
  // Swapping leaves chosen_ empty; a moved-from optional would still hold a value and offer the
  // replay again.
  chosen.swap(chosen_);
  return chosen;
}

}  // namespace pravonel

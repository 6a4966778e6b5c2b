// The record runs and a replay brought in: the replay of the best clear is
// kept apart in bests/, where the rotation never reaches it, listed first
// on REPLAYS; a replay brought in counts only for what playing it gives,
// whatever its header claims, and one that leaves its checkpoints or is
// another version's is refused with one line and nothing kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/progress/player_progress.h"
#include "app/progress/record_replays.h"
#include "app/replay/kept_replays.h"
#include "app/replay/replay_import.h"
#include "app/replay/replay_seal.h"
#include "app/replay/replay_shelf.h"
#include "platform/headless/headless.h"
#include "scenes/title_record.h"
#include "support/files.h"
#include "tools/headless/runner.h"

namespace pravonel {
namespace {

namespace fs = std::filesystem;

using testing::FreshDir;
using testing::ReadAll;
using testing::WriteAll;

const std::string kDemos = std::string(PRAVONEL_SOURCE_DIR) + "/tests/demos/";
// full_clear.dem's game: cleared in 3,034 frames.
constexpr std::int64_t kFullClearFrames = 3034;

// A player's data folder of its own: the progress and the kept replays.
struct Player {
  fs::path data, progress, kept, runs;
  explicit Player(const std::string& name)
      : data(FreshDir(name)),
        progress(data / "progress.txt"),
        kept(data / "replays"),
        runs(RecordRunsDir(progress)) {}

  struct Brought {
    ImportResult result;
    std::string err;
  };
  Brought Import(const std::string& source) const {
    ImportSetup setup;
    setup.source = source;
    setup.startupDirectory = PRAVONEL_SOURCE_DIR;
    setup.progressFile = progress;
    setup.keptDir = kept;
    headless::Reset();
    ::testing::internal::CaptureStderr();
    Brought brought{ImportReplay(setup), {}};
    brought.err = ::testing::internal::GetCapturedStderr();
    headless::Reset();
    return brought;
  }
  Progress Bests() const { return LoadProgress(progress).progress; }
  std::size_t KeptCount() const {
    return KeptReplaysNewestFirst(kept).size();
  }
};

std::string Clock(std::int64_t frames) {
  char text[32];
  FormatPlayTime(frames, text, sizeof text);
  return text;
}

// A demo of the committed ones, changed by `edit`, written beside the
// test's files.
std::string Edited(const std::string& demo, const std::string& name,
                   void (*edit)(std::string& text)) {
  std::string text = ReadAll(kDemos + demo);
  edit(text);
  const std::string path = (FreshDir("edited-" + name) / name).string();
  WriteAll(path, text);
  return path;
}

int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

TEST(ImportReplay, TheFullClearBecomesTheRecordAndItsRunIsKeptApart) {
  const Player player("import-clear");
  const auto brought = player.Import(kDemos + "full_clear.dem");
  ASSERT_EQ(brought.result.status, kGameDone) << brought.err;
  EXPECT_TRUE(brought.result.newBest);
  const Progress bests = player.Bests();
  ASSERT_TRUE(bests.bestClearFrames);
  EXPECT_EQ(*bests.bestClearFrames, kFullClearFrames);
  EXPECT_EQ(Clock(*bests.bestClearFrames), "0:48.54");  // as the title shows it
  EXPECT_EQ(bests.gamesCleared, 1);
  // Kept as a game played here, and apart as the record run, sealed.
  EXPECT_EQ(player.KeptCount(), 1u);
  const std::string run = ReadAll(player.runs / kBestClearRun);
  ASSERT_FALSE(run.empty());
  EXPECT_EQ(CheckSeal(run), Seal::kSound);
  EXPECT_EQ(ReadGameHeader(run).outcome, kOutcomeClear);
  EXPECT_EQ(ReadGameHeader(run).frames, kFullClearFrames);
  // The record run plays again, meeting every checkpoint it was given.
  std::ostringstream out, err;
  EXPECT_EQ(runner::Main({"--demo", (player.runs / kBestClearRun).string()}, out, err),
            runner::kExitDone)
      << err.str();
  EXPECT_NE(run.find(" digest "), std::string::npos);
}

// What a header claims counts for nothing: the game is what playing it gives.
TEST(ImportReplay, AForgedHeaderChangesNoBest) {
  const Player player("import-forged");
  ASSERT_EQ(player.Import(kDemos + "full_clear.dem").result.status, kGameDone);
  const std::string record = ReadAll(player.runs / kBestClearRun);
  const std::string forged = Edited("pause_retry.dem", "forged.dem", [](std::string& text) {
    text = "# outcome: clear\n# time: 60\n# hits: 0\n" + text;
  });
  const auto brought = player.Import(forged);
  ASSERT_EQ(brought.result.status, kGameDone) << brought.err;
  EXPECT_FALSE(brought.result.newBest);
  const Progress bests = player.Bests();
  EXPECT_EQ(bests.bestClearFrames, kFullClearFrames);
  EXPECT_EQ(bests.gamesCleared, 1);
  EXPECT_EQ(ReadAll(player.runs / kBestClearRun), record);
  // Its two games (the one left by RETRY GAME, the one on screen at its
  // end) join the kept replays as what they were.
  EXPECT_EQ(player.KeptCount(), 3u);

  // Alone, it leaves no best at all.
  const Player fresh("import-forged-alone");
  ASSERT_EQ(fresh.Import(forged).result.status, kGameDone);
  EXPECT_EQ(fresh.Bests().bestClearFrames, std::nullopt);
  EXPECT_EQ(fresh.Bests().fewestHits, std::nullopt);
  EXPECT_FALSE(fs::exists(fresh.runs));
}

TEST(ImportReplay, ADesynchronisingOrOtherVersionsReplayIsRefusedWithOneLine) {
  const struct Case {
    const char* name;
    void (*edit)(std::string&);
    const char* said;
  } cases[] = {
      {"desync.dem",
       [](std::string& text) {
         const std::size_t digit = text.find(" digest ") + 8;
         text[digit] = text[digit] == '0' ? '1' : '0';
       },
       "replay desynchronised at frame"},
      {"older.dem",
       [](std::string& text) {
         const std::size_t at = text.find("# version: ") + 11;
         text.replace(at, text.find('\n', at) - at, "0.0.1");
       },
       "recorded by version 0.0.1"},
  };
  for (const Case& c : cases) {
    const Player player(std::string("import-refused-") + c.name);
    const auto brought = player.Import(Edited("mouse_run.dem", c.name, c.edit));
    EXPECT_EQ(brought.result.status, kGameBadFile) << c.name;
    EXPECT_EQ(Lines(brought.err), 1) << brought.err;
    EXPECT_NE(brought.err.find(c.said), std::string::npos) << brought.err;
    EXPECT_EQ(player.KeptCount(), 0u) << c.name;
    EXPECT_FALSE(fs::exists(player.progress)) << c.name;
  }
  // The demo as committed is a game of this version: brought in.
  const Player player("import-mouse");
  EXPECT_EQ(player.Import(kDemos + "mouse_run.dem").result.status, kGameDone);
  EXPECT_EQ(player.KeptCount(), 1u);
}

TEST(RecordRuns, RotationOfAHundredAndFiftyGamesLeavesThem) {
  const Player player("record-rotation");
  ASSERT_EQ(player.Import(kDemos + "full_clear.dem").result.status, kGameDone);
  const std::string record = ReadAll(player.runs / kBestClearRun);
  ASSERT_FALSE(record.empty());
  for (int game = 0; game < 150; ++game) {
    const std::time_t ended = 1'800'000'000 + game;
    ASSERT_EQ(KeepReplay(player.kept, KeptReplayName(ended, kOutcomeRetry, game),
                         "# " + EndedHeaderLine(ended) + "\n0 close\n"),
              "");
  }
  EXPECT_EQ(player.KeptCount(), kMaxKeptReplays);
  EXPECT_EQ(ReadAll(player.runs / kBestClearRun), record);
}

TEST(RecordRuns, TheReplaysScreenListsThemFirstMarkedBest) {
  const Player player("record-shelf");
  ASSERT_EQ(player.Import(kDemos + "full_clear.dem").result.status, kGameDone);
  ReplayShelf shelf(player.kept);
  shelf.ListRecordRuns(player.runs);
  const std::vector<ReplayRow> rows = shelf.Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(rows[0].best);
  EXPECT_EQ(rows[0].frames, kFullClearFrames);
  EXPECT_FALSE(rows[1].best);
}

// The bests stand without their runs, and the start says so once.
TEST(RecordRuns, AMissingOrDamagedRunLeavesTheBestsAndIsNamedOnce) {
  const Player player("record-lost");
  ASSERT_EQ(player.Import(kDemos + "full_clear.dem").result.status, kGameDone);
  const fs::path run = player.runs / kBestClearRun;
  const std::string whole = ReadAll(run);
  const struct Case {
    const char* what;
    std::string text;  // "" : no file at all
  } cases[] = {{"damaged", "1" + whole}, {"missing", ""}};
  for (const Case& c : cases) {
    fs::remove(run);
    if (!c.text.empty()) WriteAll(run, c.text);
    ::testing::internal::CaptureStderr();
    const PlayerProgress progress(player.progress);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Lines(err), 1) << err;
    EXPECT_NE(err.find(std::string(kBestClearRun) + " (" + c.what + ")"), std::string::npos) << err;
    EXPECT_EQ(progress.Now().bestClearFrames, kFullClearFrames) << c.what;
  }
}

// A best clear set before record runs were kept (no form times beside it)
// has no run to miss: nothing is said at each start.
TEST(RecordRuns, ABestFromBeforeRecordRunsWereKeptIsNoMissingRun) {
  const Player player("record-older");
  fs::create_directories(player.progress.parent_path());
  Progress older;
  older.gamesPlayed = older.gamesCleared = 1;
  older.bestClearFrames = 3034;
  ASSERT_EQ(SaveProgress(player.progress, older), "");
  ::testing::internal::CaptureStderr();
  const PlayerProgress progress(player.progress);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "");
  EXPECT_EQ(progress.Now().bestClearFrames, 3034);
}

}  // namespace
}  // namespace pravonel

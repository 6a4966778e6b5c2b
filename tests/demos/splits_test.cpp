// Splits: the autoplayer's clear raced against a slower record shows, at
// each form's defeat, the sum of the forms' differences so far; a faster
// clear becomes the record (and its run the record run), the same time
// again does not; and drawing the splits changes nothing of the game.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/progress/progress.h"
#include "app/progress/record_replays.h"
#include "platform/headless/headless.h"
#include "scenes/game_texts.h"
#include "scenes/title_record.h"
#include "support/files.h"
#include "traced_game.h"

namespace pravonel::runner {
namespace {

namespace fs = std::filesystem;

using testing::FreshDir;
using testing::ReadAll;

constexpr std::uint32_t kSeed = 1;
constexpr int kTraceEvery = 100;
// Frames run on after the clear: the results come up four seconds after it.
constexpr std::int64_t kAfterClear = 300;

struct Played {
  std::string trace;
  std::vector<Split> splits;     // each shown, in order
  std::set<std::string> drawn;   // the splits' texts drawn
  std::set<std::string> results;  // every text drawn after the clear
  Progress after;
};

// The autoplayer clears the game with the player's progress in `progress`
// (the record runs beside it, the kept replays in `kept`).
Played PlayClear(const fs::path& progress, const fs::path& kept, bool splits) {
  TracedGame game(kSeed, kTraceEvery);
  headless::SetRecording(true);  // to see the splits drawn
  game.options.progressFile = progress;
  game.options.keptReplays = kept;
  game.options.assist.splits = splits;
  Played played;
  std::int64_t run = 0, clearedAt = -1;
  game.options.hooks.beforeFrame = [&](std::int64_t frame) {
    if (clearedAt >= 0 && frame >= clearedAt + kAfterClear) return false;
    if (clearedAt < 0) game.player.Act(frame, game.port);  // then the player reads the results
    return true;
  };
  game.options.hooks.afterFrame = [&](std::int64_t frame) {
    game.tracer.Observe(frame);
    run = frame + 1;
    if (clearedAt < 0 && game.tracer.Cleared()) clearedAt = frame;
    if (const auto split = ShownSplit();
        split && (played.splits.empty() || played.splits.back().shownAt != split->shownAt))
      played.splits.push_back(*split);
    for (const headless::DrawCall& call : headless::Calls()) {
      if (call.type == headless::DrawCall::Type::Text && clearedAt >= 0) played.results.insert(call.text);
      if (call.type == headless::DrawCall::Type::Text && !played.splits.empty()) {
        char text[64];
        FormatSplit(played.splits.back(), text, sizeof text);
        if (call.text == text) played.drawn.insert(call.text);
      }
    }
  };
  EXPECT_EQ(GameMain(game.options), kGameDone);
  game.tracer.Finish(run);
  headless::Reset();
  played.trace = game.trace.str();
  played.after = LoadProgress(progress).progress;
  return played;
}

std::string Shown(const Split& split) {
  char text[64];
  FormatSplit(split, text, sizeof text);
  return text;
}

TEST(Splits, AreFormattedAsTheFormTheTimeAndTheSignedDifference) {
  const struct Case {
    Split split;
    const char* shown;
  } cases[] = {
      {{4, 5750, -70, 0}, "2b 1:32.00 -0:01.12"},
      {{0, 300, 25, 0}, "1a 0:04.80 +0:00.40"},
      {{8, 3034, 0, 0}, "3c 0:48.54 +0:00.00"},
      {{2, 1000, std::nullopt, 0}, "1c 0:16.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(Shown(c.split), c.shown);
}

class SplitsAgainstARecord : public ::testing::Test {
 protected:
  // The autoplayer's clear once, with no record: its forms' times.
  static void SetUpTestSuite() {
    const fs::path dir = FreshDir("splits-first");
    first_ = new Played(PlayClear(dir / "progress.txt", dir / "replays", true));
  }
  static void TearDownTestSuite() { delete first_; }
  static const Played& First() { return *first_; }

  // A progress whose record is slower than the autoplayer's clear by
  // 10 frames at the first form, 20 at the second, and so on.
  static fs::path SlowerRecord(const std::string& name) {
    const fs::path dir = FreshDir(name);
    Progress slower = First().after;
    std::int64_t total = 0;
    for (int form = 0; form < kFormCount; ++form) {
      slower.recordFormFrames[form] = *slower.recordFormFrames[form] + Behind(form);
      total += *slower.recordFormFrames[form];
    }
    slower.bestClearFrames = total;
    EXPECT_EQ(SaveProgress(dir / "progress.txt", slower), "");
    // With the record run beside it, as the game keeps it.
    const fs::path first = fs::path(::testing::TempDir()) / "splits-first" / "progress.txt";
    fs::copy(RecordRunsDir(first), RecordRunsDir(dir / "progress.txt"));
    return dir / "progress.txt";
  }
  static std::int64_t Behind(int form) { return 10 * (form + 1); }

 private:
  static Played* first_;
};
Played* SplitsAgainstARecord::first_ = nullptr;

TEST_F(SplitsAgainstARecord, EachDefeatShowsTheSumOfTheFormsDifferencesSoFar) {
  ASSERT_EQ(First().splits.size(), static_cast<std::size_t>(kFormCount));
  for (const Split& split : First().splits) {
    EXPECT_FALSE(split.versusRecord) << "no record yet";
    EXPECT_TRUE(split.newBest) << "every form's first time is its best";
  }
  ASSERT_TRUE(First().after.bestClearFrames);

  const fs::path progress = SlowerRecord("splits-slower");
  const Played raced = PlayClear(progress, progress.parent_path() / "replays", true);
  ASSERT_EQ(raced.splits.size(), static_cast<std::size_t>(kFormCount));
  std::int64_t elapsed = 0, ahead = 0;
  for (int form = 0; form < kFormCount; ++form) {
    const Split& split = raced.splits[static_cast<std::size_t>(form)];
    elapsed += *First().after.recordFormFrames[form];
    ahead += Behind(form);
    std::printf("split %s\n", Shown(split).c_str());
    EXPECT_EQ(split.form, form);
    EXPECT_EQ(split.frames, elapsed) << form;
    EXPECT_EQ(split.versusRecord, -ahead) << form;
    EXPECT_FALSE(split.newBest) << "the same time as the form's best is no new best";
    EXPECT_EQ(raced.drawn.count(Shown(split)), 1u) << Shown(split) << " was not drawn";
  }
  EXPECT_EQ(elapsed, *First().after.bestClearFrames);
  // The results: each form against the record's, and the sum of the bests.
  const texts::ResultsTexts& words = texts::Current().results;
  EXPECT_EQ(raced.results.count(words.sumOfBest), 1u);
  EXPECT_EQ(First().results.count(words.sumOfBest), 1u) << "every form has a best after one clear";
  for (int form = 0; form < kFormCount; ++form) {
    char difference[32];
    FormatPlayTime(Behind(form), difference, sizeof difference);
    EXPECT_EQ(raced.results.count(std::string("-") + difference), 1u) << FormShortName(form);
  }
  // Faster than the record: it is the record now, its run the record run.
  EXPECT_EQ(raced.after.bestClearFrames, First().after.bestClearFrames);
  EXPECT_EQ(raced.after.recordFormFrames, First().after.recordFormFrames);
  const fs::path run = RecordRunsDir(progress) / kBestClearRun;
  const std::string record = ReadAll(run);
  ASSERT_FALSE(record.empty());

  // The same time again is no better: the record and its run stay.
  const Played again = PlayClear(progress, progress.parent_path() / "replays", true);
  EXPECT_EQ(again.after.bestClearFrames, First().after.bestClearFrames);
  EXPECT_EQ(ReadAll(run), record);
  for (const Split& split : again.splits) EXPECT_EQ(split.versusRecord, 0);
}

TEST_F(SplitsAgainstARecord, DrawingThemChangesNothingOfTheGame) {
  const Played on = PlayClear(SlowerRecord("splits-on"), FreshDir("splits-on-kept"), true);
  const Played off = PlayClear(SlowerRecord("splits-off"), FreshDir("splits-off-kept"), false);
  EXPECT_EQ(on.drawn.size(), static_cast<std::size_t>(kFormCount));
  EXPECT_TRUE(off.drawn.empty());
  EXPECT_EQ(on.trace, off.trace);
  EXPECT_EQ(on.trace, First().trace);
}

}  // namespace
}  // namespace pravonel::runner

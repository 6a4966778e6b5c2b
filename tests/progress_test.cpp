// The player's progress: its file (versioned, closed by a checksum, records
// of a newer version kept), a damaged file set aside, the bests a result
// betters, and the title's record line.
#include "app/progress/progress.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "app/progress/game_results.h"
#include "app/progress/progress_keeper.h"
#include "platform/headless/headless.h"
#include "scenes/title_record.h"
#include "services/fnv1a.h"
#include "services/sealed_text.h"
#include "support/world.h"
#include "support/files.h"

namespace pravonel::testing {
namespace {

namespace fs = std::filesystem;

// Tests how progress is written and read as sealed text, what becomes of a file that cannot be
// used, and which bests a game's result may change. The first tests work on text and values alone;
// ProgressOnDisk adds a folder for each test, and ProgressGames a world in which a short game is
// played and counted. Text comes from FormatProgress or is sealed by hand, then goes through
// ParseProgress or LoadProgress to be compared with what was put in. The sample progress here and
// the sample clear below supply many of the numbers expected later.
Progress Some() {
  Progress progress;
  progress.gamesPlayed = 7;
  progress.gamesCleared = 2;
  progress.bestClearFrames = 3034;
  progress.fewestHits = 1;
  progress.bestFormFrames[0] = 258;
  progress.bestFormFrames[8] = 263;
  progress.furthestForm = 8;
  return progress;
}

// A clear in 3,000 frames with two hits, its first form defeated in 300.
GameResult AClear() {
  GameResult clear;
  clear.cleared = true;
  clear.frames = 3000;
  clear.hits = 2;
  clear.furthestForm = 8;
  clear.formFrames[0] = 300;
  return clear;
}


TEST(ProgressFile, WhatIsWrittenReadsBackAndAnyEditFailsTheChecksum) {
  for (const Progress& progress : {Progress{}, Some()}) {
    const std::string text = FormatProgress(progress);
    EXPECT_EQ(ParseProgress(text), progress) << text;
  }
  const std::string text = FormatProgress(Some());
  struct Case {
    const char* what;
    std::string text;
    const char* why;
  } cases[] = {
      {"a digit changed", [&] {
         std::string t = text;
         // 2034 is still a valid number, so nothing but the checksum can give the edit away.
         t[t.find("3034")] = '2';
         return t;
       }(), "checksum"},
      {"a flipped bit in the checksum", [&] {
         std::string t = text;
         // Counting back from the closing newline, this is the last digit but one of the checksum,
         // so the records are sound and only the sum is not.
         t[t.size() - 3] ^= 1;
         return t;
       }(), "checksum"},
      {"no checksum", text.substr(0, text.rfind("checksum = ")), "no checksum"},
      {"empty", "", "no checksum"},
      {"not text", std::string("\x89PNG\r\n\x1a\n", 8), "no checksum"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(ParseProgress(c.text, &why), std::nullopt) << c.what;
    EXPECT_NE(why.find(c.why), std::string::npos) << c.what << ": " << why;
  }
}

TEST(ProgressFile, RecordsOfANewerVersionAreKeptWhenItIsWrittenAgain) {
  // As a newer version would write it: another version, a record this one
  // does not know, and a sound checksum over them.
  std::string body = FormatProgress(Some());
  // The old checksum is cut off first: the new one has to cover the changed body, and not a former
  // checksum line.
  body = body.substr(0, body.rfind("checksum = "));
  body.replace(body.find("version = 1"), 11, "version = 2");
  body += "longest_streak_2c = 400\n";
  Fnv1a hash;
  hash.Text(body);
  char sum[17];
  std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(hash.Value()));
  const auto read = ParseProgress(body + "checksum = " + sum + "\n");
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->bestClearFrames, 3034);
  ASSERT_EQ(read->unknown, std::vector<std::string>{"longest_streak_2c = 400"});
  Progress changed = *read;
  // A changed count, 7 to 8, makes this a real rewrite; the unknown record has to come through it
  // beside the new value.
  ++changed.gamesPlayed;
  const std::string again = FormatProgress(changed);
  EXPECT_NE(again.find("\nlongest_streak_2c = 400\n"), std::string::npos) << again;
  EXPECT_EQ(ParseProgress(again), changed);
}

class ProgressOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so tests do not meet each other's files. Removing the
    // folder first clears what a stopped run left behind.
    dir_ = fs::path(::testing::TempDir()) /
           ("progress-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    file_ = dir_ / "progress.txt";
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_, file_;
};

TEST_F(ProgressOnDisk, AFlippedByteIsSetAsideNamedOnceAndTheBestsStartEmpty) {
  ASSERT_EQ(SaveProgress(file_, Some()), "");
  std::string text = ReadAll(file_);
  // The e of games becomes E, which spoils the record's name, yet the message has to blame the
  // checksum.
  text[text.find("games_played") + 3] ^= 0x20;
  // The unnamed stream is closed at the end of this statement, so the whole text is written before
  // it is loaded.
  std::ofstream(file_, std::ios::binary) << text;
  ::testing::internal::CaptureStderr();
  const LoadedProgress loaded = LoadProgress(file_);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(loaded.progress, Progress{});
  EXPECT_TRUE(loaded.keep) << "the place is free again";
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("checksum"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(file_));
  int aside = 0;
  for (const auto& entry : fs::directory_iterator(dir_)) {
    ++aside;
    EXPECT_NE(err.find(entry.path().filename().string()), std::string::npos) << err;
    EXPECT_EQ(ReadAll(entry.path()), text) << "kept exactly as it was";
  }
  EXPECT_EQ(aside, 1);
  EXPECT_EQ(LoadProgress(file_).progress, Progress{}) << "a missing file is empty progress";
}

TEST_F(ProgressOnDisk, SomethingElseInItsPlaceIsLeftAlone) {
  // A directory in the file's place must be neither moved nor replaced. SaveProgress then returns
  // a reason, where an empty string would mean success.
  fs::create_directories(file_);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(LoadProgress(file_).progress, Progress{});
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("left as it is"), std::string::npos);
  EXPECT_TRUE(fs::is_directory(file_));
  EXPECT_NE(SaveProgress(file_, Some()), "") << "never written over";
}

TEST(ProgressBests, AFasterClearReplacesTheBestAndASlowerOneDoesNot) {
  const GameResult clear = AClear();
  Progress progress;
  NewBests news = Record(progress, clear);
  EXPECT_TRUE(news.clearTime && news.fewestHits && news.forms[0]);
  EXPECT_FALSE(news.forms[1]) << "a form not defeated sets nothing";

  GameResult slower = clear;
  // Slower by 100 frames but better in hits, 1 against 2, and in the first form, 250 against 300:
  // each best is judged by itself.
  slower.frames = 3100;
  slower.hits = 1;
  slower.formFrames[0] = 250;
  news = Record(progress, slower);
  EXPECT_FALSE(news.clearTime);
  EXPECT_TRUE(news.fewestHits);
  EXPECT_TRUE(news.forms[0]);
  EXPECT_EQ(progress.bestClearFrames, 3000);
  EXPECT_EQ(progress.fewestHits, 1);
  EXPECT_EQ(progress.bestFormFrames[0], 250);

  // Not cleared, so its 400 frames are no clear time although they are fewer than 3000, and its
  // furthestForm of 1 must not lower the 8 already reached.
  GameResult left;  // RETRY GAME in the second form
  left.frames = 400;
  left.furthestForm = 1;
  left.formFrames[0] = 200;
  news = Record(progress, left);
  EXPECT_FALSE(news.clearTime || news.fewestHits);
  EXPECT_TRUE(news.forms[0]) << "a form's best counts in any game";
  EXPECT_EQ(progress.gamesPlayed, 3);
  EXPECT_EQ(progress.gamesCleared, 2);
  EXPECT_EQ(progress.furthestForm, 8);

  GameResult practice;  // 2b alone, defeated faster than ever
  // Its 100 frames and no hits would beat both clear bests if it were taken for a full game;
  // practiceForm keeps it apart.
  practice.practiceForm = 4;
  practice.cleared = true;
  practice.frames = 100;
  practice.hits = 0;
  practice.formFrames[4] = 100;
  const Progress before = progress;
  news = Record(progress, practice);
  EXPECT_TRUE(news.forms[4]);
  EXPECT_FALSE(news.clearTime || news.fewestHits);
  EXPECT_TRUE(news.practice[4]) << "the best practice of its form: its run is the record run";
  // Comparing the whole progress with the copy also shows that the counts of games played and
  // cleared stand still.
  Progress expected = before;
  expected.bestFormFrames[4] = 100;
  expected.bestPracticeFrames[4] = 100;
  EXPECT_EQ(progress, expected) << "a practice counts only towards its form's bests";
}

TEST_F(ProgressOnDisk, TheTitleShowsTheBestsOnceThereIsAClear) {
  Progress cleared = Some();
  ASSERT_EQ(SaveProgress(file_, cleared), "");
  BuildWorld();
  ProgressKeeper keeper(file_, true);
  FrameLoop loop;
  loop.Step(false);
  bool shown = false;
  for (const auto& call : headless::Calls())
    shown |= call.type == headless::DrawCall::Type::Text && call.text.find("0:48.54") != std::string::npos;
  EXPECT_TRUE(shown) << "3034 frames of 16 ms";
  ShowTitleRecord(std::nullopt);
  TearDownWorld();
}

TEST_F(ProgressOnDisk, AssistedBestsAreShownOnALineOfTheirOwn) {
  Progress progress = Some();
  // 2000 frames of 16 ms are 32,000 ms, the 0:32.00 looked for below.
  progress.assistedClearFrames = 2000;
  progress.assistedFewestHits = 0;
  ASSERT_EQ(SaveProgress(file_, progress), "");
  BuildWorld();
  ProgressKeeper keeper(file_, true);
  FrameLoop loop;
  loop.Step(false);
  // The assisted line's y is stored negated, which makes the check below hold for either drawing
  // order. With the normal line at 100 and the assisted one at 120, normal first compares 120 >
  // 100, and assisted first -100 > -120.
  std::vector<int> lines;  // where each record line is drawn
  for (const auto& call : headless::Calls())
    if (call.type == headless::DrawCall::Type::Text &&
        (call.text.find("0:48.54") != std::string::npos || call.text.find("0:32.00") != std::string::npos))
      lines.push_back(call.text.find("0:32.00") != std::string::npos ? -call.y : call.y);
  ASSERT_EQ(lines.size(), 2u) << "the normal bests and, apart, the assisted ones";
  EXPECT_GT(-lines[1], lines[0]) << "the assisted line below the other";
  ShowTitleRecord(std::nullopt);
  ShowAssistedRecord(std::nullopt);
  TearDownWorld();
}

}  // namespace
}  // namespace pravonel::testing

namespace pravonel::testing {
namespace {

// One game, from START GAME to the end of the run, counted by a keeper of
// the progress file as the program counts it.
class ProgressGames : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    dir_ = fs::path(::testing::TempDir()) /
           ("games-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    file_ = dir_ / "progress.txt";
  }
  void TearDown() override {
    fs::remove_all(dir_);
    World::TearDown();
  }
  // The lines the game said on stderr.
  std::string PlayOneGame() {
    ::testing::internal::CaptureStderr();
    {
      // The inner block ends the keeper before the capture does, so anything it says while being
      // destroyed is caught as well.
      ProgressKeeper keeper(file_, true);
      StartGame();
      RunFrames(5);
      keeper.AfterFrame();
      keeper.Finish();
    }
    return ::testing::internal::GetCapturedStderr();
  }
  fs::path dir_, file_;
};

// Sealed progress text of these records, as the game would write it.
std::string ProgressText(const std::string& records) {
  // Sealing closes the text with a sound checksum, so a test of the records is not stopped there.
  // The records must end in a newline to stay apart from the checksum line.
  return SealText("# progress\nversion = 1\n" + records, "checksum = ");
}

TEST_F(ProgressGames, WhatTheGameWritesItReadsBack) {
  struct Case {
    const char* what;
    std::string records;
  } cases[] = {
      {"counts at their largest", "games_played = 1073741824\ngames_cleared = 1073741824\n"},
      {"a newer version's records, as many as are kept", [] {
         // A line is 34 bytes: 481 of them make 16,354, and one more would pass the 16,384 allowed
         // here, so the loop stops there.
         std::string lines;
         while (lines.size() + 34 <= 16 * 1024) lines += "best_practice_frames_9z = 1234567\n";
         return lines;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(file_, std::ios::binary) << ProgressText(c.records);
    const Progress before = LoadProgress(file_).progress;
    const std::string err = PlayOneGame();
    EXPECT_EQ(err, "");
    std::string why;
    const auto after = ParseProgress(ReadAll(file_), &why);
    ASSERT_TRUE(after.has_value()) << why;
    // At the largest count one more game adds nothing: 1073741825 would be out of range, and the
    // game could not read its own file.
    EXPECT_EQ(after->gamesPlayed, std::min(before.gamesPlayed + 1, kMaxProgressCount));
    EXPECT_EQ(after->unknown, before.unknown);
    EXPECT_TRUE(LoadProgress(file_).keep) << "read back as the game's own";
    BuildWorld();
  }
}

TEST_F(ProgressGames, AFileTheGameMayNotReplaceIsNamedOnceAndLeftAsItIs) {
  const std::string sound = ProgressText("games_played = 3\n");
  std::string damaged = sound;
  // The first 3 in the text is the count itself; 4 is as good a number, so only the checksum
  // tells.
  damaged[damaged.find("3")] = '4';
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    const char* said;
  } cases[] = {
      {"a link to a missing file",
       [](const fs::path& file) { fs::create_symlink(file.parent_path() / "gone.txt", file); },
       "a link to a missing file"},
      {"a read-only file",
       [&](const fs::path& file) {
         std::ofstream(file, std::ios::binary) << sound;
         fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       },
       "read-only"},
      {"a read-only damaged file",
       [&](const fs::path& file) {
         std::ofstream(file, std::ios::binary) << damaged;
         fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       },
       "read-only"},
      {"a FIFO", [](const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0644), 0); }, "a FIFO"},
      {"a damaged file whose every set-aside name is taken",
       [&](const fs::path& file) {
         std::ofstream(file, std::ios::binary) << damaged;
         // The names of this second and the next two, all taken.
         for (int second = 0; second < 3; ++second) {
           // A set-aside name holds the second it is made in. Taking the names of three seconds,
           // 100 for each (the stem, then -1 to -99), leaves none free even if the clock moves on
           // by up to two seconds during the case.
           const std::time_t when = std::time(nullptr) + second;
           std::tm utc{};
           gmtime_r(&when, &utc);
           char stamp[32];
           std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
           const std::string stem = file.filename().string() + ".bad-" + stamp;
           for (int n = 0; n < 100; ++n)
             std::ofstream(file.parent_path() / (n == 0 ? stem : stem + "-" + std::to_string(n)));
         }
       },
       "cannot be set aside"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    c.make(file_);
    // symlink_status does not follow a link, so the link itself is what is compared afterwards; a
    // regular file put in its place would change the type.
    const fs::file_status before = fs::symlink_status(file_);
    // Read only when it is a regular file: opening a FIFO to read would wait for a writer that
    // never comes.
    const std::string text = fs::is_regular_file(before) ? ReadAll(file_) : "";
    const std::string err = PlayOneGame();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find(c.said), std::string::npos) << err;
    EXPECT_NE(err.find("left as it is"), std::string::npos) << err;
    EXPECT_EQ(fs::symlink_status(file_).type(), before.type()) << "never replaced";
    if (fs::is_regular_file(before)) {
      EXPECT_EQ(ReadAll(file_), text) << "never written over";
    }
    BuildWorld();
  }
}

TEST(ProgressFile, AValueOutOfRangeIsNotCalledNoNumber) {
  // The first value is below zero and the second is 2 to the power 63, one past the largest signed
  // 64-bit integer; both are numbers, so the message must speak of the range. The last holds
  // control characters, which the message has to show as escapes instead of sending them to the
  // terminal.
  struct Case {
    std::string records;
    const char* why;
  } cases[] = {
      {"games_played = -1\n", "its games_played '-1' is out of range (0 to 1073741824)"},
      {"games_played = 9223372036854775808\n", "is out of range"},
      {"games_played = many\n", "its games_played 'many' is not a whole number"},
      {"fewest_hits = \x1b]0;owned\x07\n", "'\\x1B]0;owned\\x07' is not a whole number"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(ParseProgress(ProgressText(c.records), &why), std::nullopt) << c.records;
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }
  std::string why;
  const std::string noVersion = SealText("games_played = 1\n", "checksum = ");
  EXPECT_EQ(ParseProgress(noVersion, &why), std::nullopt);
  EXPECT_EQ(why, "it has no version");
  EXPECT_EQ(ParseProgress(SealText("version = 0\n", "checksum = "), &why), std::nullopt);
  EXPECT_EQ(why, "its version '0' is out of range (1 to 1073741824)");
}


TEST(ProgressBests, AnAssistedGamesTimesGoToBestsOfTheirOwn) {
  const GameResult clear = AClear();
  Progress progress;
  Record(progress, clear);
  GameResult assisted = clear;  // faster and cleaner, but slowed
  assisted.frames = 2000;
  assisted.hits = 0;
  assisted.formFrames[0] = 100;
  // This is what marks the game as assisted. Its times and hits all beat the normal bests, so one
  // that slipped in among them would show below.
  assisted.lowestSpeed = 70;
  const NewBests news = Record(progress, assisted);
  // The flags are raised though the normal bests stand: an assisted game is measured against the
  // assisted bests, which were still empty.
  EXPECT_TRUE(news.clearTime && news.fewestHits && news.forms[0]) << "new assisted bests";
  EXPECT_EQ(progress.bestClearFrames, 3000) << "the normal bests stand";
  EXPECT_EQ(progress.fewestHits, 2);
  EXPECT_EQ(progress.bestFormFrames[0], 300);
  EXPECT_EQ(progress.assistedClearFrames, 2000);
  EXPECT_EQ(progress.assistedFewestHits, 0);
  EXPECT_EQ(progress.assistedFormFrames[0], 100);
  EXPECT_EQ(progress.gamesCleared, 2) << "it counts as a game played and cleared";
  EXPECT_EQ(ParseProgress(FormatProgress(progress)), progress) << "kept in the file";
}

}  // namespace
}  // namespace pravonel::testing

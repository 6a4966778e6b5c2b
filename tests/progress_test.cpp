// The player's progress: its file (versioned, closed by a checksum, records
// of a newer version kept), a damaged file set aside, the bests a result
// betters, and the title's record line.
#include "app/progress/progress.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>
#include <string>

#include "app/progress/game_results.h"
#include "app/progress/progress_keeper.h"
#include "platform/headless/headless.h"
#include "scenes/title_record.h"
#include "services/fnv1a.h"
#include "support/world.h"

namespace pravonel::testing {
namespace {

namespace fs = std::filesystem;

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

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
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
         t[t.find("3034")] = '2';
         return t;
       }(), "checksum"},
      {"a flipped bit in the checksum", [&] {
         std::string t = text;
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
  body = body.substr(0, body.rfind("checksum = "));
  body.replace(body.find("version = 1"), 11, "version = 2");
  body += "best_practice_frames_2c = 400\n";
  Fnv1a hash;
  hash.Text(body);
  char sum[17];
  std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(hash.Value()));
  const auto read = ParseProgress(body + "checksum = " + sum + "\n");
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->bestClearFrames, 3034);
  ASSERT_EQ(read->unknown, std::vector<std::string>{"best_practice_frames_2c = 400"});
  Progress changed = *read;
  ++changed.gamesPlayed;
  const std::string again = FormatProgress(changed);
  EXPECT_NE(again.find("\nbest_practice_frames_2c = 400\n"), std::string::npos) << again;
  EXPECT_EQ(ParseProgress(again), changed);
}

class ProgressOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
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
  text[text.find("games_played") + 3] ^= 0x20;
  std::ofstream(file_, std::ios::binary) << text;
  ::testing::internal::CaptureStderr();
  const Progress loaded = LoadProgress(file_);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(loaded, Progress{});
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
  EXPECT_EQ(LoadProgress(file_), Progress{}) << "a missing file is empty progress";
}

TEST_F(ProgressOnDisk, SomethingElseInItsPlaceIsLeftAlone) {
  fs::create_directories(file_);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(LoadProgress(file_), Progress{});
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("left as it is"), std::string::npos);
  EXPECT_TRUE(fs::is_directory(file_));
  EXPECT_NE(SaveProgress(file_, Some()), "") << "never written over";
}

TEST(ProgressBests, AFasterClearReplacesTheBestAndASlowerOneDoesNot) {
  GameResult clear;
  clear.cleared = true;
  clear.frames = 3000;
  clear.hits = 2;
  clear.furthestForm = 8;
  clear.formFrames[0] = 300;
  Progress progress;
  NewBests news = Record(progress, clear);
  EXPECT_TRUE(news.clearTime && news.fewestHits && news.forms[0]);
  EXPECT_FALSE(news.forms[1]) << "a form not defeated sets nothing";

  GameResult slower = clear;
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
  practice.practiceForm = 4;
  practice.cleared = true;
  practice.frames = 100;
  practice.hits = 0;
  practice.formFrames[4] = 100;
  const Progress before = progress;
  news = Record(progress, practice);
  EXPECT_TRUE(news.forms[4]);
  EXPECT_FALSE(news.clearTime || news.fewestHits);
  Progress expected = before;
  expected.bestFormFrames[4] = 100;
  EXPECT_EQ(progress, expected) << "a practice counts only towards its form's best";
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

}  // namespace
}  // namespace pravonel::testing

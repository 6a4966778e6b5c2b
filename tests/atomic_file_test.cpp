#include "services/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/processes.h"
#include "support/world.h"

namespace pravonel::testing {
namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("pravonel-atomic-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    target_ = dir_ / "out.txt";
    std::ofstream(target_) << "old contents\n";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Only the target is left in the directory: no temporary file.
  void ExpectOnlyTarget() const {
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      ++files;
      EXPECT_EQ(entry.path().filename(), target_.filename()) << "left behind: " << entry.path();
    }
    EXPECT_EQ(files, 1);
  }

  fs::path dir_, target_;
};

TEST_F(AtomicFileTest, TargetChangesOnlyOnCommit) {
  AtomicFile file;
  ASSERT_TRUE(file.Open(target_)) << file.Error();
  ASSERT_TRUE(file.Write("new "));
  ASSERT_TRUE(file.Write("contents\n"));
  EXPECT_EQ(Contents(target_), "old contents\n");
  ASSERT_TRUE(file.Commit()) << file.Error();
  EXPECT_EQ(Contents(target_), "new contents\n");
  ExpectOnlyTarget();
}

TEST_F(AtomicFileTest, AnAbandonedWriteLeavesTheTargetAndNoTemporaryFile) {
  {
    AtomicFile file;
    ASSERT_TRUE(file.Open(target_));
    ASSERT_TRUE(file.Write("half a li"));
  }
  EXPECT_EQ(Contents(target_), "old contents\n");
  ExpectOnlyTarget();
}

TEST_F(AtomicFileTest, ASymbolicLinkStaysAndItsFileIsReplaced) {
  const fs::path link = dir_ / "link.txt";
  fs::create_symlink(target_.filename(), link);
  EXPECT_EQ(WriteFileAtomically(link, "through the link\n"), "");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Contents(target_), "through the link\n");
}

TEST_F(AtomicFileTest, AFullDeviceFailsWithOneLineNamingIt) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const std::string error = WriteFileAtomically("/dev/full", std::string(1 << 16, 'x'));
  EXPECT_EQ(error.rfind("/dev/full: ", 0), 0u) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
  EXPECT_TRUE(fs::is_character_file("/dev/full")) << "the device itself must stay";
}

TEST_F(AtomicFileTest, AMissingFolderFailsAtOpenNamingTheTarget) {
  const fs::path target = dir_ / "no-such-folder" / "out.txt";
  AtomicFile file;
  EXPECT_FALSE(file.Open(target));
  EXPECT_EQ(file.Error().rfind(target.string() + ": ", 0), 0u) << file.Error();
  EXPECT_FALSE(file.Write("x"));
  EXPECT_FALSE(file.Commit());
}

// A name as long as a folder allows still has room for its temporary file.
TEST_F(AtomicFileTest, TheLongestLegalNameIsWritten) {
  const fs::path target = dir_ / (std::string(250, 'n') + ".dem");
  ASSERT_EQ(target.filename().string().size(), 254u);
  EXPECT_EQ(WriteFileAtomically(target, "long\n"), "");
  EXPECT_EQ(Contents(target), "long\n");
}

// Temporary files left by runs that crashed, of the shape the game once
// numbered: however many, a write still succeeds and they are not touched.
TEST_F(AtomicFileTest, LeftoversNeverStopAWrite) {
  for (int i = 0; i < 120; ++i)
    std::ofstream(dir_ / ("." + target_.filename().string() + ".tmp" + std::to_string(i))) << "x";
  EXPECT_EQ(WriteFileAtomically(target_, "new\n"), "");
  EXPECT_EQ(Contents(target_), "new\n");
  int files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_)) ++files;
  EXPECT_EQ(files, 121);
}

// Temporary files of the game's own shape beside the target are cleared
// away once their writer has gone and they have lain for a while; anything
// else is left.
TEST_F(AtomicFileTest, StaleTemporariesOfGoneWritersAreClearedAway) {
  constexpr long kGoneWriter = 2147483647;  // above every system's largest process id
  const std::string self = std::to_string(processes::OwnId());
  const auto old = fs::file_time_type::clock::now() - kStaleTemporaryAge - std::chrono::minutes(1);
  const struct Case {
    std::string name;
    bool old;
    bool cleared;
  } cases[] = {
      {".pravonel-" + std::to_string(kGoneWriter) + "-abc123.tmp", true, true},
      {".pravonel-" + std::to_string(kGoneWriter) + "-def456.tmp", false, false},  // just written
      {".pravonel-" + self + "-ghi789.tmp", true, false},                          // writer alive
      {".pravonel-x-abc123.tmp", true, false},                                     // not the shape
      {".pravonel-" + std::to_string(kGoneWriter) + "-ABC123.tmp", true, false},
      {"notes.tmp", true, false},
  };
  for (const Case& c : cases) {
    std::ofstream(dir_ / c.name) << "x";
    if (c.old) fs::last_write_time(dir_ / c.name, old);
  }
  EXPECT_EQ(WriteFileAtomically(target_, "new\n"), "");
  for (const Case& c : cases) EXPECT_EQ(fs::exists(dir_ / c.name), !c.cleared) << c.name;
}

// Files kept for the player are regular files only: anything else at the
// target is named and left as it is, and nothing is opened (a FIFO would block).
TEST_F(AtomicFileTest, OnlyRegularFilesWhenAskedAndTheRestLeftAlone) {
  const fs::path fifo = dir_ / "fifo", folder = dir_ / "folder", device = dir_ / "device";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  fs::create_directory(folder);
  fs::create_symlink("/dev/null", device);
  const struct {
    fs::path target;
    const char* kind;
  } cases[] = {{fifo, "a FIFO"}, {folder, "a folder"}, {device, "a device"}};
  for (const auto& c : cases) {
    const fs::file_type before = fs::symlink_status(c.target).type();
    AtomicFile file;
    EXPECT_FALSE(file.Open(c.target, AtomicFile::Kinds::kRegularOnly)) << c.kind;
    EXPECT_EQ(file.Error().rfind(c.target.string() + ": " + c.kind, 0), 0u) << file.Error();
    EXPECT_EQ(fs::symlink_status(c.target).type(), before) << c.kind;
  }
  AtomicFile regular;
  EXPECT_TRUE(regular.Open(target_, AtomicFile::Kinds::kRegularOnly)) << regular.Error();
}

// Put in place only under a free name: a file already there is never
// replaced, and the written file can go under the next name instead.
TEST_F(AtomicFileTest, CommitAsNewNeverReplacesAFile) {
  AtomicFile file;
  ASSERT_TRUE(file.Open(dir_ / "new.txt"));
  ASSERT_TRUE(file.Write("mine\n"));
  EXPECT_FALSE(file.CommitAsNew(target_));
  EXPECT_TRUE(file.Taken());
  EXPECT_EQ(Contents(target_), "old contents\n");
  ASSERT_TRUE(file.CommitAsNew(dir_ / "free.txt")) << file.Error();
  EXPECT_FALSE(file.Taken());
  EXPECT_EQ(Contents(dir_ / "free.txt"), "mine\n");
  int files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_)) ++files;
  EXPECT_EQ(files, 2) << "no temporary file is left";
}

}  // namespace
}  // namespace pravonel::testing

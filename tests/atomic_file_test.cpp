#include "services/atomic_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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

}  // namespace
}  // namespace pravonel::testing

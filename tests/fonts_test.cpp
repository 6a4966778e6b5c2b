#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/startup.h"
#include "platform/common/fonts.h"
#include "platform/kit.h"
#include "services/font_manager.h"
#include "support/world.h"

namespace pravonel::testing {
namespace {

namespace fs = std::filesystem;

// A start-up directory of its own with chosen files in data/font.
class FontChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("pravonel-fonts-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override {
    TearDownWorld();
    fs::remove_all(root_);
  }
  void PutGameFontAs(const std::string& name) { PutGameFontIn(root_, name); }
  static void PutGameFontIn(const fs::path& start, const std::string& name) {
    fs::create_directories(start / "data/font");
    fs::copy_file(ProjectRoot() / "data/font/mogag.ttc", start / "data/font" / name);
  }
  void PutGarbageAs(const std::string& name) {
    fs::create_directories(root_ / "data/font");
    std::ofstream(root_ / "data/font" / name) << "not a font at all";
  }
  void Start() { BuildWorld(root_); }
  static bool GameFaceRegistered() {
    const auto families = kitfonts::RegisteredFamilies();
    return std::find(families.begin(), families.end(), "MogaExGothic") != families.end();
  }
  // Face and thickness of all four handles, which always agree.
  static std::pair<std::string, int> HandleFace() {
    const int handles[] = {GetFont14(), GetFont18(), GetFont24(), GetFont32()};
    const int sizes[] = {14, 18, 24, 32};
    const auto first = kitfonts::Describe(handles[0]);
    for (int i = 0; i < 4; ++i) {
      const auto d = kitfonts::Describe(handles[i]);
      EXPECT_TRUE(d.valid);
      EXPECT_EQ(d.size, sizes[i]);
      EXPECT_EQ(d.type, 2);
      EXPECT_EQ(d.face, first.face);
      EXPECT_EQ(d.thickness, first.thickness);
    }
    return {first.face, first.thickness};
  }

  fs::path root_;
};

struct Case {
  const char* what;
  std::vector<std::string> fonts;     // copies of the game's font
  std::vector<std::string> garbage;   // files that are not fonts
  bool installed;
};

TEST_F(FontChoice, OnlyTheFirstCollectionInNameOrderNamedExactlyIsTaken) {
  const Case cases[] = {
      {"no font directory", {}, {}, false},
      {"another name", {"other.ttc"}, {}, false},
      {"the name in capitals", {"MOGAG.TTC"}, {}, false},
      {"an earlier name is looked at first", {"aaa.ttc", "mogag.ttc"}, {}, false},
      {"a later name is never looked at", {"mogag.ttc", "zzz.ttc"}, {}, true},
      {"other extensions do not count", {"mogag.ttc", "aaa.ttf"}, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(root_);
    fs::create_directories(root_);
    for (const auto& name : c.fonts) PutGameFontAs(name);
    Start();
    const auto [face, thickness] = HandleFace();
    if (c.installed) {
      EXPECT_EQ(face, "MogaExGothic");
      EXPECT_EQ(thickness, 5);
      EXPECT_TRUE(GameFaceRegistered());
      EXPECT_EQ(kitfonts::DefaultFace(), "MogaExGothic");
    } else {
      EXPECT_EQ(face, "");
      EXPECT_EQ(thickness, 8);
      EXPECT_FALSE(GameFaceRegistered());
    }
    // Either way the text is measured (and drawn) with some face.
    EXPECT_GT(KitTextWidth("START GAME", 10, GetFont24()), 0);
    ShutDown();
    EXPECT_TRUE(headless::Messages().empty());
    EXPECT_FALSE(GameFaceRegistered());
  }
}

// Each kind of broken font file: one message naming the file and what is
// wrong with it, the default face draws, and nothing is "removed" at exit.
TEST_F(FontChoice, ABrokenFontIsNamedOnceAndTheDefaultFaceDraws) {
  std::ifstream real(ProjectRoot() / "data/font/mogag.ttc", std::ios::binary);
  const std::string font(std::istreambuf_iterator<char>(real), {});
  struct Broken {
    const char* what;
    std::string contents;
    fs::file_type kind;  // what stands in the file's place
    const char* reason;
  };
  const Broken cases[] = {
      {"garbage", "not a font at all", fs::file_type::regular, "not a font the game can read"},
      {"empty", "", fs::file_type::regular, "an empty file, not a font"},
      {"truncated", font.substr(0, 1000), fs::file_type::regular, "not a font the game can read"},
      {"a folder", "", fs::file_type::directory, "it is a folder"},
      // Opened, it would hold the start until a writer came.
      {"a FIFO", "", fs::file_type::fifo, "it is a FIFO"},
  };
  for (const Broken& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(root_);
    fs::create_directories(root_ / "data/font");
    const fs::path file = root_ / "data/font/mogag.ttc";
    if (c.kind == fs::file_type::directory) fs::create_directory(file);
    else if (c.kind == fs::file_type::fifo) ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
    else std::ofstream(file, std::ios::binary) << c.contents;
    Start();
    ASSERT_EQ(headless::Messages().size(), 1u);
    EXPECT_EQ(headless::Messages()[0],
              file.string() + ": " + c.reason + "; the game goes on with its default font");
    // The handles still name the game's face; the kit draws it with its default.
    EXPECT_EQ(HandleFace(), std::make_pair(std::string("MogaExGothic"), 5));
    EXPECT_GT(KitTextWidth("START GAME", 10, GetFont24()), 0);
    ShutDown();
    EXPECT_EQ(headless::Messages().size(), 1u) << "a font never installed is not removed";
  }
}

TEST_F(FontChoice, StartupDirectoryOfAnyLength) {
  // Far beyond the 256 characters an old fixed buffer would have held.
  fs::path deep = root_;
  for (int i = 0; i < 12; ++i) deep /= std::string(30, static_cast<char>('a' + i));
  ASSERT_GT(deep.string().size(), 256u);
  PutGameFontIn(deep, "mogag.ttc");
  BuildWorld(deep);
  EXPECT_TRUE(GameFaceRegistered());
  ShutDown();
  EXPECT_TRUE(headless::Messages().empty());
}

}  // namespace
}  // namespace pravonel::testing

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/scene_manager.h"
#include "app/singletons.h"
#include "app/startup.h"
#include "platform/common/fonts.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "scenes/game_texts.h"
#include "services/image_table.h"
#include "services/resource_dir.h"
#include "support/world.h"

namespace pravonel::testing {
namespace {

namespace fs = std::filesystem;

// Every text the game can draw in every language, the hit counter with
// every digit.
std::string EveryGameText() {
  std::string all = std::string(texts::kCaption) + texts::kStartGame + texts::kRetryGame +
                    texts::kExitGame + "0123456789";
  for (texts::Language language : texts::kLanguages) {
    const texts::LanguageTexts& t = texts::TextsFor(language);
    all += t.hitCounterFormat;
    for (const char* line : t.instructions) all += line;
    for (const auto& line : t.clearMessage) all += line.text;
  }
  for (char c = 0x20; c < 0x7F; ++c) all += c;
  return all;
}

TEST(GameFont, OneCollectionWithTheGameFaceCoveringEveryText) {
  const fs::path fontDir = ProjectRoot() / "data/font";
  int collections = 0;
  for (const auto& entry : fs::directory_iterator(fontDir))
    if (entry.path().extension() == ".ttc" || entry.path().extension() == ".TTC") ++collections;
  EXPECT_EQ(collections, 1) << "the game takes the first collection in name order";
  const std::string font = (fontDir / "mogag.ttc").string();
  EXPECT_LT(fs::file_size(font), 1u << 20);
  ASSERT_TRUE(kitfonts::Start());
  const auto families = kitfonts::FaceFamilies(font);
  ASSERT_FALSE(families.empty());
  EXPECT_EQ(families[0], "MogaExGothic");
  const std::u32string missing = kitfonts::MissingGlyphs(font, 0, EveryGameText());
  std::string shown;
  for (char32_t c : missing) shown += "U+" + std::to_string(static_cast<unsigned>(c)) + " ";
  EXPECT_TRUE(missing.empty()) << "no glyph for " << shown;
  EXPECT_TRUE(fs::exists(fontDir / "LICENSE-font.txt"));
  kitfonts::Stop();
}

class Pictures : public World {};

TEST_F(Pictures, EveryPictureLoadsAtTheSizeItIsDrawnAt) {
  ImageTable& table = ImageTable::Instance();
  struct Expect {
    int handle, width, height;
  } pictures[] = {
      {table.player02, 25, 25},    {table.enemy01, 400, 120},  {table.enemy01b, 400, 120},
      {table.enemy01c, 400, 120},  {table.enemy02a, 201, 201}, {table.enemy02b, 201, 201},
      {table.enemy02c, 201, 201},  {table.enemy03a, 201, 201}, {table.enemy03b, 201, 201},
      {table.enemy03c, 201, 201},  {table.mirror, 3, 49},      {table.bullet00_1, 7, 7},
      {table.bullet00_2, 9, 9},    {table.bullet00_3, 11, 11}, {table.bullet00_4, 13, 13},
      {table.bullet00_5, 15, 15},  {table.bullet01, 9, 9},     {table.bullet03, 29, 29},
      {table.bullet99, 9, 9},
  };
  for (const Expect& p : pictures) {
    ASSERT_GE(p.handle, 0);
    const auto info = headless::Image(p.handle);
    EXPECT_EQ(info.width, p.width) << info.path;
    EXPECT_EQ(info.height, p.height) << info.path;
  }
  // The shared dart picture sits under both of its centre points, (4, 4) and (5, 3).
  const auto dart = headless::Image(table.bullet02);
  EXPECT_GE(dart.width, 9);
  EXPECT_GE(dart.height, 7);
  EXPECT_EQ(headless::LoadedImages(), 20);
}

TEST(PicturesMissing, AMissingPictureIsInvisibleAndTheRestLoad) {
  const fs::path root = fs::temp_directory_path() / "pravonel-missing-picture";
  fs::remove_all(root);
  fs::create_directories(root / "data");
  fs::copy(ProjectRoot() / "data/graph", root / "data/graph");
  fs::remove(root / "data/graph/enemy01b.png");
  std::ofstream(root / "data/graph/Bullet01.png") << "not a picture";
  BuildWorld(root);
  ::testing::internal::CaptureStderr();
  ImageTable& table = ImageTable::Instance();
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(table.enemy01b, -1);
  EXPECT_EQ(table.bullet01, -1);
  EXPECT_GE(table.enemy01c, 0);
  EXPECT_EQ(headless::LoadedImages(), 18);
  EXPECT_NE(err.find("enemy01b.png is missing"), std::string::npos) << err;
  EXPECT_NE(err.find("Bullet01.png cannot be read"), std::string::npos) << err;
  // Drawing an invisible picture draws nothing.
  KitClearScreen();
  KitDrawRotated(10, 10, 0, 0, 1.0, 0.0, table.enemy01b, 1, 0);
  EXPECT_TRUE(headless::Calls().empty());
  TearDownWorld();
  fs::remove_all(root);
}

}  // namespace
}  // namespace pravonel::testing

namespace pravonel::testing {
namespace {

// An installed game: bin/ and share/pravonel/data/ under one prefix.
class InstalledData : public ::testing::Test {
 protected:
  void SetUp() override {
    // One directory per test: ctest runs tests side by side.
    base_ = fs::temp_directory_path() /
            (std::string("pravonel-installed-") +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(base_);
    fs::create_directories(base_ / "prefix/bin");
    fs::create_directories(base_ / "prefix/share/pravonel/data");
    fs::copy(ProjectRoot() / "data/graph", base_ / "prefix/share/pravonel/data/graph");
    fs::copy(ProjectRoot() / "data/font", base_ / "prefix/share/pravonel/data/font");
    fs::create_directories(base_ / "elsewhere");
  }
  void TearDown() override {
    TearDownWorld();
    fs::remove_all(base_);
  }
  void StartFrom(const fs::path& start) {
    DestroyAllSingletons();
    headless::Reset();
    headless::SetExecutableDir((base_ / "prefix/bin/").string());
    ASSERT_EQ(StartUp(start), 0);
    SceneManager::Instance();
  }
  fs::path base_;
};

TEST_F(InstalledData, ADirectoryWithoutDataUsesTheDataBesideTheExecutable) {
  StartFrom(base_ / "elsewhere");
  EXPECT_EQ(StartupDirectory(), base_ / "elsewhere") << "the start-up directory stays";
  EXPECT_EQ(DataRoot(), (base_ / "prefix/share/pravonel").lexically_normal());
  EXPECT_NE(kitfonts::DefaultFace(), "") << "the game's font was found";
  EXPECT_GE(ImageTable::Instance().enemy03c, 0);
  EXPECT_EQ(headless::LoadedImages(), 20);
}

TEST_F(InstalledData, ADirectoryWithItsOwnDataKeepsUsingIt) {
  fs::create_directories(base_ / "elsewhere/data/graph");
  StartFrom(base_ / "elsewhere");
  EXPECT_EQ(DataRoot(), base_ / "elsewhere");
  EXPECT_EQ(ImageTable::Instance().player02, -1) << "its own data/ has no pictures";
}

}  // namespace
}  // namespace pravonel::testing

/*
 * Checks that the game finds its font and pictures on disk, that each has the shape the game
 * needs, and that a missing or bad one is reported by name. Most tests lay out a folder tree,
 * build a world or run the game on it over the headless backend, then compare handles, the count
 * of loaded pictures and the captured stderr. The backend, the picture table, the descriptor
 * limit, the environment and the working directory belong to the whole process. A test that
 * changes one therefore puts it back before the next test runs.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cerrno>
#include <cstdlib>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/scene_manager.h"
#include "services/singletons.h"
#include "app/startup.h"
#include "platform/common/fonts.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "scenes/game_texts.h"
#include "services/font_manager.h"
#include "services/image_table.h"
#include "services/resource_dir.h"
#include "support/world.h"

namespace pravonel::testing {
namespace {

namespace fs = std::filesystem;

// Every text the game can draw in every language, the hit counter with
// every digit.
std::string EveryGameText() {
  // The first operand is wrapped in a std::string so that each + after it appends text. The
  // closing literal adds characters that reach the screen through formatting, such as the digits
  // of a counter, along with arrows and signs outside ASCII.
  std::string all = std::string(texts::kCaption) + texts::kStartGame + texts::kRetryGame +
                    texts::kExitGame + texts::kOptions + texts::kBack + texts::kJapaneseName +
                    texts::kEnglishName + texts::kResults + texts::kTitle + texts::kPractice + texts::kTryAgain +
                    texts::kReplays + "0123456789<>×-↑↓←→/:.";
  for (texts::Language language : texts::kLanguages) {
    const texts::LanguageTexts& t = texts::TextsFor(language);
    // Format strings go in whole, conversion marks included. That only asks the font for a few
    // more ASCII characters, and those are added below anyway.
    all += t.hitCounterFormat;
    all += t.titleRecordFormat;
    for (const char* line : t.instructions) all += line;
    for (const auto& line : t.clearMessage) all += line.text;
    const texts::OptionsTexts& o = t.options;
    for (const char* text : {o.sound, o.effectsVolume, o.musicVolume, o.mute, o.muteWhenUnfocused,
                             o.display, o.fullscreen, o.windowScale, o.language, o.controls,
                             o.firstKeys, o.secondKeys, o.pad, o.resetControls, o.on, o.off,
                             o.pressKey, o.pressButton, o.diagonals})
      all += text;
    for (const char* action : o.actions) all += action;
    const texts::ResultsTexts& r = t.results;
    for (const char* text : {r.time, r.hits, r.formsDefeated, r.formTimes, r.newBest, r.best,
                             r.tryAgainHint, t.practice.stageFormat, t.practice.locked})
      all += text;
    const texts::ReplaysTexts& p = t.replays;
    for (const char* text : {p.when, p.game, p.outcome, p.hits, p.time, p.fullGame,
                             p.practiceFormat, p.unknown, p.otherVersion, p.damaged, p.unreadable,
                             p.none, p.pageFormat})
      all += text;
    for (const char* outcome : p.outcomes) all += outcome;
  }
  // Adds the 95 printable ASCII characters, space to tilde. The bound has to stay below 0x7F:
  // where char is signed that is its largest value, so a loop running up to and including it would
  // not end.
  for (char c = 0x20; c < 0x7F; ++c) all += c;
  return all;
}

TEST(GameFont, OneCollectionWithTheGameFaceCoveringEveryText) {
  const fs::path fontDir = ProjectRoot() / "data/font";
  int collections = 0;
  // Both spellings of the extension are counted because path comparison is case-sensitive. A
  // second collection whose name sorts before mogag.ttc would become the game's font.
  for (const auto& entry : fs::directory_iterator(fontDir))
    if (entry.path().extension() == ".ttc" || entry.path().extension() == ".TTC") ++collections;
  EXPECT_EQ(collections, 1) << "the game takes the first collection in name order";
  const std::string font = (fontDir / "mogag.ttc").string();
  // 1u << 20 is 1,048,576 bytes, so the font file must stay under one mebibyte.
  EXPECT_LT(fs::file_size(font), 1u << 20);
  ASSERT_TRUE(kitfonts::Start());
  const auto families = kitfonts::FaceFamilies(font);
  // An ASSERT leaves the test at once, which keeps families[0] below from reading an empty list.
  ASSERT_FALSE(families.empty());
  EXPECT_EQ(families[0], "MogaExGothic");
  // Face 0 is the one whose family name was just checked, so name and coverage are tested on the
  // same face of the collection.
  const std::u32string missing = kitfonts::MissingGlyphs(font, 0, EveryGameText());
  std::string shown;
  // Lists the missing characters by number, since a character the font lacks may not be readable
  // in the test's output either.
  for (char32_t c : missing) shown += "U+" + std::to_string(static_cast<unsigned>(c)) + " ";
  EXPECT_TRUE(missing.empty()) << "no glyph for " << shown;
  EXPECT_TRUE(fs::exists(fontDir / "LICENSE-font.txt"));
  kitfonts::Stop();
}

class Pictures : public World {};

TEST_F(Pictures, EveryPictureLoadsAtTheSizeItIsDrawnAt) {
  // The handles are read from the table while the array below is being filled, so the pictures
  // must have been loaded by this call.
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
    // A picture that failed to load has the handle -1. Stopping here avoids asking the backend
    // about a picture that does not exist.
    ASSERT_GE(p.handle, 0);
    const auto info = headless::Picture(p.handle);
    EXPECT_EQ(info.width, p.width) << info.path;
    EXPECT_EQ(info.height, p.height) << info.path;
  }
  // The shared dart picture sits under both of its centre points, (4, 4) and (5, 3).
  const auto dart = headless::Picture(table.bullet02);
  // The bounds match the smaller coordinate on each axis: 2 x 4 + 1 = 9 across and 2 x 3 + 1 = 7
  // down. They are minimums, so a larger picture passes too.
  EXPECT_GE(dart.width, 9);
  EXPECT_GE(dart.height, 7);
  // The 19 pictures in the array and the dart make 20. A picture added to the table has to be
  // added here and to the other tests that count to 20.
  EXPECT_EQ(headless::LoadedPictures(), 20);
}

// While the title shows, the run makes the stage's pictures ready, one a
// frame: START GAME then only hands out their handles, and not one is
// loaded before it.
TEST(PicturesPrepared, TheTitleMakesThemReadyAndStartGameTakesThem) {
  // GameMain does its own start-up, so a world left by an earlier test has to go first.
  TearDownWorld();
  GameOptions options;
  options.startupDirectory = ProjectRoot();
  // At one picture a frame, 20 pictures need 20 frames; 30 leaves a margin. If the game gains
  // pictures, this must stay above their number.
  constexpr std::int64_t kStart = 30;  // more title frames than pictures
  int loadedOnTheTitle = -1, loaded = 0, prepared = 0;
  options.hooks.beforeFrame = [&](std::int64_t frame) {
    if (frame == kStart) {
      // Attempts are read before the click is sent, so the value covers the title's frames alone.
      // Counting attempts instead of successes also catches a load that failed.
      loadedOnTheTitle = headless::PictureLoadAttempts();
      headless::SetPointer(320, 360);  // START GAME
      headless::SetButton(KIT_MOUSE_LEFT, true);
    }
    // The press lasts from frame 30 to frame 31, which makes it one click.
    if (frame == kStart + 1) headless::SetButton(KIT_MOUSE_LEFT, false);
    // Sampled on every call while the game is still running, so the values left for the checks are
    // those of the last call.
    loaded = headless::LoadedPictures();
    prepared = headless::PreparedPictureLoads();
    // Frames 0 to 34 run. The call for frame 35 returns false and ends the game, which leaves a
    // few frames after the click for the stage to take its pictures.
    return frame < kStart + 5;
  };
  ASSERT_EQ(GameMain(options), 0);
  EXPECT_EQ(loadedOnTheTitle, 0) << "prepared, not loaded";
  EXPECT_EQ(loaded, 20);
  EXPECT_EQ(prepared, 20) << "every load found its picture ready";
  headless::Reset();
}

// A copy of a real picture whose header claims another size.
std::string PictureClaiming(std::uint32_t width, std::uint32_t height) {
  // The file must hold at least 24 bytes, because the loop below overwrites bytes 16 to 23 in
  // place.
  std::ifstream in(ProjectRoot() / "data/graph/Bullet03.png", std::ios::binary);
  std::string bytes(std::istreambuf_iterator<char>(in), {});
  // A PNG stores its width in bytes 16 to 19 and its height in bytes 20 to 23, highest byte first.
  // For 100000, which is 0x000186A0, the shifts 24, 16, 8 and 0 give 00, 01, 86 and A0. The
  // header's checksum is left as it was, so it no longer matches.
  for (int i = 0; i < 4; ++i) {
    bytes[16 + i] = static_cast<char>(width >> (24 - 8 * i));
    bytes[20 + i] = static_cast<char>(height >> (24 - 8 * i));
  }
  return bytes;
}

// Each bad picture file gets one line naming it and the real reason, and
// stays invisible; nothing is decoded from a header claiming a huge size.
TEST(PicturesMissing, EachBadPictureIsNamedOnceWithItsReason) {
  const fs::path root = fs::temp_directory_path() / "pravonel-bad-pictures";
  fs::remove_all(root);
  // fs::copy creates just the last folder of its target, so data/ has to exist before data/graph
  // is copied into it.
  fs::create_directories(root / "data");
  fs::copy(ProjectRoot() / "data/graph", root / "data/graph");
  // The contents matter for a regular file only; a folder or a FIFO is created without them.
  struct Case {
    const char* file;
    std::string contents;
    fs::file_type kind;  // what stands in its place
    const char* reason;
  };
  constexpr fs::file_type file = fs::file_type::regular;
  // Each entry is stopped at a different point. The two huge sizes fail the limit of 4096, while
  // 4096 x 1 lies just inside it and gets as far as decoding. The empty file and the bare
  // eight-byte signature are both too short to count as a PNG. The folder and the FIFO are turned
  // down for their kind.
  const Case cases[] = {
      {"enemy02a.png", PictureClaiming(100'000, 100'000), file,
       "100000 x 100000 pixels, larger than the game draws (4096 on a side)"},
      {"enemy02b.png", PictureClaiming(10'000, 10'000), file,
       "10000 x 10000 pixels, larger than the game draws (4096 on a side)"},
      {"enemy02c.png", PictureClaiming(4096, 1), file, "cannot be decoded as a picture"},
      {"enemy03a.png", "", fs::file_type::directory, "it is a folder"},
      {"enemy03b.png", "", file, "not a PNG picture"},
      {"enemy03c.png", "\x89PNG\r\n\x1a\n", file, "not a PNG picture"},
      // Opened, it would hold the stage until a writer came.
      {"Bullet01.png", "", fs::file_type::fifo, "it is a FIFO"},
  };
  for (const Case& c : cases) {
    const fs::path place = root / "data/graph" / c.file;
    // The copied picture has to go first, since neither a folder nor a FIFO can be created under a
    // name already in use.
    fs::remove(place);
    if (c.kind == fs::file_type::directory) fs::create_directory(place);
    else if (c.kind == fs::file_type::fifo) ASSERT_EQ(mkfifo(place.c_str(), 0644), 0);
    else std::ofstream(place, std::ios::binary) << c.contents;
  }
  // The world is built before stderr is captured, so that the text checked below comes from
  // loading the pictures.
  BuildWorld(root);
  ::testing::internal::CaptureStderr();
  ImageTable::Instance();
  const std::string err = ::testing::internal::GetCapturedStderr();
  // Seven bad files out of 20 leave 13 pictures loaded.
  EXPECT_EQ(headless::LoadedPictures(), 20 - static_cast<int>(std::size(cases)));
  for (const Case& c : cases) {
    const std::string line = "pravonel: " + (root / "data/graph" / c.file).string() + ": " +
                             c.reason + "; it stays invisible\n";
    const auto at = err.find(line);
    EXPECT_NE(at, std::string::npos) << "no line '" << line << "' in\n" << err;
    // The search starts behind the line just found, because that line contains the file name
    // itself.
    EXPECT_EQ(err.find(c.file, at + line.size()), std::string::npos) << c.file << " named twice";
  }
  TearDownWorld();
  fs::remove_all(root);
}

// With every file descriptor taken, the reason is that, not a bad picture.
TEST(PicturesMissing, NoFileDescriptorsLeftIsSaidAsSuch) {
  // Built while descriptors are still free, so that the shortage hits the pictures and not the
  // set-up.
  BuildWorld();
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  rlimit low = saved;
  // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
  // again without special rights, and at 64 the loop below fills up quickly.
  low.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  ::testing::internal::CaptureStderr();  // before: capturing takes a descriptor too
  std::vector<int> taken;
  // Opens /dev/null until open fails, and keeps each descriptor so that it can be closed again.
  for (int fd; (fd = open("/dev/null", O_RDONLY)) >= 0;) taken.push_back(fd);
  const int player = ImageTable::Instance().player02;
  // Descriptors and limit are restored before the captured text is read, which opens a file
  // itself, and before the checks, so a failed one cannot leave later tests short.
  for (int fd : taken) close(fd);
  setrlimit(RLIMIT_NOFILE, &saved);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(player, -1);
  EXPECT_NE(err.find("player02.png: Too many open files; it stays invisible"), std::string::npos)
      << err;
  // A picture that could not be opened must not be reported as one that could not be decoded.
  EXPECT_EQ(err.find("decoded"), std::string::npos) << err;
  TearDownWorld();
}

// Out of descriptors before the data is looked at, the game says so in one
// line and stops with status 1, instead of running without text.
TEST(PicturesMissing, NoDescriptorsAtStartUpStopTheGame) {
  TearDownWorld();
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  rlimit low = saved;
  low.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  // UBSan checks a virtual call's object through a pipe the first time it
  // meets its type; without descriptors that check fails. Meet it now.
  const std::error_code shortage(EMFILE, std::generic_category());
  EXPECT_TRUE(IsResourceShortage(shortage)) << shortage.message();
  ::testing::internal::CaptureStderr();
  std::vector<int> taken;
  for (int fd; (fd = open("/dev/null", O_RDONLY)) >= 0;) taken.push_back(fd);
  GameOptions options;
  options.startupDirectory = ProjectRoot();
  int frames = 0;
  // The hook counts its own calls. If the game did start, it would run one frame and stop, and the
  // count checked below would no longer be 0.
  options.hooks.beforeFrame = [&](std::int64_t) { return ++frames <= 1; };
  const int status = GameMain(options);
  for (int fd : taken) close(fd);
  setrlimit(RLIMIT_NOFILE, &saved);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 1);
  EXPECT_EQ(frames, 0) << "no frame runs";
  // The whole of stderr is compared, so a second message of any kind fails the test. The path
  // shows that the font folder is where start-up runs out.
  EXPECT_EQ(err, "pravonel: not enough system resources to start: " +
                     (ProjectRoot() / "data/font").string() + ": Too many open files\n");
}

TEST(PicturesMissing, AMissingPictureIsInvisibleAndTheRestLoad) {
  const fs::path root = fs::temp_directory_path() / "pravonel-missing-picture";
  fs::remove_all(root);
  fs::create_directories(root / "data");
  fs::copy(ProjectRoot() / "data/graph", root / "data/graph");
  fs::remove(root / "data/graph/enemy01b.png");
  // Plain text under a .png name: the contents decide whether a file is a picture, not its
  // extension.
  std::ofstream(root / "data/graph/Bullet01.png") << "not a picture";
  BuildWorld(root);
  ::testing::internal::CaptureStderr();
  ImageTable& table = ImageTable::Instance();
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(table.enemy01b, -1);
  EXPECT_EQ(table.bullet01, -1);
  // The picture next in the series still loads, so one failure does not end the loading.
  EXPECT_GE(table.enemy01c, 0);
  EXPECT_EQ(headless::LoadedPictures(), 18);
  EXPECT_NE(err.find("enemy01b.png: No such file or directory; it stays invisible"),
            std::string::npos)
      << err;
  EXPECT_NE(err.find("Bullet01.png: not a PNG picture; it stays invisible"), std::string::npos)
      << err;
  // Drawing an invisible picture draws nothing.
  KitClearScreen();
  // The handle is -1 here. The list of calls has to be empty afterwards, so clearing the screen
  // must not count as a drawing call either.
  KitDrawRotated(10, 10, 0, 0, 1.0, 0.0, table.enemy01b, 0);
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
    // Pictures and font are real copies, so a test can change its tree without touching the
    // project's data.
    fs::copy(ProjectRoot() / "data/graph", base_ / "prefix/share/pravonel/data/graph");
    fs::copy(ProjectRoot() / "data/font", base_ / "prefix/share/pravonel/data/font");
    fs::create_directories(base_ / "elsewhere");
  }
  void TearDown() override {
    // The world goes before the files it was built on are deleted.
    TearDownWorld();
    fs::remove_all(base_);
  }
  void StartFrom(const fs::path& start) {
    // The executable's folder is set in a callback handed to BuildWorld, because the data root is
    // worked out from it while the world is being built.
    BuildWorld(start, [this] { headless::SetExecutableDir((base_ / "prefix/bin/").string()); });
  }
  fs::path base_;
};

TEST_F(InstalledData, ADirectoryWithoutDataUsesTheDataBesideTheExecutable) {
  StartFrom(base_ / "elsewhere");
  EXPECT_EQ(StartupDirectory(), base_ / "elsewhere") << "the start-up directory stays";
  // Paths compare element by element, so bin/../share would differ from share even though both
  // name the same folder. The expected path is therefore normalised.
  EXPECT_EQ(DataRoot(), (base_ / "prefix/share/pravonel").lexically_normal());
  EXPECT_NE(kitfonts::DefaultFace(), "") << "the game's font was found";
  EXPECT_GE(ImageTable::Instance().enemy03c, 0);
  EXPECT_EQ(headless::LoadedPictures(), 20);
}

TEST_F(InstalledData, ADirectoryWithTheGamesDataKeepsUsingIt) {
  fs::create_directories(base_ / "elsewhere/data/graph");
  fs::copy_file(ProjectRoot() / "data/graph/enemy01.png", base_ / "elsewhere/data/graph/enemy01.png");
  StartFrom(base_ / "elsewhere");
  EXPECT_EQ(DataRoot(), base_ / "elsewhere");
  EXPECT_GE(ImageTable::Instance().enemy01, 0);
  // The root is chosen once for all files. One of the game's pictures in the start folder is
  // enough to select it, and the others are not fetched from the installed data.
  EXPECT_EQ(ImageTable::Instance().player02, -1) << "the rest is missing from its own data/";
}

TEST_F(InstalledData, AnUnrelatedDataFolderIsPassedOver) {
  fs::create_directories(base_ / "elsewhere/data/graph");
  // The file lies in the right folder with the right extension, yet its name is not one of the
  // game's, so the folder does not count as game data.
  std::ofstream(base_ / "elsewhere/data/graph/holiday.png") << "not ours";
  StartFrom(base_ / "elsewhere");
  EXPECT_EQ(DataRoot(), (base_ / "prefix/share/pravonel").lexically_normal());
  EXPECT_GE(ImageTable::Instance().player02, 0);
  EXPECT_EQ(headless::LoadedPictures(), 20);
}

// Which data root is chosen: the start folder with the game's data, with an
// unrelated data/, with none; the installed data present or not; the
// override unset, naming the game's data, or naming a folder without it.
TEST_F(InstalledData, TheDataRootIsChosenInOrder) {
  enum Start { kGame, kUnrelated, kNone };
  enum Override { kUnset, kOverrideGame, kOverrideBogus };
  const fs::path game = base_ / "game", unrelated = base_ / "unrelated", none = base_ / "none";
  const fs::path installed = base_ / "prefix/share/pravonel", chosen = base_ / "chosen";
  for (const fs::path& dir : {game, chosen}) {
    fs::create_directories(dir / "data/graph");
    // A single picture with a name the game knows marks a folder as holding its data.
    fs::copy_file(ProjectRoot() / "data/graph/mirror.png", dir / "data/graph/mirror.png");
  }
  fs::create_directories(unrelated / "data/graph");
  // The name matches up to the extension, which checks that the whole file name is compared.
  std::ofstream(unrelated / "data/graph/mirror.txt") << "a picture's name, not a picture";
  fs::create_directories(none);
  struct Case {
    Start start;
    bool installedPresent;
    Override override;
    fs::path expected;
  };
  // Read as override first, then start folder, then installed data. An unrelated start folder
  // gives way to the installed data, but with none installed the start folder is the result after
  // all. An override without game data is passed over as if it were unset.
  const Case cases[] = {
      {kGame, true, kUnset, game},           {kGame, false, kUnset, game},
      {kUnrelated, true, kUnset, installed}, {kUnrelated, false, kUnset, unrelated},
      {kNone, true, kUnset, installed},      {kNone, false, kUnset, none},
      {kGame, true, kOverrideGame, chosen},  {kNone, false, kOverrideGame, chosen},
      {kGame, true, kOverrideBogus, game},   {kUnrelated, true, kOverrideBogus, installed},
  };
  for (const Case& c : cases) {
    const fs::path start = c.start == kGame ? game : c.start == kUnrelated ? unrelated : none;
    const std::string override = c.override == kOverrideGame    ? chosen.string()
                                 : c.override == kOverrideBogus ? none.string()
                                                                : "";
    // An unset override is passed as a null pointer, not as an empty string. Absent installed data
    // is a path that is never created.
    const fs::path result = ChooseDataRoot(start, c.override == kUnset ? nullptr : override.c_str(),
                                           c.installedPresent ? installed : base_ / "no-such");
    EXPECT_EQ(result, c.expected) << "start " << start << ", override '" << override
                                  << "', installed " << c.installedPresent;
  }
}

TEST_F(InstalledData, TheEnvironmentVariableNamesTheData) {
  ASSERT_EQ(setenv(kDataVariable, (base_ / "prefix/share/pravonel").c_str(), 1), 0);
  // No installed data to fall back on.
  BuildWorld(base_ / "elsewhere", [] { headless::SetExecutableDir(""); });
  // Removed as soon as the world is built, so later tests do not see it. The root checked below
  // was therefore settled during the build.
  unsetenv(kDataVariable);
  EXPECT_EQ(DataRoot(), base_ / "prefix/share/pravonel");
  EXPECT_EQ(StartupDirectory(), base_ / "elsewhere");
}

}  // namespace
}  // namespace pravonel::testing

namespace pravonel::testing {
namespace {

// A start folder whose path is longer than the system lets a path be: the
// game still finds its data there, by paths relative to the working
// directory, which it never changes.
TEST(DeepStartFolder, DataIsFoundBelowAPathBeyondTheSystemLimit) {
  TearDownWorld();
  const fs::path top = fs::temp_directory_path() / "pravonel-deep-start";
  // The quotes keep a temporary folder with a space in its name in one piece, and -f accepts that
  // there may be nothing to delete.
  std::system(("rm -rf '" + top.string() + "'").c_str());
  fs::create_directories(top);
  const fs::path before = fs::current_path();
  fs::current_path(top);
  std::size_t length = top.string().size();
  const std::string level(200, 'd');
  // Each level adds 201 characters, its name and a slash. From a top of 24 characters, 20 levels
  // give 4044 and the 21st gives 4245, which ends the loop.
  while (length <= 4200) {  // beyond PATH_MAX (4096)
    fs::create_directory(level);
    // Creating and entering one level at a time by its short name means no call here is handed the
    // long path.
    fs::current_path(level);
    length += level.size() + 1;
  }
  fs::create_directory_symlink(ProjectRoot() / "data", "data");
  ::testing::internal::CaptureStderr();
  bool pictures = false, font = false;
  GameOptions options;  // no start folder: the working directory
  options.hooks.beforeFrame = [&](std::int64_t frame) {
    if (frame > 0) return false;
    // Looked up inside the first frame, while the game is running; the next call ends it.
    pictures = ImageTable::Instance().player02 >= 0;
    font = kitfonts::DefaultFace() == "MogaExGothic";
    return true;
  };
  const int status = GameMain(options);
  const std::string err = ::testing::internal::GetCapturedStderr();
  // The working directory must leave the deep tree before the tree is deleted, and later tests
  // count on the old one.
  fs::current_path(before);
  std::system(("rm -rf '" + top.string() + "'").c_str());
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(pictures) << err;
  EXPECT_TRUE(font) << err;
  EXPECT_EQ(err, "");
}

}  // namespace
}  // namespace pravonel::testing

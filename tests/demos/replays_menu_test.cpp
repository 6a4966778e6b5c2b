// The REPLAYS screen: what a kept replay's header and seal say of it, and
// the whole way in a run: a game kept, listed, watched from the list in a
// world built anew (to its last checkpoint), stopped by Escape, and a game
// played after the return kept and replaying on its own.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/replay/demo.h"
#include "app/replay/kept_replays.h"
#include "app/replay/replay_check.h"
#include "app/replay/replay_link.h"
#include "app/replay/replay_seal.h"
#include "app/replay/replay_shelf.h"
#include "app/scene_manager.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "scenes/game_texts.h"
#include "scenes/menus/replays_page.h"
#include "scenes/scene.h"
#include "services/session.h"
#include "tools/headless/runner.h"
#include "support/files.h"

namespace pravonel {
namespace {

namespace fs = std::filesystem;

using testing::FreshDir;
using testing::ReadAll;
using testing::WriteAll;

std::vector<fs::path> Kept(const fs::path& dir) {
  std::vector<fs::path> files;
  for (const KeptReplayFile& file : KeptReplaysNewestFirst(dir)) files.push_back(file.path);
  return files;
}

TEST(ReplaySeal, AChangedByteBreaksItAndAMissingOneIsNoSeal) {
  const std::string text = "# version: 1\n# run: --seed 5 --frames 3\n2 key 30 down\n";
  const std::string sealed = SealReplay(text);
  EXPECT_EQ(CheckSeal(sealed), Seal::kSound);
  EXPECT_EQ(CheckSeal(text), Seal::kNone);
  for (std::size_t at : {std::size_t{0}, text.size() / 2, text.size() - 2}) {
    std::string changed = sealed;
    changed[at] = static_cast<char>(changed[at] ^ 1);
    EXPECT_EQ(CheckSeal(changed), Seal::kBroken) << "byte " << at;
  }
  // A checksum line not at the end is part of the text, not its seal.
  EXPECT_EQ(CheckSeal(sealed + "3 key 30 up\n"), Seal::kBroken);
}

TEST(ReplaySeal, TheHeaderGivesTheGameAndBadFiguresStayUnknown) {
  GameResult game;
  game.hits = 3;
  game.frames = 3034;
  game.practiceForm = 4;
  std::string header;
  for (const std::string& line : GameHeaderLines(0, kOutcomeClear, game)) header += "# " + line + "\n";
  const KeptGame read = ReadGameHeader(header);
  EXPECT_EQ(read.practiceForm, 4);
  EXPECT_EQ(read.outcome, "clear");
  EXPECT_EQ(read.hits, 3);
  EXPECT_EQ(read.frames, 3034);
  const KeptGame bad = ReadGameHeader("# hits: -2\n# time: 1e9\n# practice: 9z\n");
  EXPECT_EQ(bad.hits, -1);
  EXPECT_EQ(bad.frames, -1);
  EXPECT_EQ(bad.practiceForm, -1);
}

TEST(ReplayShelf, EachFileShowsHowFarItCanBeTrusted) {
  const fs::path dir = FreshDir("shelf-standing");
  GameResult game;
  game.hits = 2;
  game.frames = 600;
  std::string body = "# version: " PRAVONEL_VERSION "\n";
  for (const std::string& line : GameHeaderLines(0, kOutcomeRetry, game)) body += "# " + line + "\n";
  body += "# run: --seed 1 --frames 10\n";
  struct Case {
    const char* name;
    std::string text;
    ReplayStanding standing;
  };
  std::string otherVersion = body;
  otherVersion.replace(otherVersion.find(PRAVONEL_VERSION), std::string(PRAVONEL_VERSION).size(), "0.0.1");
  std::string damaged = SealReplay(body);
  damaged[damaged.find("hits: 2") + 6] = '1';
  const Case cases[] = {
      {"2026-12-10_10-00-00_retry_2hits.dem", SealReplay(body), ReplayStanding::kSound},
      {"2026-12-10_10-00-01_retry_2hits.dem", SealReplay(otherVersion), ReplayStanding::kOtherVersion},
      {"2026-12-10_10-00-02_retry_1hits.dem", damaged, ReplayStanding::kDamaged},
      {"2026-12-10_10-00-03_retry_2hits.dem", body, ReplayStanding::kSound},  // put there by hand
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RowOfReplay(dir / c.name, 0).standing, ReplayStanding::kUnreadable)
        << c.name << " before it was written";
    WriteAll(dir / c.name, c.text);
    const ReplayRow written = RowOfReplay(dir / c.name, 0);
    EXPECT_EQ(written.standing, ReplayStanding::kChecking) << c.name << ": its header alone";
    EXPECT_EQ(written.outcome, ReplayOutcome::kRetry) << c.name;
    EXPECT_EQ(written.frames, 600) << c.name;
  }
  // Too large to be a replay: listed, and unreadable at once.
  const fs::path huge = dir / "2026-12-10_10-00-04_closed_0hits.dem";
  WriteAll(huge, "");
  fs::resize_file(huge, std::uintmax_t{65} << 20);
  EXPECT_EQ(RowOfReplay(huge, 0).standing, ReplayStanding::kUnreadable);
  ReplayShelf shelf(dir);
  std::vector<ReplayRow> rows = shelf.Rows();
  ASSERT_EQ(rows.size(), 5u);
  for (int frame = 0; frame < 10; ++frame) shelf.CheckFurther(rows, 0);
  // Newest first: the huge one, then the cases from the last.
  EXPECT_EQ(rows[0].standing, ReplayStanding::kUnreadable);
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(rows[4 - i].standing, cases[i].standing) << cases[i].name;
  fs::remove_all(dir);
}

// The list opens from the headers alone whatever the folder holds; the
// checksums are read a bounded piece a frame, the rows on screen first.
TEST(ReplayShelf, ItOpensFromTheHeadersAndChecksTheRestAPieceAFrame) {
  const fs::path dir = FreshDir("shelf-pieces");
  GameResult game;
  game.hits = 1;
  game.frames = 3;
  std::string body = "# version: " PRAVONEL_VERSION "\n";
  for (const std::string& line : GameHeaderLines(0, kOutcomeExit, game)) body += "# " + line + "\n";
  body += "# run: --seed 1 --frames 3\n";
  // As long as an hour of play, and changed at its end since it was kept.
  std::string damaged = SealReplay(body + std::string(3 * ReplayShelf::kCheckBytesPerFrame, '\n'));
  damaged[damaged.size() - 100] = ' ';
  WriteAll(dir / "2026-12-10_10-00-00_exit_1hits.dem", damaged);
  WriteAll(dir / "2026-12-10_10-00-01_exit_1hits.dem", SealReplay(body));
  ReplayShelf shelf(dir);
  std::vector<ReplayRow> rows = shelf.Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].hits, 1) << "the long one's header read";
  EXPECT_EQ(rows[1].standing, ReplayStanding::kChecking);
  shelf.CheckFurther(rows, 1);  // the second page first
  EXPECT_EQ(rows[1].standing, ReplayStanding::kChecking) << "a frame reads only its share";
  EXPECT_EQ(rows[0].standing, ReplayStanding::kChecking) << "the row on screen comes first";
  for (int frame = 0; frame < 4; ++frame) shelf.CheckFurther(rows, 1);
  EXPECT_EQ(rows[1].standing, ReplayStanding::kDamaged);
  EXPECT_EQ(rows[0].standing, ReplayStanding::kSound);
  // A listed replay since replaced by a FIFO: chosen, it is refused in a line.
  const fs::path chosen = dir / "2026-12-10_10-00-01_exit_1hits.dem";
  fs::remove(chosen);
  ASSERT_EQ(mkfifo(chosen.c_str(), 0644), 0);
  shelf.Watch(0);
  std::string problem;
  EXPECT_FALSE(LoadReplayDemo(shelf.TakeChosen().value().string(), problem).has_value());
  EXPECT_EQ(problem, chosen.string() + ": cannot read the demo: it is a FIFO");
  fs::remove_all(dir);
}

// A run of the game driven a frame at a time: each step acts on the world
// before a frame and says whether it is done.
struct Step {
  const char* what;
  std::function<bool()> run;
};

class RunSteps {
 public:
  explicit RunSteps(std::vector<Step> steps) : steps_(std::move(steps)) {}
  // Runs the game until the steps are done, then closes the window.
  int Run(GameOptions game) {
    game.hooks.beforeFrame = [this](std::int64_t) {
      ++frames_;
      if (next_ < steps_.size() && steps_[next_].run()) ++next_;
      if (next_ == steps_.size()) headless::CloseWindow();
      return frames_ < kFrameLimit && !::testing::Test::HasFailure();
    };
    return GameMain(game);
  }
  bool Done() const { return next_ == steps_.size(); }
  const char* Stuck() const { return next_ < steps_.size() ? steps_[next_].what : ""; }

 private:
  static constexpr int kFrameLimit = 20000;
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  int frames_ = 0;
};

// A press and release of the left button at a place, over three frames.
std::function<bool()> ClickAt(int x, int y) {
  return [x, y, frame = 0]() mutable {
    if (frame == 0) headless::SetPointer(x, y);
    if (frame == 1) headless::SetButton(1, true);
    if (frame == 2) headless::SetButton(1, false);
    return ++frame > 2;
  };
}

std::function<bool()> Wait(int frames) {
  return [left = frames]() mutable { return --left <= 0; };
}

const ReplaysPage* ListOpen() {
  if (!SceneManager::Exists() || !SceneManager::Instance().scene) return nullptr;
  return dynamic_cast<const ReplaysPage*>(SceneManager::Instance().scene->Page());
}

bool OnStage() {
  return SceneManager::Exists() && SceneManager::Instance().sceneNumber == SCENE_STAGE;
}

constexpr int kStartX = 320, kStartY = 362;     // START GAME
constexpr int kReplaysX = 500, kReplaysY = 462;  // REPLAYS, right of OPTIONS
constexpr int kFirstRowX = 320, kFirstRowY = 122;

GameOptions Options(const fs::path& dir) {
  GameOptions game;
  game.startupDirectory = PRAVONEL_SOURCE_DIR;
  game.keptReplays = dir;
  return game;
}

TEST(ReplaysMenu, AKeptGameIsListedWatchedFromTheListAndLeadsBackToIt) {
  const fs::path dir = FreshDir("replays-menu");
  headless::Reset();
  headless::SetRecording(false);
  // The first run: a game with some moving about, left by closing the window.
  RunSteps played({
      {"settle", Wait(2)},
      {"START GAME", ClickAt(kStartX, kStartY)},
      {"left", [] { headless::SetKey(KIT_KEY_LEFT, true); return OnStage(); }},
      {"play", Wait(150)},
      {"and up", [] { headless::SetKey(KIT_KEY_LEFT, false); headless::SetKey(KIT_KEY_UP, true); return true; }},
      {"play on", Wait(100)},
  });
  ASSERT_EQ(played.Run(Options(dir)), kGameDone);
  ASSERT_TRUE(played.Done()) << played.Stuck();
  headless::Reset();
  headless::SetRecording(false);
  const std::vector<fs::path> first = Kept(dir);
  ASSERT_EQ(first.size(), 1u);
  const std::string keptText = ReadAll(first[0]);
  ASSERT_EQ(CheckSeal(keptText), Seal::kSound);
  std::int64_t keptFrames = 0;
  std::uint32_t seed = 0;
  ASSERT_EQ(ReadRunLine(demo::HeaderValue(keptText, "run"), seed, keptFrames), "");

  // The second run: REPLAYS, the game, watched to its end, back on the list.
  int stagesWatched = 0, watchedFrames = 0;
  std::size_t rowsListed = 0;
  std::string noticeAfter = "unread";
  RunSteps watched({
      {"settle", Wait(2)},
      {"REPLAYS", ClickAt(kReplaysX, kReplaysY)},
      {"the list", [&] {
         rowsListed = Replays() ? Replays()->Rows().size() : 0;
         return ListOpen() != nullptr;
       }},
      {"the first row", ClickAt(kFirstRowX, kFirstRowY)},
      {"watching", [&] {
         ++watchedFrames;
         if (OnStage()) stagesWatched = std::max(stagesWatched, SceneManager::Instance().stagesBuilt);
         return ListOpen() != nullptr;
       }},
      {"the notice", [&] {
         noticeAfter = Replays() ? Replays()->Notice() : "no model";
         return true;
       }},
  });
  ASSERT_EQ(watched.Run(Options(dir)), kGameDone);
  ASSERT_TRUE(watched.Done()) << watched.Stuck();
  headless::Reset();
  headless::SetRecording(false);
  EXPECT_EQ(rowsListed, 1u);
  EXPECT_EQ(stagesWatched, 1) << "the recorded game started in the watched world";
  // Every frame of the kept game ran, each checkpoint matched, then the list.
  EXPECT_EQ(watchedFrames, keptFrames + 1);
  EXPECT_EQ(noticeAfter, "");
  EXPECT_EQ(Kept(dir).size(), 1u) << "a replay watched is not a game played";
  fs::remove_all(dir);
}

TEST(ReplaysMenu, EscapeStopsAWatchedReplayAndAGameAfterItIsKeptOnItsOwn) {
  const fs::path dir = FreshDir("replays-menu-escape");
  headless::Reset();
  headless::SetRecording(false);
  RunSteps played({
      {"settle", Wait(2)},
      {"START GAME", ClickAt(kStartX, kStartY)},
      {"on stage", [] { return OnStage(); }},
      {"play", Wait(400)},
  });
  ASSERT_EQ(played.Run(Options(dir)), kGameDone);
  headless::Reset();
  headless::SetRecording(false);
  ASSERT_EQ(Kept(dir).size(), 1u);

  int watchedFrames = 0, framesToTheList = 0;
  RunSteps stopped({
      {"settle", Wait(2)},
      {"REPLAYS", ClickAt(kReplaysX, kReplaysY)},
      {"the list", [] { return ListOpen() != nullptr; }},
      {"the first row", ClickAt(kFirstRowX, kFirstRowY)},
      {"the replay plays", [&] { return ListOpen() == nullptr && ++watchedFrames >= 60; }},
      {"Escape let go", [] { headless::AskReplayStop(); return true; }},
      {"the list again", [&] { return ++framesToTheList, ListOpen() != nullptr; }},
      {"Escape", [] { headless::SetKey(KIT_KEY_ESCAPE, true); return true; }},
      {"let go", [] { headless::SetKey(KIT_KEY_ESCAPE, false); return true; }},
      {"the title", [] { return ListOpen() == nullptr && SceneManager::Instance().scene->Page() == nullptr; }},
      {"START GAME", ClickAt(kStartX, kStartY)},
      {"on stage", [] { return OnStage(); }},
      {"play", Wait(200)},
  });
  ASSERT_EQ(stopped.Run(Options(dir)), kGameDone);
  ASSERT_TRUE(stopped.Done()) << stopped.Stuck();
  EXPECT_LE(framesToTheList, 2) << "the list comes back at once, not at the replay's end";
  headless::Reset();
  const std::vector<fs::path> kept = Kept(dir);
  ASSERT_EQ(kept.size(), 2u);
  // The game after the return is kept from the world it was played in, and
  // replays to its checkpoints on its own.
  std::ostringstream out, err;
  EXPECT_EQ(runner::Main({"--demo", kept[0].string()}, out, err), runner::kExitDone) << err.str();
  EXPECT_NE(ReadAll(kept[0]).find("# outcome: closed\n"), std::string::npos);
  fs::remove_all(dir);
}

// The player's progress is read once a run: a read-only file is named once,
// however many times the player's world is built anew around a replay
// watched from the list, and the games before and after it count into the
// same progress.
TEST(ReplaysMenu, TheProgressIsReadOnceARunWhateverIsWatched) {
  const fs::path dir = FreshDir("replays-menu-progress");
  headless::Reset();
  headless::SetRecording(false);
  GameOptions game = Options(dir / "replays");
  game.progressFile = dir / "progress.txt";
  RunSteps played({
      {"settle", Wait(2)},
      {"START GAME", ClickAt(kStartX, kStartY)},
      {"on stage", [] { return OnStage(); }},
      {"play", Wait(100)},
  });
  ASSERT_EQ(played.Run(game), kGameDone);
  headless::Reset();
  headless::SetRecording(false);
  ASSERT_EQ(Kept(dir / "replays").size(), 1u);
  const std::string kept = ReadAll(game.progressFile);
  fs::permissions(game.progressFile,
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  RunSteps twice({
      {"settle", Wait(2)},
      {"REPLAYS", ClickAt(kReplaysX, kReplaysY)},
      {"the list", [] { return ListOpen() != nullptr; }},
      {"the first row", ClickAt(kFirstRowX, kFirstRowY)},
      {"the replay plays", [] { return ListOpen() == nullptr; }},
      {"Escape let go", [] { headless::AskReplayStop(); return true; }},
      {"the list again", [] { return ListOpen() != nullptr; }},
      {"the first row again", ClickAt(kFirstRowX, kFirstRowY)},
      {"it plays again", [] { return ListOpen() == nullptr; }},
      {"stopped again", [] { headless::AskReplayStop(); return true; }},
      {"the list at last", [] { return ListOpen() != nullptr; }},
  });
  ::testing::internal::CaptureStderr();
  ASSERT_EQ(twice.Run(game), kGameDone);
  const std::string err = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(twice.Done()) << twice.Stuck();
  headless::Reset();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("read-only"), std::string::npos) << err;
  EXPECT_EQ(ReadAll(game.progressFile), kept);
  fs::remove_all(dir);
}

// A kept practice, its header, checkpoints and checksum, as a link: C on
// REPLAYS copies it over the row under the pointer, the screen says so,
// and the link gives back the kept file byte for byte, which replays
// headless to the same trace as the file.
TEST(ReplaysMenu, COnARowCopiesItsLinkWhichGivesBackTheKeptFile) {
  const fs::path dir = FreshDir("replays-menu-link");
  headless::Reset();
  headless::SetRecording(false);
  constexpr int kPracticeX = 140, kPracticeY = 460;  // PRACTICE, left of OPTIONS
  constexpr int kForm2bX = 405, kForm2bY = 215;      // 2b on the practice screen
  RunSteps practised({
      {"settle", Wait(2)},
      {"PRACTICE", ClickAt(kPracticeX, kPracticeY)},
      {"2b", ClickAt(kForm2bX, kForm2bY)},
      {"on stage", [] { return OnStage(); }},
      {"right", [] { headless::SetKey(KIT_KEY_RIGHT, true); return true; }},
      {"play", Wait(700)},
  });
  ASSERT_EQ(practised.Run(Options(dir)), kGameDone);
  ASSERT_TRUE(practised.Done()) << practised.Stuck();
  headless::Reset();
  headless::SetRecording(false);
  const std::vector<fs::path> kept = Kept(dir);
  ASSERT_EQ(kept.size(), 1u);
  const std::string keptText = ReadAll(kept[0]);
  ASSERT_EQ(CheckSeal(keptText), Seal::kSound);
  ASSERT_EQ(ReadGameHeader(keptText).practiceForm, 4);
  ASSERT_NE(keptText.find("600 digest "), std::string::npos) << "a checkpoint within the game";

  std::string noticeAfter;
  RunSteps copied({
      {"settle", Wait(2)},
      {"REPLAYS", ClickAt(kReplaysX, kReplaysY)},
      {"the list", [] { return ListOpen() != nullptr; }},
      {"onto the first row", [] { headless::SetPointer(kFirstRowX, kFirstRowY); return true; }},
      {"C", [] { headless::SetKey(KIT_KEY_C, true); return true; }},
      {"let go", [] { headless::SetKey(KIT_KEY_C, false); return true; }},
      {"the notice", [&] {
         noticeAfter = Replays() ? Replays()->Notice() : "no model";
         return true;
       }},
  });
  GameOptions game = Options(dir);
  game.shareBase = "https://example.org/pravonel/";
  ASSERT_EQ(copied.Run(game), kGameDone);
  ASSERT_TRUE(copied.Done()) << copied.Stuck();
  const std::vector<std::string> clipboard = headless::CopiedTexts();
  headless::Reset();
  EXPECT_EQ(noticeAfter, texts::Current().replays.linkCopied);
  ASSERT_EQ(clipboard.size(), 1u);
  const std::string& link = clipboard[0];
  EXPECT_TRUE(link.starts_with("https://example.org/pravonel/#r1.")) << link;
  std::string problem;
  const std::optional<std::string> back = DemoTextOfLink(link, problem);
  ASSERT_TRUE(back.has_value()) << problem;
  EXPECT_EQ(*back, keptText) << "the kept file, byte for byte";

  std::vector<std::string> args = {"--trace", "-"};
  // Held here: the words are views into it.
  const std::string runLine = demo::HeaderValue(keptText, "run");
  for (const std::string_view word : demo::Tokens(runLine)) args.emplace_back(word);
  std::ostringstream fileOut, fileErr, linkOut, linkErr;
  std::vector<std::string> fromFile = {"--demo", kept[0].string()}, fromLink = {"--demo", link};
  fromFile.insert(fromFile.end(), args.begin(), args.end());
  fromLink.insert(fromLink.end(), args.begin(), args.end());
  EXPECT_EQ(runner::Main(fromFile, fileOut, fileErr), runner::kExitDone) << fileErr.str();
  EXPECT_EQ(runner::Main(fromLink, linkOut, linkErr), runner::kExitDone) << linkErr.str();
  EXPECT_NE(fileOut.str().find(" form Enemy2bCharacter\n"), std::string::npos) << fileOut.str();
  EXPECT_EQ(linkOut.str(), fileOut.str());
  EXPECT_EQ(Kept(dir).size(), 1u) << "copying a link keeps nothing";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace pravonel

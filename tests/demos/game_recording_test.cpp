// Demos the game records itself (the way the real window records, here over
// the headless backend with the autoplayer at the controls): the headless
// runner replays them to the same trace and meets every checkpoint, an
// edited input is caught at the first checkpoint after it, and a demo of
// another version plays with one warning.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/game.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "tools/headless/runner.h"
#include "support/files.h"
#include "traced_game.h"

namespace pravonel::runner {
namespace {

constexpr int kTraceEvery = 100;
constexpr std::uint32_t kSeed = 4242;

struct Recorded {
  std::string path;
  std::string demo;   // its text
  std::string trace;  // the trace of the game as it was played
};

using testing::ReadAll;

// Keys pressed on the given frames, before the autoplayer takes over.
struct ScriptedKey {
  std::int64_t frame;
  int code;
  bool down;
};
// A still click at a point: pressed on the frame, released on the next.
struct ScriptedPointer {
  std::int64_t frame;
  int x, y;
};

// The autoplayer plays `frames` frames of a game that records itself, with
// the keys bound as `controls` say; `script` first, if any.
Recorded RecordGame(const std::string& name, std::int64_t frames,
                    const controls::Controls& controls = controls::Controls::Defaults(),
                    const std::vector<ScriptedKey>& script = {},
                    const std::vector<ScriptedPointer>& clicks = {}) {
  Recorded recorded{::testing::TempDir() + name, {}, {}};
  TracedGame game(kSeed, kTraceEvery);
  std::int64_t run = 0;
  game.options.recordPath = recorded.path;
  game.options.controls = controls;
  game.options.hooks.beforeFrame = [&](std::int64_t frame) {
    if (frame >= frames) return false;
    std::int64_t scriptEnd = script.empty() ? 0 : script.back().frame + 1;
    if (!clicks.empty()) scriptEnd = std::max(scriptEnd, clicks.back().frame + 2);
    for (const ScriptedKey& key : script)
      if (key.frame == frame) game.port.SetKey(key.code, key.down);
    for (const ScriptedPointer& click : clicks) {
      if (click.frame == frame) {
        game.port.SetPointer(click.x, click.y);
        game.port.SetButton(KIT_MOUSE_LEFT, true);
      }
      if (click.frame + 1 == frame) game.port.SetButton(KIT_MOUSE_LEFT, false);
    }
    if (frame >= scriptEnd) game.player.Act(frame, game.port);
    return true;
  };
  game.options.hooks.afterFrame = [&](std::int64_t frame) {
    game.tracer.Observe(frame);
    run = frame + 1;
  };
  EXPECT_EQ(GameMain(game.options), kGameDone);
  game.tracer.Finish(run);
  headless::Reset();
  recorded.demo = ReadAll(recorded.path);
  recorded.trace = game.trace.str();
  return recorded;
}

struct Outcome {
  int status = 0;
  std::string out, err;
};

Outcome Replay(const std::string& demo) {
  std::ostringstream out, err;
  Outcome outcome;
  outcome.status =
      Main({"--demo", demo, "--trace", "-", "--trace-every", std::to_string(kTraceEvery)}, out, err);
  outcome.out = out.str();
  outcome.err = err.str();
  return outcome;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Changes one digit of the demo's first checkpoint (frame 600).
void BreakFirstCheckpoint(std::string& demo) {
  const std::size_t digest = demo.find(" digest ") + 8;
  demo[digest] = demo[digest] == '0' ? '1' : '0';
}

std::int64_t FrameOf(const std::string& line) { return std::stoll(line); }
bool IsDigest(const std::string& line) { return line.find(" digest ") != std::string::npos; }

class GameRecording : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { recorded_ = new Recorded(RecordGame("game.dem", 1500)); }
  static void TearDownTestSuite() { delete recorded_; }
  static const Recorded& Game() { return *recorded_; }

 private:
  static Recorded* recorded_;
};
Recorded* GameRecording::recorded_ = nullptr;

TEST_F(GameRecording, NamesItsVersionSeedFramesAndCheckpoints) {
  const std::string& demo = Game().demo;
  EXPECT_NE(demo.find("\n# version: " PRAVONEL_VERSION "\n"), std::string::npos) << demo;
  EXPECT_NE(demo.find("\n# run: --seed 4242 --frames 1500\n"), std::string::npos);
  std::vector<std::int64_t> checkpoints;
  for (const std::string& line : Lines(demo))
    if (IsDigest(line)) checkpoints.push_back(FrameOf(line));
  EXPECT_EQ(checkpoints, (std::vector<std::int64_t>{600, 1200, 1500}));
  // The game had been played, not only the title shown.
  EXPECT_NE(Game().trace.find("form Enemy1aCharacter"), std::string::npos);
}

TEST_F(GameRecording, ReplaysHeadlessToTheSameTraceMeetingEveryCheckpoint) {
  const Outcome replayed = Replay(Game().path);
  EXPECT_EQ(replayed.status, kExitDone) << replayed.err;
  EXPECT_EQ(replayed.err, "");
  EXPECT_EQ(replayed.out, Game().trace);
}

TEST_F(GameRecording, AGameWithReboundKeysReplaysWithTheDefaultsToTheSameTrace) {
  controls::Controls swapped = controls::Controls::Defaults();
  // Left and right change places: the autoplayer's left arrow moves the
  // ship right, and the demo holds the right arrow the game read.
  ASSERT_TRUE(controls::BindKey(swapped, controls::Action::kMoveLeft, 0, KIT_KEY_RIGHT));
  ASSERT_EQ(swapped.Key(controls::Action::kMoveRight, 0), KIT_KEY_LEFT);
  const Recorded rebound = RecordGame("rebound.dem", 1500, swapped);
  EXPECT_NE(rebound.trace, Game().trace) << "the bindings changed the game played";
  const Outcome replayed = Replay(rebound.path);
  EXPECT_EQ(replayed.status, kExitDone) << replayed.err;
  EXPECT_EQ(replayed.out, rebound.trace);
}

TEST_F(GameRecording, MenusWorkedByKeysReplayToTheSameTrace) {
  // Up chooses OPTIONS, Enter opens it, Escape comes back; Down chooses
  // START GAME (round from OPTIONS, where the pointer was left) and Enter
  // presses it. The demo holds where the keys put the pointer, which a
  // replay must not move on again.
  const std::vector<ScriptedKey> script = {
      {1, KIT_KEY_UP, true},     {3, KIT_KEY_UP, false},     {5, KIT_KEY_ENTER, true},
      {7, KIT_KEY_ENTER, false}, {10, KIT_KEY_ESCAPE, true}, {12, KIT_KEY_ESCAPE, false},
      {14, KIT_KEY_DOWN, true},  {16, KIT_KEY_DOWN, false},  {18, KIT_KEY_ENTER, true},
      {20, KIT_KEY_ENTER, false},
  };
  const Recorded keyed = RecordGame("menu-keys.dem", 700, controls::Controls::Defaults(), script);
  EXPECT_NE(keyed.trace.find("20 scene 1"), std::string::npos) << keyed.trace;
  const Outcome replayed = Replay(keyed.path);
  EXPECT_EQ(replayed.status, kExitDone) << replayed.err;
  EXPECT_EQ(replayed.out, keyed.trace);
}

TEST_F(GameRecording, APracticeReplaysToTheSameTrace) {
  // PRACTICE on the title (left of OPTIONS), then 2b on the practice
  // screen, by the mouse; the autoplayer plays the form.
  const std::vector<ScriptedPointer> clicks = {{1, 140, 460}, {5, 405, 215}};
  const Recorded practice =
      RecordGame("practice.dem", 900, controls::Controls::Defaults(), {}, clicks);
  EXPECT_NE(practice.trace.find(" form Enemy2bCharacter\n"), std::string::npos) << practice.trace;
  EXPECT_EQ(practice.trace.find("Enemy1aCharacter"), std::string::npos) << "2b alone";
  const Outcome replayed = Replay(practice.path);
  EXPECT_EQ(replayed.status, kExitDone) << replayed.err;
  EXPECT_EQ(replayed.out, practice.trace);
}

TEST_F(GameRecording, AnEditedInputIsCaughtAtTheFirstCheckpointAfterIt) {
  // Each case leaves out the first press of a key after a frame.
  for (const std::int64_t after : {0, 600, 1200}) {
    std::vector<std::string> lines = Lines(Game().demo);
    std::int64_t edited = -1, expected = -1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i][0] == '#') continue;
      const std::int64_t frame = FrameOf(lines[i]);
      if (edited < 0 && frame > after && lines[i].find(" key ") != std::string::npos &&
          lines[i].ends_with(" down")) {
        edited = frame;
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i--));
      } else if (edited >= 0 && IsDigest(lines[i]) && frame > edited) {
        expected = frame;
        break;
      }
    }
    ASSERT_GE(expected, 0) << "no key press after frame " << after;
    const std::string path = ::testing::TempDir() + "edited.dem";
    std::ofstream(path, std::ios::binary) << Join(lines);
    const Outcome replayed = Replay(path);
    EXPECT_EQ(replayed.status, kExitDesynchronised) << "press at frame " << edited;
    EXPECT_EQ(replayed.err, "pravonel-headless: " + path + ": replay desynchronised at frame " +
                                std::to_string(expected) + "\n");
  }
}

TEST_F(GameRecording, ADemoOfAnotherVersionPlaysWithOneWarning) {
  std::string demo = Game().demo;
  const std::string version = "# version: " PRAVONEL_VERSION "\n";
  demo.replace(demo.find(version), version.size(), "# version: 0.0.1\n");
  // Even a checkpoint that no longer fits is not held against it.
  BreakFirstCheckpoint(demo);
  const std::string path = ::testing::TempDir() + "older.dem";
  std::ofstream(path, std::ios::binary) << demo;
  const Outcome replayed = Replay(path);
  EXPECT_EQ(replayed.status, kExitDone);
  EXPECT_EQ(replayed.out, Game().trace);
  EXPECT_EQ(replayed.err, "pravonel-headless: " + path +
                              ": recorded by version 0.0.1, this is " PRAVONEL_VERSION
                              ": it may play differently, and its checkpoints are not checked\n");
}

// The game's own replay (--replay), not the runner's: a checkpoint that
// fails names the file and has a status of its own, and --record naming the
// replay by any name is refused before anything starts, the replay intact.
struct Watched {
  int status = 0;
  std::string err;
};

Watched WatchInTheGame(const std::string& replay, const std::string& record = {}) {
  headless::Reset();
  GameOptions game;
  game.startupDirectory = PRAVONEL_SOURCE_DIR;
  game.replaySource = replay;
  game.recordPath = record;
  ::testing::internal::CaptureStderr();
  Watched watched;
  watched.status = GameMain(game);
  watched.err = ::testing::internal::GetCapturedStderr();
  headless::Reset();
  return watched;
}

TEST_F(GameRecording, ADesynchronisedReplayInTheGameNamesItsFileWithItsOwnStatus) {
  std::string demo = Game().demo;
  BreakFirstCheckpoint(demo);
  const std::string path = ::testing::TempDir() + "desync.dem";
  std::ofstream(path, std::ios::binary) << demo;
  const Watched watched = WatchInTheGame(path);
  EXPECT_EQ(watched.status, kGameDesynchronised);
  EXPECT_NE(kGameDesynchronised, kGameFailed);
  EXPECT_EQ(watched.err, "pravonel: " + path + ": replay desynchronised at frame 600\n");
}

TEST_F(GameRecording, RecordingOverTheReplayIsRefusedByAnyName) {
  namespace fs = std::filesystem;
  const fs::path dir = ::testing::TempDir() + "record-over";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path replay = dir / "game.dem";
  std::ofstream(replay, std::ios::binary) << Game().demo;
  fs::create_symlink("game.dem", dir / "link.dem");
  fs::create_hard_link(replay, dir / "hard.dem");
  for (const fs::path& record :
       {replay, dir / "." / "game.dem", dir / "link.dem", dir / "hard.dem"}) {
    const Watched watched = WatchInTheGame(replay.string(), record.string());
    EXPECT_EQ(watched.status, kGameBadFile) << record;
    EXPECT_EQ(watched.err, "pravonel: " + record.string() +
                               ": the recorded demo would overwrite the replay it is made from\n");
    EXPECT_EQ(ReadAll(replay.string()), Game().demo) << record;
  }
  // A replay watched from one file and recorded to another is fine.
  EXPECT_EQ(WatchInTheGame(replay.string(), (dir / "copy.dem").string()).status, kGameDone);
}

TEST(GameReplay, ARunLineBeyondTheCommandLinesBoundsIsRefused) {
  const std::string path = ::testing::TempDir() + "endless.dem";
  std::ofstream(path, std::ios::binary) << "# run: --seed 1 --frames 99999999999999999\n0 close\n";
  const Watched watched = WatchInTheGame(path);
  EXPECT_EQ(watched.status, kGameBadFile);
  EXPECT_EQ(watched.err, "pravonel: " + path +
                             ": run line: --frames needs a whole number from 0 to "
                             "1000000000000, not '99999999999999999'\n");
}

// A demo that is no file (a FIFO would hold the game for good before its
// first frame, /dev/zero would never end), or an empty one, is refused in
// one line.
TEST(GameReplay, ADemoThatIsNoFileIsRefusedWithoutOpeningIt) {
  namespace fs = std::filesystem;
  const fs::path dir = ::testing::TempDir() + "special-demos";
  fs::remove_all(dir);
  fs::create_directories(dir);
  ASSERT_EQ(mkfifo((dir / "fifo.dem").c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", dir / "zero.dem");
  std::ofstream(dir / "empty.dem");
  for (const auto& [name, why] :
       {std::pair{"fifo.dem", "cannot read the demo: it is a FIFO"},
        std::pair{"zero.dem", "cannot read the demo: it is a device"},
        std::pair{"empty.dem", "the file is empty, not a replay"}}) {
    const std::string path = (dir / name).string();
    const Watched watched = WatchInTheGame(path);
    EXPECT_EQ(watched.status, kGameBadFile) << name;
    EXPECT_EQ(watched.err, "pravonel: " + path + ": " + why + "\n");
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace pravonel::runner

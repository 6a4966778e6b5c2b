// A replay watched as a film: a frame sought (forward, back, from a kept
// moment or from where it stands) shows exactly the state playing to it
// gives; a frame back then forward comes back to the same state; the speeds
// run the frames they owe; and a replay taken over at a frame is kept as
// one replay that plays from its first frame to the same end.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/replay/kept_replays.h"
#include "app/replay/replay_seal.h"
#include "app/replay/state_digest.h"
#include "app/replay/theatre.h"
#include "app/replay/watcher.h"
#include "app/run_world.h"
#include "app/startup.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "support/files.h"
#include "tools/headless/runner.h"

namespace pravonel {
namespace {

namespace fs = std::filesystem;

const fs::path kDemos = fs::path(PRAVONEL_SOURCE_DIR) / "tests/demos";
constexpr std::size_t kMostFrames = 4500;  // the full clear is cleared at frame 3,851

class TheatreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    headless::SetRecording(false);
    ASSERT_EQ(StartServices(PRAVONEL_SOURCE_DIR), 0);
  }
  void TearDown() override {
    EndServices();
    headless::Reset();
  }

  static std::unique_ptr<Watcher> Load(const std::string& name) {
    std::string problem, warning;
    auto watcher = Watcher::Load((kDemos / (name + ".dem")).string(), problem, warning);
    EXPECT_TRUE(watcher) << problem;
    return watcher;
  }

  static RunWorld::Setup WatchedBy(Watcher& watcher) {
    RunWorld::Setup setup;
    setup.seed = watcher.Seed();
    setup.watcher = &watcher;
    return setup;
  }

  // A committed demo watched in the theatre: its watcher, the world on
  // screen and the theatre over it.
  struct Watched {
    explicit Watched(const std::string& name)
        : watcher(Load(name)), shown(WatchedBy(*watcher)), theatre(shown, *watcher) {}
    std::unique_ptr<Watcher> watcher;
    RunWorld shown;
    Theatre theatre;
  };

  // The state after each frame of the replay played straight through (a
  // demo that names no frames goes on past its clear: `most` at most).
  static std::vector<std::uint64_t> PlayedStraight(const std::string& name, std::size_t most) {
    std::unique_ptr<Watcher> watcher = Load(name);
    RunWorld world(WatchedBy(*watcher));
    std::vector<std::uint64_t> digests;
    while (digests.size() < most && world.Step(false)) {
      world.AfterFrame();
      digests.push_back(StateDigest());
    }
    return digests;
  }
};

TEST_F(TheatreTest, AFrameSoughtIsTheFramePlayedToAndBackThenForwardComesBack) {
  for (const char* name : {"full_clear", "pause_retry"}) {
    SCOPED_TRACE(name);
    const std::vector<std::uint64_t> played = PlayedStraight(name, kMostFrames);
    ASSERT_GT(played.size(), 800u);
    Watched watched(name);
    Theatre& theatre = watched.theatre;
    // The last frame of its input (the run's frames, or its last event).
    const std::int64_t last = std::min<std::int64_t>(watched.watcher->Length(), played.size()) - 1;
    // Forward from where it stands, far forward, back to a kept moment,
    // back from one, to the first and to the last frame.
    for (const std::int64_t n : {std::int64_t{0}, std::int64_t{1}, std::int64_t{37}, last / 2,
                                 last - 1, std::int64_t{260}, std::int64_t{251}, last / 3, last}) {
      theatre.Seek(n);
      ASSERT_TRUE(theatre.Step(false));
      EXPECT_EQ(theatre.Shown(), n);
      EXPECT_EQ(StateDigest(), played[n]) << "frame " << n;
    }
    // With the whole replay gone through ahead, from its moments.
    theatre.Pause(true);
    while (!theatre.Analysed()) ASSERT_TRUE(theatre.Step(false));
    // It ends with its run's frames, or where its game ended after its input.
    EXPECT_GE(theatre.Length(), last + 1);
    EXPECT_LT(theatre.Length(), static_cast<std::int64_t>(kMostFrames));
    for (const std::int64_t n : {last - 3, std::int64_t{500}, std::int64_t{750}}) {
      theatre.Seek(n);
      ASSERT_TRUE(theatre.Step(false));
      EXPECT_EQ(StateDigest(), played[n]) << "frame " << n;
      theatre.StepFrame(-1);
      ASSERT_TRUE(theatre.Step(false));
      EXPECT_EQ(StateDigest(), played[n - 1]) << "a frame back from " << n;
      theatre.StepFrame(+1);
      ASSERT_TRUE(theatre.Step(false));
      EXPECT_EQ(StateDigest(), played[n]) << "and forward again to " << n;
    }
  }
}

TEST_F(TheatreTest, EachSpeedRunsTheFramesItOwes) {
  Watched watched("full_clear");
  Theatre& theatre = watched.theatre;
  ASSERT_TRUE(theatre.Step(false));  // the first frame
  struct Case {
    int speed;
    int steps;
    std::int64_t frames;
  } cases[] = {{0, 8, 2}, {1, 8, 4}, {2, 8, 8}, {3, 8, 16}, {5, 8, 64}};
  for (const Case& c : cases) {
    theatre.SetSpeed(c.speed);
    const std::int64_t before = theatre.Shown();
    for (int i = 0; i < c.steps; ++i) ASSERT_TRUE(theatre.Step(false));
    EXPECT_EQ(theatre.Shown() - before, c.frames) << "speed " << c.speed;
  }
  theatre.Pause(true);
  const std::int64_t paused = theatre.Shown();
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(theatre.Step(false));
  EXPECT_EQ(theatre.Shown(), paused) << "paused, the picture stays";
}

// The watcher's keys, pad buttons and clicks each work the bar: from the
// full clear paused at frame 1,000, what each does to the pause, the speed
// and the frame shown.
TEST_F(TheatreTest, KeysPadButtonsAndClicksWorkTheBar) {
  constexpr std::int64_t kAt = 1000;
  constexpr int kComma = 0x33, kPeriod = 0x34, kMinus = 0x0C, kEquals = 0x0D, kHome = 0xC7,
                kEnd = 0xCF, kPageDown = 0xD1;
  struct Case {
    const char* what;
    int key;            // pressed, or 0
    unsigned pad;       // pad buttons pressed
    int clickX, clickY; // a left click there, or -1
    bool paused;
    int speed;
    std::int64_t shown;  // -1: the first mark after kAt; -2: the last frame
  } cases[] = {
      {"Space plays on", KIT_KEY_SPACE, 0, -1, -1, false, Theatre::kNormalSpeed, kAt},
      {"the pad's A plays on", 0, KIT_PAD_A, -1, -1, false, Theatre::kNormalSpeed, kAt},
      {"a click on the play button", 0, 0, 20, 460, false, Theatre::kNormalSpeed, kAt},
      {"period: a frame on", kPeriod, 0, -1, -1, true, Theatre::kNormalSpeed, kAt + 1},
      {"comma: a frame back", kComma, 0, -1, -1, true, Theatre::kNormalSpeed, kAt - 1},
      {"Right: five seconds on", KIT_KEY_RIGHT, 0, -1, -1, true, Theatre::kNormalSpeed, kAt + 312},
      {"the pad's left: five seconds back", 0, KIT_PAD_DPAD_LEFT, -1, -1, true,
       Theatre::kNormalSpeed, kAt - 312},
      {"equals: faster", kEquals, 0, -1, -1, true, Theatre::kNormalSpeed + 1, kAt},
      {"the right shoulder: faster", 0, KIT_PAD_RIGHT_SHOULDER, -1, -1, true,
       Theatre::kNormalSpeed + 1, kAt},
      {"minus: slower", kMinus, 0, -1, -1, true, Theatre::kNormalSpeed - 1, kAt},
      {"a click on the speed", 0, 0, 60, 460, true, Theatre::kNormalSpeed + 1, kAt},
      {"Home: the start", kHome, 0, -1, -1, true, Theatre::kNormalSpeed, 0},
      {"End: the end", kEnd, 0, -1, -1, true, Theatre::kNormalSpeed, -2},
      {"Page Down: the next mark", kPageDown, 0, -1, -1, true, Theatre::kNormalSpeed, -1},
      {"a click half along the timeline", 0, 0, 320, 442, true, Theatre::kNormalSpeed, -3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Watched watched("full_clear");
    Theatre& theatre = watched.theatre;
    theatre.Pause(true);
    while (!theatre.Analysed()) ASSERT_TRUE(theatre.Step(false));
    theatre.Seek(kAt);
    ASSERT_TRUE(theatre.Step(false));
    KitWatcher input;
    if (c.key) input.pressed[c.key] = 1;
    input.padPressed = c.pad;
    if (c.clickX >= 0) {
      input.x = c.clickX;
      input.y = c.clickY;
      input.buttons = input.pressedButtons = KIT_MOUSE_LEFT;
    }
    headless::Watcher(input);
    ASSERT_TRUE(theatre.Step(false));
    headless::Watcher(KitWatcher{});  // let go
    ASSERT_TRUE(theatre.Step(false));  // a seek asked is shown at the next step
    EXPECT_EQ(theatre.Paused(), c.paused);
    EXPECT_EQ(theatre.Speed(), c.speed);
    std::int64_t want = c.shown;
    if (want == -1) {
      for (const Theatre::Mark& mark : theatre.Marks())
        if (mark.frame > kAt) {
          want = mark.frame;
          break;
        }
    }
    if (want == -2) want = theatre.Length() - 1;
    if (want == -3) want = theatre.Length() / 2;
    // Playing on, the step after shows a frame or two further.
    if (c.paused) EXPECT_EQ(theatre.Shown(), want);
    else EXPECT_GT(theatre.Shown(), want);
  }
}

// Marks on the timeline: a stage's start, each form's defeat, each hit.
TEST_F(TheatreTest, TheTimelineMarksEveryStageEveryDefeatAndEveryHit) {
  Watched watched("full_clear");
  Theatre& theatre = watched.theatre;
  theatre.Pause(true);
  while (!theatre.Analysed()) ASSERT_TRUE(theatre.Step(false));
  int stages = 0, defeats = 0;
  for (const Theatre::Mark& mark : theatre.Marks()) {
    stages += mark.kind == Theatre::MarkKind::kStage;
    defeats += mark.kind == Theatre::MarkKind::kDefeat;
  }
  EXPECT_EQ(stages, 3);
  EXPECT_EQ(defeats, 9);
  theatre.Seek(0);
  ASSERT_TRUE(theatre.Step(false));
  theatre.JumpToMark(+1);
  ASSERT_TRUE(theatre.Step(false));
  EXPECT_EQ(theatre.Shown(), theatre.Marks().front().frame);
}

// A replay taken over by the player at a frame is kept as one replay: the
// replay's input to that frame and the player's after it, its header
// naming the frame, playing from its first frame to the same end.
TEST_F(TheatreTest, AReplayTakenOverIsKeptAsOneReplayFromItsFirstFrame) {
  EndServices();
  const fs::path dir = testing::FreshDir("theatre-take-over");
  GameOptions options;
  options.startupDirectory = PRAVONEL_SOURCE_DIR;
  options.replaySource = (kDemos / "full_clear.dem").string();
  options.keptReplays = dir;
  GameRun run(options);
  ASSERT_TRUE(run.Start());
  for (int i = 0; i < 400; ++i) ASSERT_TRUE(run.Step(false));
  KitWatcher space;
  space.pressed[KIT_KEY_SPACE] = 1;
  headless::Watcher(space);  // paused
  ASSERT_TRUE(run.Step(false));
  KitWatcher enter;
  enter.pressed[KIT_KEY_ENTER] = 1;
  headless::Watcher(enter);  // Play from here
  ASSERT_TRUE(run.Step(false));
  EXPECT_EQ(run.Mode(), RunMode::kPlaying);
  headless::SetKey(KIT_KEY_LEFT, true);  // the player's own hands
  for (int i = 0; i < 120; ++i) ASSERT_TRUE(run.Step(false));
  headless::SetKey(KIT_KEY_LEFT, false);
  headless::CloseWindow();
  run.Step(false);
  EXPECT_EQ(run.Finish(), kGameDone);
  headless::Reset();
  const std::vector<KeptReplayFile> kept = KeptReplaysNewestFirst(dir);
  ASSERT_EQ(kept.size(), 1u);
  const std::string text = testing::ReadAll(kept[0].path);
  EXPECT_NE(text.find("\n# taken_over: 400\n"), std::string::npos) << text.substr(0, 400);
  EXPECT_EQ(CheckSeal(text), Seal::kSound);
  std::ostringstream out, err;
  EXPECT_EQ(runner::Main({"--demo", kept[0].path.string()}, out, err), runner::kExitDone) << err.str();
  ASSERT_EQ(StartServices(PRAVONEL_SOURCE_DIR), 0);
  fs::remove_all(dir);
}

// Sought into the second stage, the music is the second stage's, from the
// point it had reached there, not from its start; the effects of the
// frames run between are not heard.
TEST_F(TheatreTest, AfterASeekTheMusicOfThePlacePlaysFromThePointItHadReached) {
  // The frame the second stage's music starts at, played straight.
  EndServices();
  headless::Reset();
  headless::RecordSounds(true);
  GameOptions options;
  options.startupDirectory = PRAVONEL_SOURCE_DIR;
  options.replaySource = (kDemos / "full_clear.dem").string();
  const fs::path dir = testing::FreshDir("theatre-music");
  options.keptReplays = dir;
  int stage2From = -1;
  {
    GameRun run(options);
    ASSERT_TRUE(run.Start());
    for (int i = 0; i < 1200 && stage2From < 0; ++i) {
      ASSERT_TRUE(run.Step(false));
      for (const headless::SoundStart& start : headless::SoundsStarted())
        if (start.music && start.name == "stage2") stage2From = start.frame;
    }
    headless::CloseWindow();
    run.Step(false);
    run.Finish();
  }
  ASSERT_GT(stage2From, 0);
  headless::Reset();
  headless::RecordSounds(true);
  GameRun run(options);
  ASSERT_TRUE(run.Start());
  const int jumps = 4;  // five seconds each: into the second stage
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(run.Step(false));
  const int frameBefore = headless::Flips();
  const std::size_t startsBefore = headless::SoundsStarted().size();
  for (int i = 0; i < jumps; ++i) {
    KitWatcher right;
    right.pressed[KIT_KEY_RIGHT] = 1;
    headless::Watcher(right);
    ASSERT_TRUE(run.Step(false));
  }
  // Each display frame shows the next frame after a jump: the last shows
  // frame (shown before) + jumps × 312.
  const std::int64_t shown = (frameBefore - 1) + jumps * Theatre::kJumpFrames;
  const std::vector<headless::SoundStart>& started = headless::SoundsStarted();
  const headless::SoundStart* music = nullptr;
  int effects = 0;
  for (std::size_t i = startsBefore; i < started.size(); ++i) {
    if (started[i].music) music = &started[i];
    else ++effects;
  }
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->name, "stage2");
  EXPECT_NEAR(music->from, static_cast<double>(shown - stage2From) * 0.016, 0.1);
  EXPECT_EQ(effects, 0) << "the frames run between the jumps are not heard";
  headless::CloseWindow();
  run.Step(false);
  run.Finish();
  fs::remove_all(dir);
  headless::Reset();
  ASSERT_EQ(StartServices(PRAVONEL_SOURCE_DIR), 0);
}

}  // namespace
}  // namespace pravonel

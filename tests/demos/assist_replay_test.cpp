// Assists that work on the input are recorded as the input they made, so a
// game played with them replays to the same trace in the headless runner,
// which knows nothing of them, and in the game, whose watcher's own window
// going changes nothing in the replayed game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "app/game.h"
#include "app/replay/demo.h"
#include "app/replay/replay_seal.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "services/session.h"
#include "tools/headless/input_port.h"
#include "tools/headless/runner.h"
#include "traced_game.h"

namespace pravonel::runner {
namespace {

constexpr int kTraceEvery = 10;
constexpr std::uint32_t kSeed = 5151;

// What a frame's hook does beyond the autoplayer, which plays until the
// script takes over (returns true).
using Script = std::function<bool(std::int64_t frame, InputPort& port)>;

struct RunResult {
  std::string trace;
  std::string demo;  // recorded: its path
  bool pausedAtEnd = false;
  std::int64_t clockMs = 0;  // the kit's clock after the last frame
};

// One run of the game over the headless backend: played (recorded to
// `record`) or watched (`replay`), traced after each frame.
RunResult RunGame(std::int64_t frames, const AssistSettings& assist, const Script& script,
            const std::string& record, const std::string& replay = {},
            const std::string& kept = {}) {
  TracedGame game(kSeed, kTraceEvery);
  std::int64_t run = 0;
  RunResult result;
  game.options.recordPath = record;
  game.options.replaySource = replay;
  game.options.assist = assist;
  if (!kept.empty()) game.options.keptReplays = kept;
  game.options.hooks.beforeFrame = [&](std::int64_t frame) {
    if (frame >= frames) return false;
    if (!script(frame, game.port) && replay.empty()) game.player.Act(frame, game.port);
    return true;
  };
  game.options.hooks.afterFrame = [&](std::int64_t frame) {
    game.tracer.Observe(frame);
    run = frame + 1;
    result.pausedAtEnd = !Session::Instance().isPlaying;
    result.clockMs = headless::Clock();
  };
  EXPECT_EQ(GameMain(game.options), kGameDone);
  game.tracer.Finish(run);
  headless::Reset();
  result.trace = game.trace.str();
  result.demo = record;
  return result;
}

std::string ReplayInRunner(const std::string& demo) {
  std::ostringstream out, err;
  EXPECT_EQ(Main({"--demo", demo, "--trace", "-", "--trace-every", std::to_string(kTraceEvery)}, out,
                 err),
            kExitDone)
      << err.str();
  return out.str();
}

// Whether the demo holds a key going down on a frame.
bool KeyDownAt(const std::string& path, int code, std::int64_t frame) {
  const demo::ParseResult parsed = demo::Load(path);
  const auto* events = std::get_if<std::vector<demo::Event>>(&parsed);
  if (!events) return false;
  for (const demo::Event& event : *events)
    if (event.type == demo::EventType::Key && event.a == code && event.down && event.frame == frame)
      return true;
  return false;
}

constexpr std::int64_t kGoesAt = 200;  // well into the first form
constexpr std::int64_t kFrames = 320;

TEST(AssistReplay, AGamePausedByTheWindowGoingReplaysToTheSameTrace) {
  const std::string path = ::testing::TempDir() + "away.dem";
  // The window goes and stays away: the player left the game paused.
  const RunResult played = RunGame(kFrames, {}, [](std::int64_t frame, InputPort&) {
    if (frame == kGoesAt) headless::SetActive(false);
    return frame >= kGoesAt;
  }, path);
  EXPECT_TRUE(played.pausedAtEnd);
  EXPECT_TRUE(KeyDownAt(path, KIT_KEY_ESCAPE, kGoesAt)) << "recorded as Escape";
  EXPECT_EQ(ReplayInRunner(path), played.trace);

  // Watched in the game: the watcher's window going, with the assist on,
  // changes nothing in the replayed game.
  const RunResult watched = RunGame(kFrames, {}, [](std::int64_t frame, InputPort&) {
    if (frame == kGoesAt / 2) headless::SetActive(false);
    if (frame == kGoesAt / 2 + 20) headless::SetActive(true);
    return true;
  }, {}, path);
  EXPECT_EQ(watched.trace, played.trace);
}

// The right button's state in a demo as the game read it on a frame.
bool RightHeldAt(const std::string& path, std::int64_t frame) {
  const demo::ParseResult parsed = demo::Load(path);
  const auto* events = std::get_if<std::vector<demo::Event>>(&parsed);
  bool held = false;
  if (!events) return held;
  for (const demo::Event& event : *events)
    if (event.frame <= frame && event.type == demo::EventType::Button && event.a == demo::kRightButton)
      held = event.down;
  return held;
}

TEST(AssistReplay, AToggledMoveSlowlyIsRecordedAsTheHoldsItMade) {
  const std::string path = ::testing::TempDir() + "toggled.dem";
  AssistSettings toggles;
  toggles.slowToggles = true;
  // START GAME clicked; then the ship goes left, Left Shift tapped on at
  // 150 and off at 250.
  const Script script = [](std::int64_t frame, InputPort& port) {
    port.SetPointer(320, 360);  // inside START GAME
    port.SetButton(demo::kLeftButton, frame == 2);
    port.SetKey(KIT_KEY_LEFT, frame >= 130 && frame < 300);
    port.SetKey(KIT_KEY_LEFT_SHIFT, frame == 150 || frame == 250);
    return true;
  };
  const RunResult played = RunGame(kFrames, toggles, script, path);
  EXPECT_FALSE(RightHeldAt(path, 149));
  for (const std::int64_t frame : {150, 151, 200, 250})
    EXPECT_TRUE(RightHeldAt(path, frame)) << "frame " << frame;
  EXPECT_FALSE(RightHeldAt(path, 251));
  EXPECT_EQ(ReplayInRunner(path), played.trace);

  // Watched in the game with "move slowly" held: the same game.
  const RunResult watched = RunGame(kFrames, {}, [](std::int64_t, InputPort&) { return true; }, {}, path);
  EXPECT_EQ(watched.trace, played.trace);
}


// The first game's kept replay in `dir`, as text.
std::string KeptText(const std::string& dir) {
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  return {};
}

TEST(AssistReplay, AGameAtHalfSpeedIsTheSameGameTwiceAsSlowAndMarkedAssisted) {
  const auto autoplay = [](std::int64_t, InputPort&) { return false; };
  std::string traces[2], kept[2];
  std::int64_t clocks[2] = {};
  const int speeds[2] = {kFullSpeed, kGameSpeedMin};
  for (int i = 0; i < 2; ++i) {
    const std::string dir = ::testing::TempDir() + "speed-" + std::to_string(speeds[i]);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    AssistSettings assist;
    assist.gameSpeed = speeds[i];
    const RunResult run = RunGame(kFrames, assist, autoplay, {}, {}, dir);
    traces[i] = run.trace;
    clocks[i] = run.clockMs;
    kept[i] = KeptText(dir);
  }
  EXPECT_EQ(traces[1], traces[0]) << "the same frames";
  EXPECT_EQ(clocks[1], 2 * clocks[0]) << "each twice as long";
  EXPECT_EQ(ReadGameHeader(kept[0]).lowestSpeed, kFullSpeed);
  EXPECT_EQ(kept[0].find("assisted"), std::string::npos);
  EXPECT_EQ(ReadGameHeader(kept[1]).lowestSpeed, kGameSpeedMin) << kept[1].substr(0, 400);
}

}  // namespace
}  // namespace pravonel::runner

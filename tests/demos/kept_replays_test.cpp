// The replays kept for the player: their names, the newest hundred, a
// folder that cannot be written, and what a session keeps: each game that
// reached the stage, when it ends, as a demo that replays and proves itself.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/kept_replays.h"
#include "app/recording.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "services/demo.h"
#include "tools/headless/input_port.h"
#include "tools/headless/runner.h"

namespace pravonel {
namespace {

namespace fs = std::filesystem;

fs::path FreshDir(const std::string& name) {
  const fs::path dir = fs::path(::testing::TempDir()) / name;
  fs::remove_all(dir);
  return dir;
}

std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(KeptReplays, NamedByTheEndTimeTheOutcomeAndTheHits) {
  std::tm ended{};
  ended.tm_year = 2026 - 1900;
  ended.tm_mon = 11;
  ended.tm_mday = 15;
  ended.tm_hour = 18;
  ended.tm_min = 4;
  ended.tm_sec = 11;
  const std::string name = KeptReplayName(ended, "clear", 3);
  EXPECT_EQ(name, "2026-12-15_18-04-11_clear_3hits.dem");
  EXPECT_TRUE(IsKeptReplayName(name));
  for (const char* other : {"notes.dem", "2026-12-15_18-04-11.dem", "2026-12-15_18-04-11_x.txt",
                            "2026-12-15 18-04-11_exit_0hits.dem", "x026-12-15_18-04-11_a.dem", ""})
    EXPECT_FALSE(IsKeptReplayName(other)) << other;
}

TEST(KeptReplays, TheNewestAreKeptAndNothingElseIsTouched) {
  const fs::path dir = FreshDir("kept");
  fs::create_directories(dir);
  std::ofstream(dir / "my notes.dem") << "mine";
  const char* names[] = {"2026-01-02_00-00-00_exit_0hits.dem", "2025-12-31_23-59-59_clear_0hits.dem",
                         "2026-01-01_10-00-00_retry_2hits.dem", "2026-03-01_08-00-00_closed_1hits.dem"};
  for (const char* name : names) ASSERT_EQ(KeepReplay(dir, name, name, 3), "");
  EXPECT_EQ(Names(dir), (std::vector<std::string>{
                            "2026-01-01_10-00-00_retry_2hits.dem", "2026-01-02_00-00-00_exit_0hits.dem",
                            "2026-03-01_08-00-00_closed_1hits.dem", "my notes.dem"}));
  EXPECT_EQ(NewestKeptReplay(dir), dir / "2026-03-01_08-00-00_closed_1hits.dem");
  // Two games ending in the same second are both kept.
  ASSERT_EQ(KeepReplay(dir, names[3], "again", 3), "");
  EXPECT_EQ(NewestKeptReplay(dir), dir / "2026-03-01_08-00-00_closed_1hits_2.dem");
  std::ifstream newest(NewestKeptReplay(dir));
  std::string text;
  std::getline(newest, text);
  EXPECT_EQ(text, "again");
  EXPECT_EQ(NewestKeptReplay(FreshDir("none")), fs::path());
}

TEST(KeptReplays, AFolderThatCannotBeMadeIsOneLine) {
  const fs::path file = FreshDir("plain-file");
  std::ofstream(file) << "not a folder";
  const std::string problem = KeepReplay(file / "replays", "2026-01-01_00-00-00_exit_0hits.dem", "x");
  EXPECT_NE(problem, "");
  EXPECT_EQ(problem.find('\n'), std::string::npos);
  EXPECT_NE(problem.find("replays"), std::string::npos) << problem;
}

// A session fed the committed pause_retry demo (a hit, RETRY GAME, a second
// game) and ended at the demo's last frame, as a closed window ends it.
TEST(KeptReplays, EachGameIsKeptWhenItEndsAndReplaysToItsCheckpoints) {
  const std::string demoPath = PRAVONEL_SOURCE_DIR "/tests/demos/pause_retry.dem";
  auto parsed = demo::Load(demoPath);
  ASSERT_TRUE(std::holds_alternative<std::vector<demo::Event>>(parsed));
  const fs::path dir = FreshDir("session");
  constexpr std::int64_t kFrames = 900;
  // Hits of the first game, as its committed trace tells them.
  std::ifstream trace(PRAVONEL_SOURCE_DIR "/tests/demos/pause_retry.trace");
  int firstGameHits = 0, scenes = 0;
  for (std::string line; std::getline(trace, line);) {
    if (line.find(" scene 1") != std::string::npos) ++scenes;
    if (scenes == 1 && line.find(" hit ") != std::string::npos) ++firstGameHits;
  }

  headless::Reset();
  headless::SetRecording(false);
  runner::InputPort port;
  runner::DemoPlayer player(std::get<std::vector<demo::Event>>(parsed));
  Recording recording(KitStartSeed(), {}, dir);
  GameOptions game;
  game.startupDirectory = PRAVONEL_SOURCE_DIR;
  game.hooks.beforeFrame = [&](std::int64_t frame) {
    if (frame == kFrames) {
      EXPECT_TRUE(recording.End());
      return false;
    }
    port.BeginFrame(frame);
    player.Feed(frame, port);
    return true;
  };
  game.hooks.afterFrame = [&](std::int64_t frame) { recording.AfterFrame(frame); };
  ASSERT_EQ(GameMain(game), kGameDone);
  headless::Reset();

  const std::vector<std::string> kept = Names(dir);
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_NE(kept[0].find("_closed_"), kept[1].find("_closed_"));
  const std::string retried = kept[0].find("_retry_") != std::string::npos ? kept[0] : kept[1];
  EXPECT_NE(retried.find("_retry_" + std::to_string(firstGameHits) + "hits.dem"), std::string::npos)
      << retried;
  for (const std::string& name : kept) {
    std::ostringstream out, err;
    EXPECT_EQ(runner::Main({"--demo", (dir / name).string()}, out, err), runner::kExitDone)
        << name << ": " << err.str();
  }
}

}  // namespace
}  // namespace pravonel

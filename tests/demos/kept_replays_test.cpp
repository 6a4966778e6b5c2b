// The replays kept for the player: their names, the newest hundred, a
// folder that cannot be written, and what a session keeps: each game that
// reached the stage, when it ends, as a demo that replays and proves itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <barrier>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <sstream>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/replay/kept_replays.h"
#include "app/replay/recording.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "app/replay/demo.h"
#include "tools/headless/input_port.h"
#include "tools/headless/runner.h"
#include "support/files.h"

namespace pravonel {
namespace {

namespace fs = std::filesystem;

using testing::FreshPath;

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
  const fs::path dir = FreshPath("kept");
  fs::create_directories(dir);
  std::ofstream(dir / "my notes.dem") << "mine";
  const char* names[] = {"2026-01-02_00-00-00_exit_0hits.dem", "2025-12-31_23-59-59_clear_0hits.dem",
                         "2026-01-01_10-00-00_retry_2hits.dem", "2026-03-01_08-00-00_closed_1hits.dem"};
  // Each with its end time in its header, as the game writes it.
  const auto demo = [](std::string name, const std::string& body) {
    const std::string stamp = name.substr(0, 10) + "T" + name.substr(11, 2) + ":" +
                              name.substr(14, 2) + ":" + name.substr(17, 2) + "Z";
    return "# ended: " + stamp + "\n" + body;
  };
  for (const char* name : names) ASSERT_EQ(KeepReplay(dir, name, demo(name, name), 3), "");
  EXPECT_EQ(Names(dir), (std::vector<std::string>{
                            "2026-01-01_10-00-00_retry_2hits.dem", "2026-01-02_00-00-00_exit_0hits.dem",
                            "2026-03-01_08-00-00_closed_1hits.dem", "my notes.dem"}));
  EXPECT_EQ(NewestKeptReplay(dir), dir / "2026-03-01_08-00-00_closed_1hits.dem");
  // Two games ending in the same second are both kept.
  ASSERT_EQ(KeepReplay(dir, names[3], demo(names[3], "again"), 3), "");
  EXPECT_EQ(NewestKeptReplay(dir), dir / "2026-03-01_08-00-00_closed_1hits_2.dem");
  std::ifstream newest(NewestKeptReplay(dir));
  std::string text;
  std::getline(newest, text);
  std::getline(newest, text);
  EXPECT_EQ(text, "again");
  EXPECT_EQ(NewestKeptReplay(FreshPath("none")), fs::path());
}

TEST(KeptReplays, AFolderThatCannotBeMadeIsOneLine) {
  const fs::path file = FreshPath("plain-file");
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
  const fs::path dir = FreshPath("session");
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
  DemoPlayer player(std::get<std::vector<demo::Event>>(parsed));
  Recording recording(KitStartSeed(), {}, dir);
  GameFollower games;
  GameOptions game;
  game.startupDirectory = PRAVONEL_SOURCE_DIR;
  game.hooks.beforeFrame = [&](std::int64_t frame) {
    if (frame == kFrames) {
      games.EndNow();
      EXPECT_TRUE(recording.End(games));
      return false;
    }
    player.Feed(frame, port);
    return true;
  };
  game.hooks.afterFrame = [&](std::int64_t frame) {
    recording.AfterFrame(frame);
    games.Observe();
    recording.AfterGames(games);
  };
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

// A file of the folder, written with its own modification time.
void Put(const fs::path& file, const std::string& text, fs::file_time_type::duration age) {
  std::ofstream(file, std::ios::binary) << text;
  fs::last_write_time(file, fs::file_time_type::clock::now() - age);
}

// However the names sort, the game just played is kept and is the newest.
TEST(KeptReplays, RotationNeverDeletesTheGameJustPlayed) {
  const fs::path dir = FreshPath("far-future");
  fs::create_directories(dir);
  for (int i = 0; i < 100; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "2099-01-01_00-%02d-%02d_exit_0hits.dem", i / 60, i % 60);
    Put(dir / name, "old\n", std::chrono::hours(1));
  }
  const std::string played = "2026-05-01_12-00-00_clear_0hits.dem";
  ASSERT_EQ(KeepReplay(dir, played, "# pravonel demo\n0 close\n"), "");
  EXPECT_TRUE(fs::exists(dir / played));
  EXPECT_EQ(Names(dir).size(), kMaxKeptReplays);
  EXPECT_EQ(NewestKeptReplay(dir), dir / played);
}

// Which replay is newest comes from the files themselves: the end time a
// kept replay's header gives, else the time the file was written; never the
// order of the names, which a time zone, a clock or the player may upset.
TEST(KeptReplays, TheNewestIsTheLastWrittenWhateverTheNames) {
  const struct Case {
    const char* what;
    std::string olderName, olderText, newerName, newerText;
    bool newerWrittenFirst;  // the modification times say the other way round
  } cases[] = {
      {"Tokyo, then New York, by their local times",
       "2026-01-01_10-00-00_exit_0hits.dem", "x\n",
       "2025-12-31_21-00-00_exit_0hits.dem", "x\n", false},
      {"the header's end times, not the modification times",
       "2026-01-01_10-00-00_exit_0hits.dem", "# ended: 2026-01-01T01:00:00Z\n0 close\n",
       "2025-12-31_21-00-00_exit_0hits.dem", "# ended: 2026-01-01T02:00:00Z\n0 close\n", true},
  };
  for (const Case& c : cases) {
    const fs::path dir = FreshPath("newest");
    fs::create_directories(dir);
    const auto older = c.newerWrittenFirst ? std::chrono::minutes(1) : std::chrono::minutes(2);
    const auto newer = c.newerWrittenFirst ? std::chrono::minutes(2) : std::chrono::minutes(1);
    Put(dir / c.olderName, c.olderText, older);
    Put(dir / c.newerName, c.newerText, newer);
    EXPECT_EQ(NewestKeptReplay(dir), dir / c.newerName) << c.what;
  }
}

// Two games that end together in two processes (here two threads) each keep
// their replay: neither takes the other's name.
TEST(KeptReplays, TwoGamesEndingAtOnceAreBothKept) {
  const fs::path dir = FreshPath("race");
  constexpr int kRounds = 300;
  constexpr std::size_t kKeepAll = 2 * kRounds;
  std::barrier together(2);
  std::string problems[2];
  const auto play = [&](int who) {
    for (int round = 0; round < kRounds; ++round) {
      char name[64];
      std::snprintf(name, sizeof name, "2026-01-01_00-%02d-%02d_exit_0hits.dem", round / 60,
                    round % 60);
      together.arrive_and_wait();
      const std::string problem =
          KeepReplay(dir, name, "game " + std::to_string(who) + "\n", kKeepAll);
      if (!problem.empty()) problems[who] += problem + "\n";
    }
  };
  std::thread other(play, 1);
  play(0);
  other.join();
  EXPECT_EQ(problems[0] + problems[1], "");
  EXPECT_EQ(Names(dir).size(), kKeepAll);
}

// --replay last with a file where the replays folder should be names the
// folder and what is wrong with it (a plain "no kept replay" would hide it).
TEST(KeptReplays, AFolderThatCannotBeReadIsNamedWithItsReason) {
  const fs::path data = FreshPath("unreadable-data");
  fs::create_directories(data / "pravonel");
  std::ofstream(data / "pravonel" / "replays") << "not a folder";
  const char* was = std::getenv("XDG_DATA_HOME");
  const std::string saved = was ? was : "";
  ASSERT_EQ(setenv("XDG_DATA_HOME", data.c_str(), 1), 0);
  GameOptions game;
  game.startupDirectory = PRAVONEL_SOURCE_DIR;
  game.replaySource = "last";
  ::testing::internal::CaptureStderr();
  const int status = GameMain(game);
  const std::string err = ::testing::internal::GetCapturedStderr();
  if (was) setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(status, kGameBadFile);
  EXPECT_NE(err.find((data / "pravonel" / "replays").string()), std::string::npos) << err;
  EXPECT_NE(err.find("Not a directory"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

// A game's name and header give its end in UTC: the same moment gives the
// same name in Tokyo and in New York.
TEST(KeptReplays, NamesAndHeadersAreInUtcWhateverTheTimeZone) {
  const char* was = std::getenv("TZ");
  const std::string saved = was ? was : "";
  constexpr std::time_t kMoment = 1767229200;  // 2026-01-01 01:00:00 UTC
  for (const char* zone : {"Asia/Tokyo", "America/New_York", "UTC"}) {
    setenv("TZ", zone, 1);
    tzset();
    EXPECT_EQ(KeptReplayName(kMoment, "exit", 0), "2026-01-01_01-00-00_exit_0hits.dem") << zone;
    EXPECT_EQ(EndedHeaderLine(kMoment), "ended: 2026-01-01T01:00:00Z") << zone;
  }
  if (was) setenv("TZ", saved.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}

}  // namespace
}  // namespace pravonel

// What is heard, frame by frame: the committed demos replayed with their
// sounds traced. Each sound must come on the frame of its event as the
// trace shows it, and tracing the sounds must change nothing else.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/headless/runner.h"

namespace pravonel::runner {
namespace {

const std::string kDemos = std::string(PRAVONEL_SOURCE_DIR) + "/tests/demos/";

struct Line {
  long frame = -1;
  std::string what, value;
};

struct SoundTrace {
  std::vector<Line> events;  // the trace's own lines, sounds left out
  std::map<long, std::set<std::string>> heard;  // "sound NAME" and "music NAME" by frame
  std::string withoutSounds;  // the trace text with the sound lines taken out

  bool Heard(long frame, const std::string& what) const {
    const auto found = heard.find(frame);
    return found != heard.end() && found->second.count(what) > 0;
  }
  std::vector<long> FramesOf(const std::string& what) const {
    std::vector<long> frames;
    for (const auto& [frame, sounds] : heard)
      if (sounds.count(what)) frames.push_back(frame);
    return frames;
  }
};

std::string Committed(const std::string& name) {
  std::ifstream in(kDemos + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The demo replayed as its run line says, with the sounds in the trace.
SoundTrace Replay(const std::string& demo) {
  std::vector<std::string> args{"--demo", kDemos + demo, "--sounds", "--trace", "-"};
  const std::string text = Committed(demo);
  const std::size_t run = text.find("# run:");
  std::istringstream runLine(text.substr(run + 6, text.find('\n', run) - run - 6));
  for (std::string word; runLine >> word;) args.push_back(word);
  std::ostringstream out, err;
  EXPECT_EQ(Main(args, out, err), kExitDone) << err.str();
  SoundTrace trace;
  std::istringstream in(out.str());
  for (std::string text; std::getline(in, text);) {
    std::istringstream words(text);
    Line line;
    if (!(words >> line.frame)) line.frame = -1;
    words >> line.what >> line.value;
    if (line.what == "sound" || line.what == "music") {
      trace.heard[line.frame].insert(line.what + " " + line.value);
      continue;
    }
    trace.withoutSounds += text + "\n";
    trace.events.push_back(line);
  }
  return trace;
}

int StageOf(const std::string& form) {
  return form.size() > 5 && form.rfind("Enemy", 0) == 0 ? form[5] - '0' : 0;
}

TEST(SoundTrace, AClearedGameIsHeardOnTheFramesOfItsEvents) {
  const SoundTrace trace = Replay("full_clear.dem");
  EXPECT_EQ(trace.withoutSounds, Committed("full_clear.trace"));
  EXPECT_TRUE(trace.Heard(0, "music title"));
  int stage = 0, defeats = 0;
  for (const Line& line : trace.events) {
    if (line.what == "scene") {
      EXPECT_TRUE(trace.Heard(line.frame, "music stage1")) << line.frame;
    }
    if (line.what != "form") continue;
    const int next = line.value == "none" ? 0 : StageOf(line.value);
    if (stage > 0) {
      ++defeats;
      // The form falls to a star on the frame its successor comes in.
      EXPECT_TRUE(trace.Heard(line.frame, "sound strike")) << line.frame;
      const bool last = next != stage;
      EXPECT_TRUE(trace.Heard(line.frame, last ? "sound defeat_last" : "sound defeat"))
          << line.value << " at " << line.frame;
      EXPECT_FALSE(trace.Heard(line.frame, last ? "sound defeat" : "sound defeat_last"));
    }
    if (next > stage) {
      EXPECT_TRUE(trace.Heard(line.frame, "music stage" + std::to_string(next))) << line.frame;
    }
    if (line.value == "none") {
      EXPECT_TRUE(trace.Heard(line.frame, "music clear"));
    }
    stage = next;
  }
  EXPECT_EQ(defeats, 9);
  // Each star is born of a fifth reflection, heard on its frame.
  const std::vector<long> stars = trace.FramesOf("sound star");
  ASSERT_FALSE(stars.empty());
  for (long frame : stars) EXPECT_TRUE(trace.Heard(frame, "sound reflect5")) << frame;
  for (int n = 1; n <= 4; ++n) EXPECT_FALSE(trace.FramesOf("sound reflect" + std::to_string(n)).empty()) << n;
  EXPECT_FALSE(trace.FramesOf("sound mirror").empty());
}

TEST(SoundTrace, EnemyFireIsHeardAtMostOnceInAFewFrames) {
  const std::vector<long> fire = Replay("full_clear.dem").FramesOf("sound fire");
  ASSERT_GT(fire.size(), 50u);
  for (std::size_t i = 1; i < fire.size(); ++i) EXPECT_GE(fire[i] - fire[i - 1], 6) << fire[i];
}

TEST(SoundTrace, HitsPauseAndRetryAreHeard) {
  const SoundTrace trace = Replay("pause_retry.dem");
  EXPECT_EQ(trace.withoutSounds, Committed("pause_retry.trace"));
  int hits = 0, scenes = 0;
  for (const Line& line : trace.events) {
    if (line.what == "hit") {
      ++hits;
      EXPECT_TRUE(trace.Heard(line.frame, "sound hit")) << line.frame;
    }
    if (line.what == "scene") {
      ++scenes;
      // START GAME and RETRY GAME: a press, and the stage's music from its start.
      EXPECT_TRUE(trace.Heard(line.frame, "sound press")) << line.frame;
      EXPECT_TRUE(trace.Heard(line.frame, "music stage1")) << line.frame;
    }
  }
  EXPECT_EQ(hits, 2);
  EXPECT_EQ(scenes, 2);
  EXPECT_EQ(trace.FramesOf("sound hit").size(), 2u);  // nothing else sounds like a hit
  EXPECT_FALSE(trace.FramesOf("sound pause").empty());
  EXPECT_FALSE(trace.FramesOf("sound resume").empty());
}

}  // namespace
}  // namespace pravonel::runner

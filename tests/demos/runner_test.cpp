// The runner as a whole: exit statuses and messages, the trace, and the
// promise that a recorded run replays to the same trace, every time.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/headless/runner.h"

namespace pravonel::runner {
namespace {

struct Outcome {
  int status = 0;
  std::string out, err;
};

Outcome RunWith(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  Outcome outcome;
  outcome.status = Main(args, out, err);
  outcome.out = out.str();
  outcome.err = err.str();
  return outcome;
}

std::string TempFile(const std::string& name, const std::string& text = "") {
  const std::string path = ::testing::TempDir() + name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(Runner, AMalformedDemoStopsWithStatusTwoAndOneLine) {
  const std::string path = TempFile("malformed.dem", "0 pointer 320 360\n# fine\n5 key 1 sideway\n");
  const Outcome outcome = RunWith({"--demo", path, "--trace", "-"});
  EXPECT_EQ(outcome.status, kExitBadInput);
  EXPECT_EQ(outcome.err, "pravonel-headless: " + path + ":3: 'sideway' is neither down nor up\n");
  EXPECT_EQ(outcome.out, "");  // nothing ran
}

TEST(Runner, AnUnreadableDemoStopsWithStatusTwo) {
  const Outcome outcome = RunWith({"--demo", ::testing::TempDir() + "absent.dem"});
  EXPECT_EQ(outcome.status, kExitBadInput);
  EXPECT_EQ(Lines(outcome.err).size(), 1u);
  EXPECT_NE(outcome.err.find("absent.dem: cannot read the demo"), std::string::npos);
}

TEST(Runner, ABadCommandLineStopsWithStatusTwo) {
  EXPECT_EQ(RunWith({"--frames"}).status, kExitBadInput);
  EXPECT_EQ(RunWith({"--frames", "ten"}).status, kExitBadInput);
  EXPECT_EQ(RunWith({"--seed", "-1"}).status, kExitBadInput);
  EXPECT_EQ(RunWith({"--trace-every", "0"}).status, kExitBadInput);
  const Outcome unknown = RunWith({"--fast"});
  EXPECT_EQ(unknown.status, kExitBadInput);
  EXPECT_EQ(unknown.err.rfind("pravonel-headless: unknown option '--fast'\n", 0), 0u);
  EXPECT_EQ(RunWith({"--help"}).status, kExitDone);
}

TEST(Runner, AnIdleRunTracesTheTitleAndItsSummary) {
  const Outcome outcome = RunWith({"--frames", "3", "--trace", "-", "--trace-every", "2"});
  EXPECT_EQ(outcome.status, kExitDone);
  EXPECT_EQ(outcome.out,
            "0 state ship=none enemy=none bullets=0 mirror=none factor=none\n"
            "2 state ship=none enemy=none bullets=0 mirror=none factor=none\n"
            "summary frames=3 hits=0 forms=0 cleared=no bullets=0\n");
}

TEST(Runner, ClosingTheWindowEndsTheRun) {
  const std::string path =
      TempFile("close.dem", "0 pointer 320 362\n0 button left down\n1 button left up\n"
                            "2 key 200 down\n9 close\n");
  const Outcome outcome = RunWith({"--demo", path, "--trace", "-", "--trace-every", "4"});
  EXPECT_EQ(outcome.status, kExitDone);
  EXPECT_EQ(outcome.out,
            "0 state ship=none enemy=none bullets=0 mirror=none factor=none\n"
            "1 scene 1\n"
            "1 form Enemy1aCharacter\n"
            "4 state ship=320.00,421.00 enemy=Enemy1aCharacter@320.00,-94.00 bullets=0 "
            "mirror=none factor=1.0000\n"
            "8 state ship=320.00,409.00 enemy=Enemy1aCharacter@320.00,-86.00 bullets=0 "
            "mirror=none factor=1.0000\n"
            "summary frames=9 hits=0 forms=0 cleared=no bullets=0\n");
}

TEST(Runner, ARecordedAutoplayReplaysToTheSameTraceEveryTime) {
  const std::string demo = ::testing::TempDir() + "recorded.dem";
  const Outcome played = RunWith({"--autoplay", "--frames", "1200", "--record", demo, "--trace",
                                  "-", "--trace-every", "100"});
  ASSERT_EQ(played.status, kExitDone) << played.err;
  EXPECT_NE(played.out.find("1 form Enemy1aCharacter\n"), std::string::npos);
  const Outcome replayed =
      RunWith({"--demo", demo, "--frames", "1200", "--trace", "-", "--trace-every", "100"});
  ASSERT_EQ(replayed.status, kExitDone) << replayed.err;
  EXPECT_EQ(replayed.out, played.out);
  const Outcome again =
      RunWith({"--demo", demo, "--frames", "1200", "--trace", "-", "--trace-every", "100"});
  EXPECT_EQ(again.out, replayed.out);
}

}  // namespace
}  // namespace pravonel::runner

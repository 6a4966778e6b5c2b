// The runner as a whole: exit statuses and messages, the trace, and the
// promise that a recorded run replays to the same trace, every time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/headless/runner.h"

namespace pravonel::runner {
namespace {

// Runs the headless runner inside the test process: each test passes a list of arguments to Main
// and judges the returned status, the two captured text streams and, for some, the files left on
// disk. Demos are written to the temporary directory first and then named on the command line, so
// a test reads as input, run and checks. Whole-text comparisons pin the exact trace format, while
// prefix and substring checks leave the rest of a message free to change.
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

// The unnamed stream is destroyed at the end of its statement, so the text is flushed and the file
// closed before the path is returned. An existing file of that name is overwritten, and binary
// mode keeps control bytes and newlines exactly as given.
std::string TempFile(const std::string& name, const std::string& text = "") {
  const std::string path = ::testing::TempDir() + name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// A closing newline adds no empty last line: "a\n" gives one line and empty text gives none. A
// size of 1 therefore means exactly one message line, whether or not it ends in a newline.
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
  // In turn: a value that is missing, one that is no number, one below zero, and a zero where at
  // least one is needed.
  EXPECT_EQ(RunWith({"--frames"}).status, kExitBadInput);
  EXPECT_EQ(RunWith({"--frames", "ten"}).status, kExitBadInput);
  EXPECT_EQ(RunWith({"--seed", "-1"}).status, kExitBadInput);
  EXPECT_EQ(RunWith({"--trace-every", "0"}).status, kExitBadInput);
  const Outcome unknown = RunWith({"--fast"});
  EXPECT_EQ(unknown.status, kExitBadInput);
  // Searching backwards from position 0 can match only at the start, so this is a "starts with"
  // check; whatever follows the first line is left open.
  EXPECT_EQ(unknown.err.rfind("pravonel-headless: unknown option '--fast'\n", 0), 0u);
  EXPECT_EQ(RunWith({"--help"}).status, kExitDone);
}

// A run line is a command line kept in the demo: it is held to the same
// bounds, and what is wrong is shown without raw control bytes.
TEST(Runner, ADemosRunLineIsCheckedLikeTheCommandLine) {
  struct Case {
    const char* run;
    const char* named;  // what the one line must hold
  };
  // The first value has 17 digits and would still fit in 64 bits, so it is the stated limit that
  // must refuse it. 4294967296 is one past the largest seed allowed. In the last case the escape
  // byte sits inside the number, and the message must spell it out as the four characters \x1B.
  const Case cases[] = {
      {"--frames 99999999999999999", "run line: --frames needs a whole number from 0 to "
                                     "1000000000000, not '99999999999999999'"},
      {"--frames -5", "run line: --frames needs a whole number from 0 to 1000000000000, not '-5'"},
      {"--seed 4294967296", "run line: --seed needs a whole number from 0 to 4294967295"},
      {"--seed 1 --frames 1\x1b[2J", "not '1\\x1B[2J'"},
  };
  for (const Case& c : cases) {
    const std::string path = TempFile("runline.dem", std::string("# run: ") + c.run + "\n");
    const Outcome outcome = RunWith({"--demo", path});
    EXPECT_EQ(outcome.status, kExitBadInput) << c.run;
    // An assertion rather than an expectation: a failure here leaves the test at once, and the
    // remaining cases do not run.
    ASSERT_EQ(Lines(outcome.err).size(), 1u) << outcome.err;
    EXPECT_EQ(outcome.err.rfind("pravonel-headless: " + path + ": run line: ", 0), 0u) << outcome.err;
    EXPECT_NE(outcome.err.find(c.named), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.err.find('\x1b'), std::string::npos) << c.run;
  }
  // Within bounds the run line still gives the run its frames.
  const std::string fine = TempFile("runline-fine.dem", "# run: --seed 3 --frames 4\n");
  const Outcome outcome = RunWith({"--demo", fine, "--trace", "-"});
  EXPECT_EQ(outcome.status, kExitDone) << outcome.err;
  // The space after the 4 matters: without it, a run of 40 frames would match too.
  EXPECT_NE(outcome.out.find("summary frames=4 "), std::string::npos) << outcome.out;
}

TEST(Runner, AHelpThatCannotBeWrittenIsNoSuccess) {
  std::ostringstream out, err;
  // Main is called directly because RunWith makes its own fresh streams, and this one has to be
  // broken beforehand. The error stream stays usable, so the message can still be read.
  out.setstate(std::ios::badbit);  // as a stream into a full disk ends up
  EXPECT_EQ(Main({"--help"}, out, err), kExitBadInput);
  EXPECT_EQ(Lines(err.str()).size(), 1u) << err.str();
  EXPECT_EQ(err.str().rfind("pravonel-headless: standard output: ", 0), 0u) << err.str();
}

TEST(Runner, AVersionWithControlBytesIsShownEscaped) {
  const std::string path = TempFile("version.dem", "# version: 9\x1b]0;owned\x07\n0 close\n");
  const Outcome outcome = RunWith({"--demo", path});
  EXPECT_EQ(outcome.err.find('\x1b'), std::string::npos) << outcome.err;
  EXPECT_EQ(outcome.err.find('\x07'), std::string::npos) << outcome.err;
  EXPECT_NE(outcome.err.find("recorded by version 9\\x1B]0;owned\\x07,"), std::string::npos)
      << outcome.err;
}

TEST(Runner, WheelLinesPastTheIntRangeInOneFrameAreAValidDemo) {
  std::string text;
  // 2200 steps of 1000000 make 2200000000, past the largest 32-bit int, 2147483647; the second
  // loop goes equally far below the smallest on the next frame. Three frames are run so that both
  // sums are reached.
  for (int line = 0; line < 2200; ++line) text += "0 wheel 1000000\n";
  for (int line = 0; line < 2200; ++line) text += "1 wheel -1000000\n";
  const Outcome outcome = RunWith({"--demo", TempFile("wheel_sum.dem", text), "--frames", "3"});
  EXPECT_EQ(outcome.status, kExitDone) << outcome.err;
}

TEST(Runner, AnIdleRunTracesTheTitleAndItsSummary) {
  const Outcome outcome = RunWith({"--frames", "3", "--trace", "-", "--trace-every", "2"});
  EXPECT_EQ(outcome.status, kExitDone);
  // Frames count from 0, so three frames are 0, 1 and 2, and a state line every second frame falls
  // on 0 and 2.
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
  // The button goes down on frame 0 and the scene starts on frame 1. Between frames 4 and 8 the
  // ship's y drops by 12, three a frame with the key held, while the enemy's rises by 8. The close
  // on frame 9 comes before that frame is counted, so the summary says 9, for frames 0 to 8.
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
  // The replay leaves out --autoplay, so its input has to come from the recorded demo. Frame count
  // and trace interval are repeated because the two outputs are compared as whole texts.
  const Outcome replayed =
      RunWith({"--demo", demo, "--frames", "1200", "--trace", "-", "--trace-every", "100"});
  ASSERT_EQ(replayed.status, kExitDone) << replayed.err;
  EXPECT_EQ(replayed.out, played.out);
  // A second replay in the same process would also show up state that one run leaves behind for
  // the next.
  const Outcome again =
      RunWith({"--demo", demo, "--frames", "1200", "--trace", "-", "--trace-every", "100"});
  EXPECT_EQ(again.out, replayed.out);
}

// Every output of the runner against a full device and against the demo it
// reads, named in three ways: status 2, one line naming the file, the demo
// untouched, no file left half written beside it.
struct OutputCase {
  // Written with its leading "--", which the directory name and the test name skip by adding 2 to
  // the pointer.
  const char* option;
  const char* target;  // "full": /dev/full; else a name of the demo itself
};

class RunnerOutputs : public ::testing::TestWithParam<OutputCase> {};

TEST_P(RunnerOutputs, AFailedOrForbiddenOutputStopsWithStatusTwoAndLosesNothing) {
  namespace fs = std::filesystem;
  const OutputCase& row = GetParam();
  // Not every platform has this device; the skip also returns from the test body.
  if (std::string(row.target) == "full" && !fs::exists("/dev/full")) GTEST_SKIP();
  // Each case gets a directory of its own, emptied first, because the count at the end takes in
  // every entry found there.
  const fs::path dir = ::testing::TempDir() + "outputs-" + (row.option + 2) + "-" + row.target;
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string demoText = "0 pointer 320 362\n0 button left down\n1 button left up\n";
  const fs::path demo = dir / "d.dem";
  std::ofstream(demo, std::ios::binary) << demoText;
  // The default is the "dotpath" case: the same file spelled with an extra "./", so comparing the
  // two path strings would not reveal the match.
  std::string target = (dir / "./d.dem").string();
  if (std::string(row.target) == "full") target = "/dev/full";
  if (std::string(row.target) == "name") target = demo.string();
  // The assignment inside the call sets the target and passes it on as the link's path. The link's
  // content, "d.dem", is relative and resolves from the link's own directory.
  if (std::string(row.target) == "symlink") fs::create_symlink("d.dem", target = (dir / "l.dem").string());
  // A hard link is a second name for the same file, so resolving paths cannot show that the two
  // are one.
  if (std::string(row.target) == "hardlink") fs::create_hard_link(demo, target = (dir / "h.dem").string());
  const Outcome outcome = RunWith({"--demo", demo.string(), "--autoplay", "--frames", "40",
                                   "--trace-every", "1", row.option, target});
  EXPECT_EQ(outcome.status, kExitBadInput);
  std::vector<std::string> problems;  // the lines besides the autoplayer's report
  for (const std::string& line : Lines(outcome.err))
    if (line.rfind("autoplay: ", 0) != 0) problems.push_back(line);
  ASSERT_EQ(problems.size(), 1u) << outcome.err;
  // The message must name the output as it was spelled on the command line, not a resolved form of
  // it.
  EXPECT_EQ(problems.front().rfind("pravonel-headless: " + target + ": ", 0), 0u) << outcome.err;
  std::ifstream in(demo, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), demoText);
  std::size_t files = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    ++files;
    // A name starting with a dot is taken for a leftover temporary file.
    EXPECT_NE(entry.path().filename().string().rfind('.', 0), 0u) << "left behind: " << entry.path();
  }
  // The demo alone makes one entry, and a link case adds a second; /dev/full lies outside the
  // directory and adds none.
  EXPECT_EQ(files, fs::exists(dir / "l.dem") || fs::exists(dir / "h.dem") ? 2u : 1u);
}

// Three output options times five targets, fifteen cases; a new output option needs its own five
// rows.
INSTANTIATE_TEST_SUITE_P(
    EachOutput, RunnerOutputs,
    ::testing::Values(OutputCase{"--trace", "full"}, OutputCase{"--trace", "name"},
                      OutputCase{"--trace", "dotpath"}, OutputCase{"--trace", "symlink"},
                      OutputCase{"--trace", "hardlink"}, OutputCase{"--record", "full"},
                      OutputCase{"--record", "name"}, OutputCase{"--record", "dotpath"},
                      OutputCase{"--record", "symlink"}, OutputCase{"--record", "hardlink"},
                      OutputCase{"--autoplay-log", "full"}, OutputCase{"--autoplay-log", "name"},
                      OutputCase{"--autoplay-log", "dotpath"},
                      OutputCase{"--autoplay-log", "symlink"},
                      OutputCase{"--autoplay-log", "hardlink"}),
    [](const ::testing::TestParamInfo<OutputCase>& info) {
      // Test names may hold only letters, digits and underscores, so "--autoplay-log" with "full"
      // becomes "autoplay_log_full". Each pair must give a different name.
      std::string name = std::string(info.param.option + 2) + "_" + info.param.target;
      for (char& c : name)
        if (c == '-') c = '_';
      return name;
    });

TEST(Runner, TwoOutputsToOneFileAreRefused) {
  const std::string path = ::testing::TempDir() + "both.out";
  // Removed beforehand so that the last check speaks for this run: the refusal has to leave no
  // file at the path, not even an empty one.
  std::filesystem::remove(path);
  const Outcome outcome = RunWith({"--frames", "3", "--trace", path, "--record", path});
  EXPECT_EQ(outcome.status, kExitBadInput);
  EXPECT_EQ(outcome.err, "pravonel-headless: " + path +
                             ": the recorded demo and the trace are the same file\n");
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(Runner, ARunWritesEveryOutputInPlace) {
  const std::string trace = ::testing::TempDir() + "inplace.trace";
  const std::string log = ::testing::TempDir() + "inplace.log";
  const Outcome outcome = RunWith({"--autoplay", "--frames", "30", "--trace", trace,
                                   "--autoplay-log", log, "--trace-every", "10"});
  ASSERT_EQ(outcome.status, kExitDone) << outcome.err;
  std::ifstream in(trace);
  const std::string text(std::istreambuf_iterator<char>(in), {});
  EXPECT_NE(text.find("summary frames=30 "), std::string::npos) << text;
  // This overload of file_size throws if the log is missing, which also fails the test.
  EXPECT_GT(std::filesystem::file_size(log), 0u);
}

}  // namespace
}  // namespace pravonel::runner

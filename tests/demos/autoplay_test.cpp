// The autoplayer: it clears the whole game through the inputs alone, and it
// takes over a game in any state a person might have left it in.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/headless/runner.h"

namespace pravonel::runner {
namespace {

const char* const kForms[] = {"Enemy1aCharacter", "Enemy1bCharacter", "Enemy1cCharacter",
                              "Enemy2aCharacter", "Enemy2bCharacter", "Enemy2cCharacter",
                              "Enemy3aCharacter", "Enemy3bCharacter", "Enemy3cCharacter"};

// The form lines of a trace, in order, without their frames.
std::vector<std::string> FormsOf(const std::string& trace) {
  std::vector<std::string> forms;
  std::istringstream in(trace);
  for (std::string frame, word, rest; in >> frame >> word && std::getline(in, rest);)
    if (word == "form") forms.push_back(rest.substr(1));
  return forms;
}

std::string Play(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  EXPECT_EQ(Main(args, out, err), kExitDone) << err.str();
  return out.str();
}

void ExpectCleared(const std::string& trace) {
  std::vector<std::string> expected(std::begin(kForms), std::end(kForms));
  expected.push_back("none");
  EXPECT_EQ(FormsOf(trace), expected);
  EXPECT_NE(trace.find(" clear\n"), std::string::npos);
  EXPECT_NE(trace.find(" forms=9 cleared=yes "), std::string::npos);
}

TEST(Autoplay, ClearsTheGameFromTheTitle) {
  ExpectCleared(Play({"--autoplay", "--trace", "-"}));
}

TEST(Autoplay, TakesOverAPausedGameWithTheButtonHeldOnExit) {
  // Into the game, the pause menu open, the left button pressed on EXIT GAME
  // and never released: letting go there would end the program.
  const std::string demo = ::testing::TempDir() + "paused.dem";
  std::ofstream(demo) << "0 pointer 320 362\n0 button left down\n1 button left up\n"
                         "30 key 208 down\n40 key 1 down\n41 key 1 up\n"
                         "50 pointer 320 410\n51 button left down\n";
  const std::string trace = Play({"--demo", demo, "--autoplay", "--trace", "-"});
  ExpectCleared(trace);
}

}  // namespace
}  // namespace pravonel::runner

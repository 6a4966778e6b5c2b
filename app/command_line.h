// The game's command line, `pravonel [options]`: parsed into GameOptions
// without touching the display, so every answer can be checked in a test.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/game.h"

namespace pravonel {

struct CommandLine {
  enum class Action { kPlay, kHelp, kVersion, kBadUsage };
  Action action = Action::kPlay;
  GameOptions options;    // for kPlay
  std::string problem;    // for kBadUsage: what was wrong, naming the option
};

inline constexpr int kExitNotWritten = 1;  // --help or --version met a full disk or closed pipe
inline constexpr int kExitBadUsage = 2;
inline constexpr int kScaleMin = 1;
inline constexpr int kScaleMax = 8;

// `arguments` are the words after the program name.
CommandLine ParseCommandLine(const std::vector<std::string_view>& arguments);

// One option of the command line, as --help shows it.
struct CommandLineOption {
  const char* shortName;  // "-h", or nullptr
  const char* name;       // "--scale"
  const char* value;      // "N" for an option that takes a value, else nullptr
  std::array<const char*, 2> help;  // one or two lines; the second may be nullptr
};

// Every option, in the order --help lists them.
std::span<const CommandLineOption> CommandLineOptions();

// What --help prints.
std::string UsageText();

// The whole program: parse, then answer or hand the options to `play`
// (the desktop's PlayerGame, the browser's HostGame). Returns the exit status.
using PlayFunction = std::function<int(GameOptions)>;
int RunCommandLine(int argc, const char* const* argv, const PlayFunction& play);

}  // namespace pravonel

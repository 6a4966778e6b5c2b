// The game's command line, `pravonel [options]`: parsed into GameOptions
// without touching the display, so every answer can be checked in a test.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/game.h"

namespace pravonel {

struct CommandLine {
  enum class Action { kPlay, kHelp, kVersion, kShare, kImport, kBadUsage };
  Action action = Action::kPlay;
  GameOptions options;    // for kPlay
  std::string shareSource;  // for kShare: the demo whose link is asked for
  std::string importSource;  // for kImport: the replay to bring in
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
// (the desktop's PlayerGame, the browser's HostGame). --share asks `share`
// for the link (the desktop's PlayerShareLink; without one, as in the
// browser, it is refused). Returns the exit status.
using PlayFunction = std::function<int(GameOptions)>;
using ShareFunction =
    std::function<std::optional<std::string>(const std::string& source, std::string& problem)>;
// --import asks `import` to bring the replay in (the desktop's PlayerImport;
// without one it is refused); it returns the exit status.
using ImportFunction = std::function<int(const std::string& source)>;
int RunCommandLine(int argc, const char* const* argv, const PlayFunction& play,
                   const ShareFunction& share = nullptr, const ImportFunction& import = nullptr);

}  // namespace pravonel

/*
 * Turns the words after the program name into one action and carries it out, returning the exit
 * status. RunCommandLine collects the words, ParseCommandLine reduces them to a CommandLine, and a
 * switch on its action prints an answer or calls one of the caller's functions. The option table
 * serves both sides: parsing looks up there which options take a value, and the help text is built
 * from the same rows. Nothing runs until all the words are parsed, so a mistake late in the line
 * still stops the game from starting.
 */
#include "app/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "app/settings/language_choice.h"
#include "services/whole_number.h"
#include "services/say.h"

namespace pravonel {
namespace {

constexpr std::string_view kHint = "try 'pravonel --help'";

// Applies an option that takes a value; "" when it was fine, else the problem.
std::string TakeValue(std::string_view name, std::string_view value, CommandLine& line) {
  GameOptions& options = line.options;
  if (name == "--scale") {
    const auto scale = WholeNumber(value, kScaleMin, kScaleMax);
    // The limits are spelled out here and again in the --help row, so a change to kScaleMin or
    // kScaleMax needs both texts changed too.
    if (!scale) return "--scale wants a whole number from 1 to 8, not " + Quoted(value);
    options.scale = *scale;
  } else if (name == "--lang") {
    const auto language = LanguageOfCode(value);
    if (!language) return "--lang wants 'ja' or 'en', not " + Quoted(value);
    options.language = language;
  } else if (value.empty()) {
    // Reached by "--record=" and the other file options. An empty source must not get through:
    // ParseCommandLine takes an empty shareSource or importSource to mean that the option was not
    // given.
    return "option " + std::string(name) + " wants a file name, not an empty one";
  } else if (name == "--record") {
    options.recordPath = std::filesystem::path(value);
  } else if (name == "--share") {
    line.shareSource = std::string(value);
  } else if (name == "--import") {
    line.importSource = std::string(value);
  } else {
    // Only --replay is left by elimination. A new row with a value in kOptions needs its own
    // branch above, or its value would land here.
    options.replaySource = std::string(value);
  }
  return "";
}

// Declared ahead because its definition needs kOptions, which stands below the parser.
bool TakesValue(std::string_view name);

// Starts from a fresh CommandLine, so whatever was parsed before the mistake is dropped: "--help
// --scale 9" is bad usage, not help.
CommandLine BadUsage(std::string problem) {
  CommandLine line;
  line.action = CommandLine::Action::kBadUsage;
  line.problem = std::move(problem);
  return line;
}

// Writes an answer to standard output: 0 when it arrived whole, else a line
// on stderr and kExitNotWritten (a help written into a full disk or a closed
// pipe is no success).
int Answer(const std::string& text, const char* what) {
  // fputs may only fill the buffer; the flush makes a failed write show up here, while errno still
  // tells why.
  const bool written = std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
  if (written) return 0;
  std::fprintf(stderr, "pravonel: standard output: %s could not be written: %s\n", what,
               std::strerror(errno));
  return kExitNotWritten;
}

}  // namespace

// Reads left to right and stops at the first problem. A later option overwrites an earlier one, so
// "--scale 2 --scale 3" gives 3.
CommandLine ParseCommandLine(const std::vector<std::string_view>& arguments) {
  CommandLine line;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view word = arguments[i];
    // --name=value is the same as --name value.
    std::optional<std::string_view> attached;
    // Splits at the first '=' only: "--record=a=b" gives the name "--record" and the value "a=b".
    // Words without the two dashes stay whole.
    if (const auto equals = word.find('='); word.starts_with("--") && equals != word.npos) {
      attached = word.substr(equals + 1);
      word = word.substr(0, equals);
    }
    if (TakesValue(word)) {
      if (!attached && i + 1 == arguments.size())
        return BadUsage("option " + std::string(word) + " wants a value");
      // The next word is taken whatever it looks like: "--record --mute" records to a file called
      // "--mute". The increment happens only without an attached value, and the test above keeps
      // it within the list.
      const std::string_view value = attached ? *attached : arguments[++i];
      if (auto problem = TakeValue(word, value, line); !problem.empty())
        return BadUsage(std::move(problem));
      continue;
    }
    if (attached) return BadUsage("option " + std::string(word) + " takes no value");
    if (word == "-h" || word == "--help") {
      line.action = CommandLine::Action::kHelp;
    } else if (word == "--version") {
      // Help wins over the version when both are asked for.
      if (line.action != CommandLine::Action::kHelp) line.action = CommandLine::Action::kVersion;
    } else if (word == "--fullscreen") {
      line.options.fullscreen = true;
    } else if (word == "--window") {
      // Stores false rather than leaving the field unset, because unset means the remembered
      // window mode.
      line.options.fullscreen = false;
    } else if (word == "--mute") {
      line.options.mute = true;
    } else if (word.starts_with("-")) {
      return BadUsage("unknown option " + Quoted(word));
    } else {
      // An empty word ends up here too, as it starts with no dash.
      return BadUsage("unexpected argument " + Quoted(word));
    }
  }
  // The help and the version answer first; a link is no game.
  if (!line.shareSource.empty() && line.action == CommandLine::Action::kPlay)
    line.action = CommandLine::Action::kShare;
  // A replay brought in is played without a window: no game either.
  if (!line.importSource.empty() && line.action == CommandLine::Action::kPlay)
    line.action = CommandLine::Action::kImport;
  // Each step above changes the action only while it is still kPlay, so with both --share and
  // --import the share wins.
  return line;
}

namespace {

// Every option, as --help lists it. The man page and the README describe
// the same ones (a test holds the three together).
constexpr CommandLineOption kOptions[] = {
    {"-h", "--help", nullptr, {"show this help and exit"}},
    {nullptr, "--version", nullptr, {"show the game's version and exit"}},
    {nullptr, "--fullscreen", nullptr, {"start fullscreen (Alt+Enter or F11 switches in the game)"}},
    {nullptr, "--window", nullptr, {"start in a window"}},
    {nullptr, "--scale", "N",
     {"start in a window N x 640 by N x 480 pixels (N from 1 to 8);",
      "with --fullscreen, the size the window returns to"}},
    {nullptr, "--lang", "LANG", {"the language of the texts: ja (Japanese) or en (English)"}},
    {nullptr, "--mute", nullptr, {"start with the sound muted (M switches it in the game)"}},
    {nullptr, "--record", "FILE", {"also write this game's input to FILE as a demo"}},
    {nullptr, "--replay", "FILE",
     {"watch a recorded demo or a replay link ('last': the newest",
      "kept game; a link: an address ending #r1..., or r1... alone)"}},
    {nullptr, "--share", "FILE",
     {"print a link that plays demo FILE in a browser ('last' too);",
      "where it points: [share] base in the settings file"}},
    {nullptr, "--import", "FILE",
     {"play a replay (a file or a link) without a window, and keep",
      "it as a game played here: its results count for the bests"}},
};

// "  -h, --help        show this help and exit": the names, padded to the
// column where every explanation starts.
constexpr std::size_t kHelpColumn = 20;

// Options without a short name get four spaces, the width of "-h, ", so the long names line up.
// For --help the names take 12 characters and 8 spaces fill up to column 20.
std::string OptionLines(const CommandLineOption& option) {
  std::string names = option.shortName ? std::string(option.shortName) + ", " : "    ";
  names += option.name;
  if (option.value) names += std::string(" ") + option.value;
  std::string lines = "  " + names;
  // Tested before subtracting, as the sizes are unsigned; names that reach the column still get
  // one space.
  lines += std::string(lines.size() < kHelpColumn ? kHelpColumn - lines.size() : 1, ' ');
  lines += option.help[0];
  lines += '\n';
  if (option.help[1]) lines += std::string(kHelpColumn, ' ') + option.help[1] + '\n';
  return lines;
}

}  // namespace

std::span<const CommandLineOption> CommandLineOptions() { return kOptions; }

std::string UsageText() {
  std::string text = "Usage: pravonel [options]\n"
                     "A shooting game in which your only weapon is a mirror.\n\nOptions:\n";
  for (const CommandLineOption& option : kOptions) text += OptionLines(option);
  return text + R"(When an option is given twice, the last one counts; --fullscreen and --window
override the remembered window. In the game, M mutes and unmutes the sound.

Environment:
  LC_ALL, LC_MESSAGES, LANG
                    without --lang or a remembered language, the first one set
                    chooses: ja*, C, POSIX or none: Japanese; others: English
  PRAVONEL_DATA     a folder to read the game's data (pictures, sounds, font)
  XDG_CONFIG_HOME   settings are kept in $XDG_CONFIG_HOME/pravonel/settings.ini
                    (default ~/.config/pravonel/settings.ini)
  XDG_DATA_HOME     finished games are kept in $XDG_DATA_HOME/pravonel/replays/
                    (default ~/.local/share/pravonel/replays/), the record
                    runs apart in $XDG_DATA_HOME/pravonel/bests/

Exit status: 0 after a normal end; 1 when no window can be opened, the help,
the version or the link cannot be written, or a recorded demo cannot be kept;
2 for a bad option, a demo or link that cannot be read or written, --record
naming the demo being replayed, or a replay --import refuses (another
version's, or one that leaves its checkpoints); 3 when a replay leaves the
recorded game (desynchronised).
)";
}

namespace {

// Compares long names only, so a short name given to an option with a value would not be found.
// Unknown names give false and are left to the parser to report.
bool TakesValue(std::string_view name) {
  for (const CommandLineOption& option : kOptions)
    if (name == option.name) return option.value != nullptr;
  return false;
}

}  // namespace

int RunCommandLine(int argc, const char* const* argv, const PlayFunction& play,
                   const ShareFunction& share, const ImportFunction& import) {
  std::vector<std::string_view> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  const CommandLine line = ParseCommandLine(arguments);
  switch (line.action) {
    case CommandLine::Action::kHelp:
      return Answer(UsageText(), "the help");
    case CommandLine::Action::kVersion:
      return Answer("pravonel " PRAVONEL_VERSION "\n", "the version");
    case CommandLine::Action::kShare: {
      // Stands as the message when no `share` was given; otherwise `share` may replace it.
      std::string problem = "--share has no use here";
      const std::optional<std::string> link = share ? share(line.shareSource, problem) : std::nullopt;
      if (!link) {
        Say(problem);
        return kExitBadUsage;
      }
      return Answer(*link + "\n", "the link");
    }
    case CommandLine::Action::kImport:
      if (!import) {
        Say("--import has no use here");
        return kExitBadUsage;
      }
      return import(line.importSource);
    case CommandLine::Action::kBadUsage:
      Say(line.problem + "; " + std::string(kHint));
      return kExitBadUsage;
    case CommandLine::Action::kPlay:
      break;
  }
  // Only kPlay gets here. `play` must be set, since unlike `share` and `import` it is called
  // without a test.
  return play(line.options);
}

}  // namespace pravonel

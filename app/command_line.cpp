#include "app/command_line.h"

#include <charconv>
#include <cstdio>
#include <optional>


namespace pravonel {
namespace {

constexpr std::string_view kHint = "try 'pravonel --help'";

std::string Quoted(std::string_view word) {
  // Appended piece by piece: "'" + string + "'" trips a false -Wrestrict
  // warning of GCC 12 in optimised builds.
  std::string quoted;
  quoted.reserve(word.size() + 2);
  quoted += '\'';
  quoted += word;
  quoted += '\'';
  return quoted;
}

std::optional<int> Scale(std::string_view value) {
  int scale = 0;
  const char* end = value.data() + value.size();
  const auto [stop, error] = std::from_chars(value.data(), end, scale);
  if (error != std::errc() || stop != end || scale < kScaleMin || scale > kScaleMax)
    return std::nullopt;
  return scale;
}

std::optional<texts::Language> Language(std::string_view value) {
  if (value == "ja") return texts::Language::kJapanese;
  if (value == "en") return texts::Language::kEnglish;
  return std::nullopt;
}

// Applies an option that takes a value; "" when it was fine, else the problem.
std::string TakeValue(std::string_view name, std::string_view value, GameOptions& options) {
  if (name == "--scale") {
    const auto scale = Scale(value);
    if (!scale) return "--scale wants a whole number from 1 to 8, not " + Quoted(value);
    options.scale = *scale;
  } else if (name == "--lang") {
    const auto language = Language(value);
    if (!language) return "--lang wants 'ja' or 'en', not " + Quoted(value);
    options.language = language;
  } else if (value.empty()) {
    return "option " + std::string(name) + " wants a file name, not an empty one";
  } else if (name == "--record") {
    options.recordPath = std::filesystem::path(value);
  } else {
    options.replaySource = std::string(value);
  }
  return "";
}

bool TakesValue(std::string_view name) {
  return name == "--scale" || name == "--lang" || name == "--record" || name == "--replay";
}

CommandLine BadUsage(std::string problem) {
  CommandLine line;
  line.action = CommandLine::Action::kBadUsage;
  line.problem = std::move(problem);
  return line;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string_view>& arguments) {
  CommandLine line;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view word = arguments[i];
    // --name=value is the same as --name value.
    std::optional<std::string_view> attached;
    if (const auto equals = word.find('='); word.starts_with("--") && equals != word.npos) {
      attached = word.substr(equals + 1);
      word = word.substr(0, equals);
    }
    if (TakesValue(word)) {
      if (!attached && i + 1 == arguments.size())
        return BadUsage("option " + std::string(word) + " wants a value");
      const std::string_view value = attached ? *attached : arguments[++i];
      if (auto problem = TakeValue(word, value, line.options); !problem.empty())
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
      line.options.fullscreen = false;
    } else if (word.starts_with("-")) {
      return BadUsage("unknown option " + Quoted(word));
    } else {
      return BadUsage("unexpected argument " + Quoted(word));
    }
  }
  return line;
}

std::string UsageText() {
  return R"(Usage: pravonel [options]
A shooting game in which your only weapon is a mirror.

Options:
  -h, --help        show this help and exit
      --version     show the game's version and exit
      --fullscreen  start fullscreen (Alt+Enter or F11 switches in the game)
      --window      start in a window
      --scale N     start in a window N x 640 by N x 480 pixels (N from 1 to 8);
                    with --fullscreen, the size the window returns to
      --lang LANG   the language of the texts: ja (Japanese) or en (English)
      --record FILE also write this game's input to FILE as a demo
      --replay FILE watch a recorded demo; FILE 'last' is the newest kept game
When an option is given twice, the last one counts; --fullscreen and --window
override the remembered window.

Environment:
  LC_ALL, LC_MESSAGES, LANG
                    without --lang or a remembered language, the first one set
                    chooses: ja*, C, POSIX or none: Japanese; others: English
  PRAVONEL_DATA     a folder to read the game's data (pictures and font) from
  XDG_CONFIG_HOME   settings are kept in $XDG_CONFIG_HOME/pravonel/settings.ini
                    (default ~/.config/pravonel/settings.ini)
  XDG_DATA_HOME     finished games are kept in $XDG_DATA_HOME/pravonel/replays/
                    (default ~/.local/share/pravonel/replays/)

Exit status: 0 after a normal end, 1 when no window can be opened, 2 for a bad
option or an unreadable demo.
)";
}

int RunCommandLine(int argc, const char* const* argv, const PlayFunction& play) {
  std::vector<std::string_view> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  const CommandLine line = ParseCommandLine(arguments);
  switch (line.action) {
    case CommandLine::Action::kHelp:
      std::fputs(UsageText().c_str(), stdout);
      return 0;
    case CommandLine::Action::kVersion:
      std::printf("pravonel %s\n", PRAVONEL_VERSION);
      return 0;
    case CommandLine::Action::kBadUsage:
      std::fprintf(stderr, "pravonel: %s; %.*s\n", line.problem.c_str(),
                   static_cast<int>(kHint.size()), kHint.data());
      return kExitBadUsage;
    case CommandLine::Action::kPlay:
      break;
  }
  return play(line.options);
}

}  // namespace pravonel

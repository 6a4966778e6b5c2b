#include "app/command_line.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/settings/language_choice.h"

namespace pravonel::testing {
namespace {

using Action = CommandLine::Action;
using texts::Language;

// Lets a test pass a braced list of words. The views do not own their text, so the strings behind
// them must live through the call.
CommandLine Parse(std::vector<std::string_view> words) { return ParseCommandLine(words); }

TEST(CommandLine, OptionsFillTheGameOptions) {
  // An empty optional, a scale of 0 and an empty path all mean that the option was not given. The
  // rows also fix the rules for repeats and order: the last of several values wins, so "--scale 2
  // --scale 4" gives 4, and help wins over the version even when it comes second. A value may
  // follow as the next word or after '=', and a lone "-" is accepted as a replay source.
  const struct Case {
    std::vector<std::string_view> words;
    Action action;
    std::optional<bool> fullscreen;
    int scale;
    std::optional<Language> language;
    std::string record, replay;
  } cases[] = {
      {{}, Action::kPlay, {}, 0, {}, "", ""},
      {{"-h"}, Action::kHelp, {}, 0, {}, "", ""},
      {{"--help"}, Action::kHelp, {}, 0, {}, "", ""},
      {{"--version"}, Action::kVersion, {}, 0, {}, "", ""},
      {{"--version", "--help"}, Action::kHelp, {}, 0, {}, "", ""},
      {{"--fullscreen"}, Action::kPlay, true, 0, {}, "", ""},
      {{"--window"}, Action::kPlay, false, 0, {}, "", ""},
      {{"--fullscreen", "--window"}, Action::kPlay, false, 0, {}, "", ""},
      {{"--window", "--fullscreen"}, Action::kPlay, true, 0, {}, "", ""},
      {{"--scale", "1"}, Action::kPlay, {}, 1, {}, "", ""},
      {{"--scale", "8"}, Action::kPlay, {}, 8, {}, "", ""},
      {{"--scale=3"}, Action::kPlay, {}, 3, {}, "", ""},
      {{"--scale", "2", "--scale", "4"}, Action::kPlay, {}, 4, {}, "", ""},
      {{"--lang", "ja"}, Action::kPlay, {}, 0, Language::kJapanese, "", ""},
      {{"--lang", "en"}, Action::kPlay, {}, 0, Language::kEnglish, "", ""},
      {{"--lang=en"}, Action::kPlay, {}, 0, Language::kEnglish, "", ""},
      {{"--record", "game.dem"}, Action::kPlay, {}, 0, {}, "game.dem", ""},
      {{"--record=dir/a b.dem"}, Action::kPlay, {}, 0, {}, "dir/a b.dem", ""},
      {{"--replay", "last"}, Action::kPlay, {}, 0, {}, "", "last"},
      {{"--replay", "/tmp/x.dem"}, Action::kPlay, {}, 0, {}, "", "/tmp/x.dem"},
      {{"--replay", "-"}, Action::kPlay, {}, 0, {}, "", "-"},
      {{"--replay", "https://host/#r1.AAAA"}, Action::kPlay, {}, 0, {}, "", "https://host/#r1.AAAA"},
      {{"--fullscreen", "--scale", "2", "--lang", "en", "--record", "r.dem"}, Action::kPlay,
       true, 2, Language::kEnglish, "r.dem", ""},
  };
  for (const Case& c : cases) {
    std::string shown;
    // Joins the words for the failure messages, since a row has no name of its own.
    for (auto word : c.words) shown += std::string(word) + " ";
    const CommandLine line = Parse(c.words);
    EXPECT_EQ(line.action, c.action) << shown << line.problem;
    EXPECT_EQ(line.problem, "") << shown;
    EXPECT_EQ(line.options.fullscreen, c.fullscreen) << shown;
    EXPECT_EQ(line.options.scale, c.scale) << shown;
    EXPECT_EQ(line.options.language, c.language) << shown;
    EXPECT_EQ(line.options.recordPath, c.record) << shown;
    EXPECT_EQ(line.options.replaySource, c.replay) << shown;
  }
}

TEST(CommandLine, ABadOptionOrValueIsNamedInTheProblem) {
  // A rejected word is expected in quotes, exactly as typed; where a value is missing or not
  // wanted, the problem has to name the option. An unknown option is reported even after --help.
  // The scale must be a whole number from 1 to 8 with nothing around it, so "2x" and " 2" are
  // refused. The twenty nines exceed 64 bits and must be refused, not wrapped into some smaller
  // number.
  const struct Case {
    std::vector<std::string_view> words;
    std::string named;
  } cases[] = {
      {{"--bogus"}, "'--bogus'"},
      {{"-x"}, "'-x'"},
      {{"--help", "--bogus"}, "'--bogus'"},
      {{"--FULLSCREEN"}, "'--FULLSCREEN'"},
      {{"game.dem"}, "'game.dem'"},
      {{"--scale"}, "--scale"},
      {{"--scale", "0"}, "'0'"},
      {{"--scale", "9"}, "'9'"},
      {{"--scale", "-1"}, "'-1'"},
      {{"--scale", "2x"}, "'2x'"},
      {{"--scale", " 2"}, "' 2'"},
      {{"--scale", ""}, "''"},
      {{"--scale", "99999999999999999999"}, "'99999999999999999999'"},
      {{"--scale="}, "''"},
      {{"--lang", "fr"}, "'fr'"},
      {{"--lang", "JA"}, "'JA'"},
      {{"--lang"}, "--lang"},
      {{"--record"}, "--record"},
      {{"--record", ""}, "--record"},
      {{"--replay"}, "--replay"},
      {{"--replay="}, "--replay"},
      {{"--share"}, "--share"},
      {{"--share", ""}, "--share"},
      {{"--window=yes"}, "--window"},
      {{"--help=1"}, "--help"},
  };
  for (const Case& c : cases) {
    const CommandLine line = Parse(c.words);
    EXPECT_EQ(line.action, Action::kBadUsage) << c.named;
    EXPECT_NE(line.problem.find(c.named), std::string::npos) << line.problem;
    // The problem is printed as a single line after the program's name, so it must not contain a
    // line break itself.
    EXPECT_EQ(line.problem.find('\n'), std::string::npos) << line.problem;
  }
}

// --share asks for a link and plays nothing; the help and the version still
// answer first.
TEST(CommandLine, ShareAsksForALink) {
  const struct Case {
    std::vector<std::string_view> words;
    Action action;
    // The source is stored even when help or the version wins, so the action alone decides whether
    // a link is made.
    std::string share;
  } cases[] = {
      {{"--share", "last"}, Action::kShare, "last"},
      {{"--share=game.dem"}, Action::kShare, "game.dem"},
      {{"--share", "a.dem", "--share", "b.dem"}, Action::kShare, "b.dem"},
      {{"--share", "a.dem", "--help"}, Action::kHelp, "a.dem"},
      {{"--version", "--share", "a.dem"}, Action::kVersion, "a.dem"},
  };
  for (const Case& c : cases) {
    const CommandLine line = Parse(c.words);
    EXPECT_EQ(line.action, c.action) << c.share;
    EXPECT_EQ(line.shareSource, c.share);
  }
  // The program prints what the share function gives, or its one line.
  const char* argv[] = {"pravonel", "--share", "x.dem"};
  // Stands for the game. Its 99 differs from the 0 expected of a successful share, so a run that
  // played and returned this result would fail.
  const auto nothing = [](GameOptions) { return 99; };
  ::testing::internal::CaptureStdout();
  // The link goes to standard output with nothing but a newline added, which lets a script use it
  // directly.
  EXPECT_EQ(RunCommandLine(3, argv, nothing,
                           [](const std::string& source, std::string&) -> std::optional<std::string> {
                             return "https://host/#r1." + source;
                           }),
            0);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "https://host/#r1.x.dem\n");
  ::testing::internal::CaptureStderr();
  // An empty result means failure, and the reason comes back through the reference. It goes to
  // standard error behind the program's name, with the bad-usage exit code.
  EXPECT_EQ(RunCommandLine(3, argv, nothing,
                           [](const std::string&, std::string& problem) -> std::optional<std::string> {
                             problem = "x.dem: cannot read the demo";
                             return std::nullopt;
                           }),
            kExitBadUsage);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "pravonel: x.dem: cannot read the demo\n");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunCommandLine(3, argv, nothing), kExitBadUsage) << "no share function: refused";
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("--share"), std::string::npos);
}

// --import brings a replay in and plays nothing; the help still answers
// first, and without an import function (the browser) it is refused.
TEST(CommandLine, ImportBringsAReplayIn) {
  // The source is left out of the table and checked separately below. An empty value after '='
  // counts as a missing one.
  const struct Case {
    std::vector<std::string_view> words;
    Action action;
  } cases[] = {
      {{"--import", "game.dem"}, Action::kImport},
      {{"--import=game.dem"}, Action::kImport},
      {{"--import", "game.dem", "--help"}, Action::kHelp},
      {{"--import"}, Action::kBadUsage},
      {{"--import="}, Action::kBadUsage},
  };
  for (const Case& c : cases) EXPECT_EQ(Parse(c.words).action, c.action) << c.words.size();
  EXPECT_EQ(Parse({"--import", "a.dem", "--import", "b.dem"}).importSource, "b.dem");
  const char* argv[] = {"pravonel", "--import", "x.dem"};
  const auto nothing = [](GameOptions) { return 99; };
  std::string asked;
  // The null takes the place of the share function, because the import function comes after it.
  // The 2 it returns has to come out unchanged as the exit code.
  EXPECT_EQ(RunCommandLine(3, argv, nothing, nullptr,
                           [&asked](const std::string& source) {
                             asked = source;
                             return 2;
                           }),
            2);
  EXPECT_EQ(asked, "x.dem");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunCommandLine(3, argv, nothing), kExitBadUsage) << "no import function: refused";
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("--import"), std::string::npos);
}

TEST(CommandLine, TheHelpNamesEveryOptionAndTheEnvironment) {
  const std::string usage = UsageText();
  for (const char* word :
       {"-h, --help", "--version", "--fullscreen", "--window", "--scale N", "--lang", "--record FILE",
        "--replay FILE", "--share FILE", "--import FILE", "PRAVONEL_DATA", "XDG_CONFIG_HOME",
        "XDG_DATA_HOME", "LANG"})
    EXPECT_NE(usage.find(word), std::string::npos) << word;
  // Takes the text line by line: end - start is the length without the newline, so a line of 80
  // characters passes and one of 81 fails. Starting again at end + 1 steps over the newline, and
  // npos ends the loop.
  for (std::size_t start = 0, end; (end = usage.find('\n', start)) != usage.npos; start = end + 1)
    EXPECT_LE(end - start, 80u) << "fits a terminal: " << usage.substr(start, end - start);
}

// Reads a file of the source tree whole, with its bytes unchanged. A file that cannot be opened
// gives an empty string instead of an error, so callers must check for that.
std::string ProjectFile(const char* name) {
  std::ifstream in(std::string(PRAVONEL_SOURCE_DIR) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The options of --help, the man page and the README are one list: an
// option added to the parser and left out of either document fails here.
TEST(CommandLine, EveryOptionIsInTheHelpTheManPageAndTheReadme) {
  const std::string usage = UsageText();
  const std::string manual = ProjectFile("packaging/pravonel.6");
  const std::string readme = ProjectFile("README.md");
  ASSERT_FALSE(manual.empty());
  ASSERT_FALSE(readme.empty());
  // With no options the loop below would check nothing and the test would still pass.
  ASSERT_FALSE(CommandLineOptions().empty());
  for (const CommandLineOption& option : CommandLineOptions()) {
    const std::string name = option.name;
    std::string inRoff;  // troff writes each '-' as "\-"
    // Builds the man page's spelling: "--scale" is searched for as "\-\-scale". Both branches give
    // a std::string because the two results need a common type.
    for (const char c : name) inRoff += c == '-' ? std::string("\\-") : std::string(1, c);
    EXPECT_NE(usage.find(name), std::string::npos) << name << " is not in --help";
    EXPECT_NE(manual.find(inRoff), std::string::npos) << name << " is not in pravonel(6)";
    // The README must show the option in use, right after the program's name; a mention elsewhere
    // in its text is not enough.
    EXPECT_NE(readme.find("pravonel " + name), std::string::npos)
        << name << " is not in the README's list of options";
    // An option that takes a value is parsed as one.
    if (option.value) {
      // Given without its value, such an option has to be refused. If the parser treated it as a
      // plain switch, the list and the parser would disagree and this would fail.
      EXPECT_EQ(Parse({name}).action, CommandLine::Action::kBadUsage) << name;
    }
  }
}

// Going from language to code and back must return the same language, so no two languages can
// share a code.
TEST(LanguageChoice, EachLanguageHasOneCodeBothWays) {
  for (const texts::Language language : texts::kLanguages) {
    const char* code = CodeOfLanguage(language);
    EXPECT_EQ(LanguageOfCode(code), language) << code;
  }
  // Codes are matched whole and by case: a trailing space, capitals or a full locale name such as
  // "ja_JP" are not accepted here. Locale names have their own function.
  for (const char* notACode : {"", "EN", "jp", "en ", "ja_JP", "english"})
    EXPECT_EQ(LanguageOfCode(notACode), std::nullopt) << notACode;
}

TEST(LanguageChoice, TheLocaleDecidesWhenNothingElseDoes) {
  const struct Case {
    // The first of the three that is not empty decides alone. With LC_ALL set to "C", the English
    // values after it are not looked at and the answer is Japanese. No locale, "C" and "POSIX" all
    // give Japanese, as does "ja"; other languages give English. The "jv_ID" row makes sure that a
    // first letter of j is not enough.
    std::string_view all, messages, lang;
    Language expected;
  } cases[] = {
      {"", "", "", Language::kJapanese},
      {"", "", "ja_JP.UTF-8", Language::kJapanese},
      {"", "", "ja", Language::kJapanese},
      {"", "", "C", Language::kJapanese},
      {"", "", "C.UTF-8", Language::kJapanese},
      {"", "", "POSIX", Language::kJapanese},
      {"", "", "en_US.UTF-8", Language::kEnglish},
      {"", "", "de_DE.UTF-8", Language::kEnglish},
      {"", "", "jv_ID", Language::kEnglish},
      {"", "en_GB.UTF-8", "ja_JP.UTF-8", Language::kEnglish},
      {"", "ja_JP.UTF-8", "en_US.UTF-8", Language::kJapanese},
      {"C", "en_GB.UTF-8", "en_US.UTF-8", Language::kJapanese},
      {"fr_FR.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8", Language::kEnglish},
  };
  // The three values are printed under the names of their environment variables, in the order in
  // which they are asked.
  for (const Case& c : cases)
    EXPECT_EQ(LanguageOfLocale(c.all, c.messages, c.lang), c.expected)
        << "LC_ALL=" << c.all << " LC_MESSAGES=" << c.messages << " LANG=" << c.lang;
}

TEST(LanguageChoice, TheCommandLineThenTheRememberedSettingThenTheLocale) {
  // In each row with a lower source to overrule, that source names the other language, so asking
  // in the wrong order changes the result.
  constexpr auto ja = Language::kJapanese, en = Language::kEnglish;
  EXPECT_EQ(ChooseLanguage(en, ja, ja), en);
  EXPECT_EQ(ChooseLanguage(ja, en, en), ja);
  EXPECT_EQ(ChooseLanguage(std::nullopt, en, ja), en);
  EXPECT_EQ(ChooseLanguage(std::nullopt, ja, en), ja);
  EXPECT_EQ(ChooseLanguage(std::nullopt, std::nullopt, en), en);
  EXPECT_EQ(ChooseLanguage(std::nullopt, std::nullopt, ja), ja);
}

}  // namespace
}  // namespace pravonel::testing

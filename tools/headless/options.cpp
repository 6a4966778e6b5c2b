/*
 * Turns the argument list into an Options value, or into one line saying what is wrong.
 * ParseOptions walks the list with a single index, ParseOne matches the argument there, and Reader
 * takes an option's value by moving that same index, so the value is not parsed again as an
 * option. The first problem ends the walk. Whether the options make sense together is not judged
 * here.
 */
#include "tools/headless/options.h"

#include "app/replay/replay_check.h"
#include "services/whole_number.h"

namespace pravonel::runner {
namespace {

// Takes the value of option `name` at args[i + 1].
class Reader {
 public:
  // Keeps references only, so both the arguments and the problem string must outlive the reader.
  Reader(const std::vector<std::string>& args, std::string& problem)
      : args_(args), problem_(problem) {}

  bool Text(std::size_t& i, std::string& value) {
    // An empty value is refused like a missing one. The index has not moved yet, so args_[i] still
    // names the option. A value that looks like an option is taken as it is: "--demo --autoplay"
    // gives a demo path of "--autoplay".
    if (i + 1 >= args_.size() || args_[i + 1].empty()) {
      problem_ = args_[i] + " needs a value";
      return false;
    }
    value = args_[++i];
    return true;
  }

  bool Number(std::size_t& i, std::int64_t low, std::int64_t high, std::int64_t& value) {
    std::string text;
    if (!Text(i, text)) return false;
    if (const auto parsed = WholeNumber(std::string_view(text), low, high)) {
      value = *parsed;
      return true;
    }
    // Text has already moved the index onto the value, so the option's name is one back: for
    // "--frames x", i is 1 and the name is at 0.
    problem_ = args_[i - 1] + " needs a whole number from " + std::to_string(low) + " to " +
               std::to_string(high) + ", not '" + text + "'";
    return false;
  }

 private:
  const std::vector<std::string>& args_;
  std::string& problem_;
};

bool ParseOne(const std::vector<std::string>& args, std::size_t& i, Options& options,
              Reader& read, std::string& problem) {
  const std::string& arg = args[i];
  std::int64_t number = 0;
  // A single "=" on purpose: it sets the flag and returns true, which means the argument was
  // understood.
  if (arg == "--autoplay") return options.autoplay = true;
  if (arg == "--sounds") return options.sounds = true;
  if (arg == "--help" || arg == "-h") return options.help = true;
  if (arg == "--demo") return read.Text(i, options.demoPath);
  if (arg == "--record") return read.Text(i, options.recordPath);
  if (arg == "--trace") return read.Text(i, options.tracePath);
  if (arg == "--root") return read.Text(i, options.root);
  if (arg == "--autoplay-log") return read.Text(i, options.autoplayLog);
  if (arg == "--seed") {
    if (!read.Number(i, 0, kRunSeedMax, number)) return false;
    options.seed = static_cast<std::uint32_t>(number);
    // Lets the runner tell a typed "--seed 1" from the default 1, which a demo's run line may
    // replace.
    return options.seedGiven = true;
  }
  // Zero is accepted and means no frames at all; the default -1, which runs until the game is
  // cleared, cannot be typed.
  if (arg == "--frames") return read.Number(i, 0, kRunFramesMax, options.frames);
  if (arg == "--trace-every") {
    // The upper bound fits a 32-bit int, so the cast below loses nothing.
    if (!read.Number(i, 1, 1'000'000'000, number)) return false;
    options.traceEvery = static_cast<int>(number);
    return true;
  }
  problem = "unknown option '" + arg + "'";
  return false;
}

}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& problem) {
  Options options;
  Reader read(args, problem);
  // A repeated option overwrites the earlier value, so "--seed 1 --seed 2" runs with 2. Help does
  // not end the walk, and a bad argument after it still fails.
  for (std::size_t i = 0; i < args.size(); ++i)
    if (!ParseOne(args, i, options, read, problem)) return std::nullopt;
  return options;
}

const char* Usage() {
  return "usage: pravonel-headless [--demo FILE|LINK | --autoplay] [--record FILE] [--seed N]\n"
         "                         [--frames N] [--trace FILE|-] [--trace-every K] [--root DIR]\n"
         "                         [--autoplay-log FILE] [--sounds]\n"
         "Runs the game without a window from the title screen, driven by a demo or by the\n"
         "autoplayer (with both, the autoplayer takes over after the demo's last event).\n"
         "A demo's \"# run:\" line gives the seed and the frames when they are not given.\n"
         "--demo plays a demo as pravonel --replay watches it (the same watcher, checkpoints\n"
         "checked), as the input of a run that may go on past it: hence its other name.\n"
         "A replay link (an address ending #r1.<data>, or r1.<data> alone) plays the demo\n"
         "it carries, where no file has that name.\n"
         "--sounds adds a line to the trace for each sound the game starts.\n"
         "Exit status 0 when the run ended as asked, 1 when a demo's checkpoint does not\n"
         "match the game (a desynchronised replay), 2 on a bad command line or an\n"
         "unreadable or malformed demo.\n";
}

}  // namespace pravonel::runner

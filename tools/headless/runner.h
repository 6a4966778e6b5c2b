// A headless run of the real frame loop: input from a demo or from the
// autoplayer, the trace of what happened, the record of the input.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tools/headless/options.h"
#include "tools/headless/trace.h"

namespace pravonel::runner {

// Exit statuses.
constexpr int kExitDone = 0;
constexpr int kExitKitFailed = 1;
constexpr int kExitDesynchronised = 1;
constexpr int kExitBadInput = 2;

struct RunResult {
  int status = kExitDone;
  std::int64_t frames = 0;
  bool cleared = false;
  std::vector<FormRecord> forms;  // the game on screen at the end
};

// Runs with `options`; the trace goes to `trace` (may be null) whatever
// options.tracePath says. Problems are written to `err` as one line.
RunResult Run(const Options& options, std::ostream* trace, std::ostream& err);

// The whole program: the command line in, the exit status out.
int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace pravonel::runner

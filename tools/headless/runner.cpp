#include "tools/headless/runner.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "app/game.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "tools/headless/autoplay/autoplayer.h"
#include "services/demo_writer.h"
#include "tools/headless/input_port.h"

#ifndef PRAVONEL_SOURCE_DIR
#define PRAVONEL_SOURCE_DIR "."
#endif

namespace pravonel::runner {
namespace {

constexpr const char* kProgram = "pravonel-headless: ";

// What drives the input of a run: a demo, the autoplayer, or nothing.
struct Driver {
  std::optional<DemoPlayer> demo;
  std::unique_ptr<autoplay::Autoplayer> autoplayer;
  std::ofstream log;

  // The demo first; the autoplayer from the frame after its last event.
  void Feed(std::int64_t frame, InputPort& port) {
    if (demo && !demo->Finished()) {
      demo->Feed(frame, port);
      return;
    }
    if (autoplayer) autoplayer->Act(frame, port);
  }
};

bool LoadDriver(const Options& options, Driver& driver, std::ostream& err) {
  if (options.autoplay) driver.autoplayer = std::make_unique<autoplay::Autoplayer>();
  if (driver.autoplayer && !options.autoplayLog.empty()) {
    driver.log.open(options.autoplayLog, std::ios::trunc);
    if (!driver.log) {
      err << kProgram << options.autoplayLog << ": cannot write the autoplay log\n";
      return false;
    }
    driver.autoplayer->SetLog(&driver.log);
  }
  if (options.demoPath.empty()) return true;
  demo::ParseResult parsed = demo::Load(options.demoPath);
  if (auto* error = std::get_if<demo::Error>(&parsed)) {
    err << kProgram << error->Describe() << '\n';
    return false;
  }
  driver.demo.emplace(std::move(std::get<std::vector<demo::Event>>(parsed)));
  return true;
}

// The header of a recorded demo; its "run:" line holds the options a replay
// needs to give the same trace.
std::vector<std::string> RecordHeader(const Options& options) {
  std::string run = "run: --seed " + std::to_string(options.seed);
  if (options.frames >= 0) run += " --frames " + std::to_string(options.frames);
  if (options.traceEvery > 0) run += " --trace-every " + std::to_string(options.traceEvery);
  return {"pravonel-headless demo, recorded" +
              std::string(options.autoplay ? " from the autoplayer" : ""),
          run};
}

// The frames each form of the last game took and the hits the ship took
// meanwhile, and the whole game's.
void ReportForms(const RunResult& result, int hits, std::ostream& err) {
  for (const FormRecord& form : result.forms) {
    err << "autoplay: " << form.name << " from frame " << form.firstFrame;
    if (form.endFrame >= 0) err << ", " << form.endFrame - form.firstFrame << " frames";
    else err << ", not defeated";
    err << ", " << form.hits << " hits\n";
  }
  err << "autoplay: " << (result.cleared ? "cleared" : "not cleared") << " after "
      << result.frames << " frames with " << hits << " hits\n";
}

}  // namespace

RunResult Run(const Options& options, std::ostream* trace, std::ostream& err) {
  RunResult result;
  Driver driver;
  if (!LoadDriver(options, driver, err)) {
    result.status = kExitBadInput;
    return result;
  }
  headless::Reset();
  KitSeedRandom(options.seed);
  headless::SetRecording(false);  // what is drawn never changes the game
  InputPort port;
  Tracer tracer(trace, options.traceEvery);
  const bool untilClear = options.frames < 0;
  const std::int64_t limit = untilClear ? kDefaultFrameLimit : options.frames;
  GameOptions game;
  game.startupDirectory = options.root.empty() ? PRAVONEL_SOURCE_DIR : options.root;
  game.hooks.beforeFrame = [&](std::int64_t frame) {
    if (frame >= limit || (untilClear && tracer.Cleared())) return false;
    port.BeginFrame(frame);
    driver.Feed(frame, port);
    return true;
  };
  game.hooks.afterFrame = [&](std::int64_t frame) {
    tracer.Observe(frame);
    result.frames = frame + 1;
  };
  if (GameMain(game) != 0) result.status = kExitKitFailed;
  tracer.Finish(result.frames);
  result.cleared = tracer.Cleared();
  result.forms = tracer.Forms();
  std::string problem;
  if (!options.recordPath.empty() &&
      !demo::Write(options.recordPath, port.Recorded(), RecordHeader(options), problem)) {
    err << kProgram << problem << '\n';
    result.status = kExitBadInput;
  }
  if (options.autoplay) ReportForms(result, tracer.Hits(), err);
  headless::Reset();
  return result;
}

int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string problem;
  const std::optional<Options> options = ParseOptions(args, problem);
  if (!options) {
    err << kProgram << problem << '\n' << Usage();
    return kExitBadInput;
  }
  if (options->help) {
    out << Usage();
    return kExitDone;
  }
  std::error_code error;
  if (!options->root.empty() && !std::filesystem::is_directory(options->root, error)) {
    err << kProgram << options->root << ": the start-up directory does not exist\n";
    return kExitBadInput;
  }
  std::ofstream file;
  std::ostream* trace = nullptr;
  if (options->tracePath == "-") {
    trace = &out;
  } else if (!options->tracePath.empty()) {
    file.open(options->tracePath, std::ios::binary | std::ios::trunc);
    if (!file) {
      err << kProgram << options->tracePath << ": cannot write the trace\n";
      return kExitBadInput;
    }
    trace = &file;
  }
  return Run(*options, trace, err).status;
}

}  // namespace pravonel::runner

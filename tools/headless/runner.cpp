#include "tools/headless/runner.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/game.h"
#include "app/replay/input_recorder.h"
#include "app/replay/state_digest.h"
#include "app/replay/replay_check.h"
#include "app/replay/replay_link.h"
#include "app/replay/watcher.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "tools/headless/autoplay/autoplayer.h"
#include "app/replay/demo_writer.h"
#include "tools/headless/input_port.h"
#include "tools/headless/output_check.h"
#include "tools/headless/output_file.h"

#ifndef PRAVONEL_SOURCE_DIR
#define PRAVONEL_SOURCE_DIR "."
#endif

namespace pravonel::runner {
namespace {

constexpr const char* kProgram = "pravonel-headless: ";
constexpr const char* kTrace = "the trace";
constexpr const char* kLog = "the autoplay log";

// What drives the input of a run: a demo, the autoplayer, or nothing.
struct Driver {
  std::unique_ptr<Watcher> demo;  // watched as the window watches it, checkpoints and all
  std::unique_ptr<autoplay::Autoplayer> autoplayer;
  OutputFile log;
  bool logging = false;

  // The demo first; the autoplayer from the frame after its last event.
  void Feed(std::int64_t frame, InputPort& port) {
    // A demo the game recorded holds what the game read: while it plays,
    // the bindings and the menu keys must not act on it again, as in the
    // window's --replay. A demo that drives pads is the devices' input
    // (pads are recorded as what they made), which the layers must map.
    const bool fromDemo = demo && !demo->Fed();
    const bool asRead = fromDemo && !demo->DrivesPads();
    if (asRead != replaying) KitReplayInput(asRead ? 1 : 0);
    replaying = asRead;
    if (fromDemo) {
      demo->Feed(frame, port);
      return;
    }
    if (autoplayer) autoplayer->Act(frame, port);
  }

 private:
  bool replaying = false;
};

bool LoadDriver(const Options& options, Driver& driver, std::ostream& err) {
  if (options.autoplay) driver.autoplayer = std::make_unique<autoplay::Autoplayer>();
  if (driver.autoplayer && !options.autoplayLog.empty()) {
    if (!driver.log.Open(options.autoplayLog)) {
      err << kProgram << DescribeWriteError(driver.log.Error(), options.autoplayLog, kLog) << '\n';
      return false;
    }
    driver.logging = true;
    driver.autoplayer->SetLog(&driver.log.Stream());
  }
  if (options.demoPath.empty()) return true;
  std::string problem, warning;
  std::optional<ReplayDemo> loaded = LoadReplaySource(options.demoPath, problem);
  if (loaded) driver.demo = Watcher::Of(std::move(*loaded), problem, warning);
  if (!warning.empty()) err << kProgram << warning << '\n';
  if (!driver.demo) {
    err << kProgram << problem << '\n';
    return false;
  }
  // The run's own frames count: the command line may name others.
  driver.demo->LimitFrames(-1);
  return true;
}

// The header of a recorded demo; its "run:" line holds the options a replay
// needs to give the same trace.
DemoHeader RecordHeader(const Options& options, std::int64_t frames) {
  DemoHeader header;
  header.origin = "pravonel-headless demo, recorded" +
                  std::string(options.autoplay ? " from the autoplayer" : "");
  header.seed = options.seed;
  header.frames = frames;
  if (options.traceEvery > 0) header.moreRun = " --trace-every " + std::to_string(options.traceEvery);
  return header;
}

// The run's input as the game read it, with its checkpoints: the same
// recorder as the window's games.
struct RunRecording {
  InputRecorder recorder;
  std::uint64_t finalDigest = 0;  // taken before the world is torn down
};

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

// Puts the outputs in place after the last frame; a failed one is reported
// and makes the run fail.
void FinishOutputs(const Options& options, const InputPort& port, const RunRecording& recording,
                   Driver& driver, RunResult& result, std::ostream& err) {
  std::string problem;
  if (!options.recordPath.empty() &&
      !demo::WriteText(options.recordPath,
                       RecordedDemoText(recording.recorder.Events(),
                                        RecordHeader(options, result.frames),
                                        recording.finalDigest, port.Closed()),
                       problem)) {
    err << kProgram << problem << '\n';
    result.status = kExitBadInput;
  }
  if (driver.logging && !driver.log.Commit()) {
    err << kProgram << DescribeWriteError(driver.log.Error(), options.autoplayLog, kLog) << '\n';
    result.status = kExitBadInput;
  }
}

// A demo's run line gives what the command line left out: a recorded
// game replays with its own seed and frames. "" or the problem with it.
std::string TakeRunLine(Options& options) {
  std::string problem;
  const std::optional<ReplayDemo> demo = LoadReplaySource(options.demoPath, problem);
  if (!demo) return {};  // Run names the problem
  std::uint32_t seed = options.seed;
  std::int64_t frames = options.frames;
  problem = ReadRunLine(demo->runLine, seed, frames);
  if (!problem.empty()) return demo->path + ": " + problem;
  if (!options.seedGiven) options.seed = seed;
  if (options.frames < 0) options.frames = frames;
  return {};
}

}  // namespace

RunResult Run(const Options& options, std::ostream* trace, std::ostream& err) {
  RunResult result;
  if (const std::string problem = CheckOutputs(options); !problem.empty()) {
    err << kProgram << problem << '\n';
    result.status = kExitBadInput;
    return result;
  }
  Driver driver;
  if (!LoadDriver(options, driver, err)) {
    result.status = kExitBadInput;
    return result;
  }
  headless::Reset();
  KitSeedRandom(options.seed);
  headless::SetRecording(false);  // what is drawn never changes the game
  headless::RecordSounds(options.sounds);
  InputPort port;
  Tracer tracer(trace, options.traceEvery, options.sounds);
  const bool untilClear = options.frames < 0;
  const std::int64_t limit = untilClear ? kDefaultFrameLimit : options.frames;
  GameOptions game;
  game.startupDirectory = options.root.empty() ? PRAVONEL_SOURCE_DIR : options.root;
  game.hooks.beforeFrame = [&](std::int64_t frame) {
    if (driver.demo && !driver.demo->Check(frame)) return false;
    if (frame >= limit || (untilClear && tracer.Cleared())) return false;
    driver.Feed(frame, port);
    return true;
  };
  RunRecording recording;
  const bool recordingOn = !options.recordPath.empty();
  game.hooks.afterFrame = [&](std::int64_t frame) {
    tracer.Observe(frame);
    if (recordingOn) recording.recorder.Observe(frame);
    result.frames = frame + 1;
  };
  game.beforeShutDown = [&] {
    if (recordingOn) recording.finalDigest = StateDigest();
  };
  if (GameMain(game) != 0) result.status = kExitKitFailed;
  if (driver.demo && driver.demo->Ended() == Watcher::End::kDesynchronised) {
    err << kProgram << driver.demo->Path() << ": " << driver.demo->Parting() << '\n';
    result.status = kExitDesynchronised;
  }
  tracer.Finish(result.frames);
  result.cleared = tracer.Cleared();
  result.forms = tracer.Forms();
  FinishOutputs(options, port, recording, driver, result, err);
  if (options.autoplay) ReportForms(result, tracer.Hits(), err);
  headless::Reset();
  return result;
}

int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string problem;
  std::optional<Options> options = ParseOptions(args, problem);
  if (!options) {
    err << kProgram << problem << '\n' << Usage();
    return kExitBadInput;
  }
  if (options->help) {
    // A help nobody could read is no success.
    if (out << Usage() << std::flush) return kExitDone;
    err << kProgram << "standard output: the help could not be written\n";
    return kExitBadInput;
  }
  if (!options->demoPath.empty()) {
    if (const std::string problem = TakeRunLine(*options); !problem.empty()) {
      err << kProgram << problem << '\n';
      return kExitBadInput;
    }
  }
  std::error_code error;
  if (!options->root.empty() && !std::filesystem::is_directory(options->root, error)) {
    err << kProgram << options->root << ": the start-up directory does not exist\n";
    return kExitBadInput;
  }
  // Before anything is opened: an output must not destroy the demo.
  if (const std::string problem = CheckOutputs(*options); !problem.empty()) {
    err << kProgram << problem << '\n';
    return kExitBadInput;
  }
  OutputFile file;
  std::ostream* trace = nullptr;
  if (options->tracePath == "-") {
    trace = &out;
  } else if (!options->tracePath.empty()) {
    if (!file.Open(options->tracePath)) {
      err << kProgram << DescribeWriteError(file.Error(), options->tracePath, kTrace) << '\n';
      return kExitBadInput;
    }
    trace = &file.Stream();
  }
  int status = Run(*options, trace, err).status;
  if (status != kExitDone) return status;  // the trace of a failed run is not kept
  if (trace == &out && !out.flush()) {
    err << kProgram << "standard output: the trace could not be written\n";
    return kExitBadInput;
  }
  if (trace == &file.Stream() && !file.Commit()) {
    err << kProgram << DescribeWriteError(file.Error(), options->tracePath, kTrace) << '\n';
    status = kExitBadInput;
  }
  return status;
}

}  // namespace pravonel::runner

// The program from start to end: configure and start the kit, build the
// title, run the frame loop, shut down.
#pragma once

#include <filesystem>
#include <string>

#include "app/frame_loop.h"

namespace pravonel {

struct GameOptions {
  std::filesystem::path startupDirectory;  // empty: the working directory
  FrameHooks hooks;
  std::filesystem::path recordPath;   // --record, empty: none
  std::string replaySource;           // --replay value as given ("last" or a path), empty: none
};

// Exit statuses.
constexpr int kGameDone = 0;
constexpr int kGameFailed = 1;      // the kit could not start, a replay desynchronised,
                                    // the demo asked for could not be written
constexpr int kGameBadFile = 2;     // the demo to replay cannot be read or is malformed,
                                    // or the demo to record cannot be written

// Returns the process exit status; a line on stderr says why when it is not
// kGameDone.
int GameMain(const GameOptions& options = {});

}  // namespace pravonel

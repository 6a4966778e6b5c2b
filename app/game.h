// The program from start to end: configure and start the kit, build the
// title, run the frame loop, shut down.
#pragma once

#include <filesystem>

#include "app/frame_loop.h"

namespace pravonel {

struct GameOptions {
  std::filesystem::path startupDirectory;  // empty: the working directory
  FrameHooks hooks;
};

// Returns the process exit status: 0 after a normal end, 1 when the kit
// could not start (a line on stderr says why).
int GameMain(const GameOptions& options = {});

}  // namespace pravonel

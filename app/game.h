// The program from start to end: configure and start the kit, build the
// title, run the frame loop, shut down.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/frame_loop.h"
#include "scenes/game_texts.h"

namespace pravonel {

// A window's top left on the desktop (x or y kKitCentred: centred) and size.
struct WindowPlacement {
  int x, y, width, height;
  bool operator==(const WindowPlacement&) const = default;
};

struct GameOptions {
  std::filesystem::path startupDirectory;  // empty: the working directory
  FrameHooks hooks;
  // What the player asked for on the command line; unset: as remembered.
  std::optional<bool> fullscreen;          // --fullscreen / --window
  int scale = 0;                           // --scale N: a window N x 640 by N x 480; 0: none
  std::optional<texts::Language> language;  // --lang
  std::filesystem::path recordPath;   // --record, empty: none
  std::string replaySource;           // --replay value as given ("last" or a path), empty: none
  // Where the window opens when --scale does not say; unset: centred, as
  // large as the drawing area.
  std::optional<WindowPlacement> window;
  // After the last frame, while the window is still open.
  std::function<void()> beforeShutDown;
};

// Unset choices keep the kit's and the texts' defaults (a window, Japanese),
// so tools and tests see the same game whatever the player's settings.
// Returns the process exit status: 0 after a normal end, 1 when the kit
// could not start (a line on stderr says why).
int GameMain(const GameOptions& options = {});

}  // namespace pravonel

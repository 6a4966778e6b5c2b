#include "app/game.h"

#include <cstdio>
#include <string>
#include <system_error>

#include "app/scene_manager.h"
#include "app/startup.h"
#include "platform/kit.h"
#include "services/singletons.h"

namespace pravonel {
namespace {

std::filesystem::path StartDirectory(const GameOptions& options) {
  if (!options.startupDirectory.empty()) return options.startupDirectory;
  std::error_code error;
  std::filesystem::path here = std::filesystem::current_path(error);
  if (error) return ".";
  // A folder deeper than the system's path limit cannot be reached by its
  // full path, but the working directory is never changed: "." reaches it.
  const bool named = std::filesystem::exists(here, error);
  return !named && error == std::errc::filename_too_long ? std::filesystem::path(".") : here;
}

void ConfigureWindow(const GameOptions& options) {
  KitSetWindowMode(options.fullscreen.value_or(false) ? KIT_FULLSCREEN : KIT_WINDOWED);
  if (options.scale > 0) {
    KitSetWindowPlacement(kKitCentred, kKitCentred, kScreenWidth * options.scale,
                          kScreenHeight * options.scale);
  } else if (options.window) {
    const WindowPlacement& w = *options.window;
    KitSetWindowPlacement(w.x, w.y, w.width, w.height);
  }
}

}  // namespace

int GameMain(const GameOptions& options) {
  ConfigureWindow(options);
  if (options.language) texts::UseLanguage(*options.language);
  KitSetScreenMode(kScreenWidth, kScreenHeight);
  KitSetLogFile(KIT_NO_LOG_FILE);
  KitSetWindowTitle("Pravonel");
  std::string shortage;
  const int started = StartUp(StartDirectory(options), &shortage);
  if (started == -1) {
    // Without the kit nothing can run: say why and stop instead of going on.
    std::fprintf(stderr, "pravonel: %s\n", KitInitError());
    return 1;
  }
  if (started == kStartShortOfResources) {
    // Mended: out of descriptors the game opened a black window with no
    // text and said nothing; now it says so and stops.
    std::fprintf(stderr, "pravonel: not enough system resources to start: %s\n",
                 shortage.c_str());
    ShutDown();
    DestroyAllSingletons();
    return 1;
  }
  KitConfineMouse(KIT_MOUSE_CONFINED);
  KitSetFontType(KIT_FONT_ANTIALIASED);
  SceneManager::Instance();
  RunFrameLoop(options.hooks);
  if (options.beforeShutDown) options.beforeShutDown();
  ShutDown();
  DestroyAllSingletons();
  return 0;
}

}  // namespace pravonel

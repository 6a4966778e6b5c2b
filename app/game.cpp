#include "app/game.h"

#include <cstdio>
#include <system_error>

#include "app/scene_manager.h"
#include "app/singletons.h"
#include "app/startup.h"
#include "platform/kit.h"

namespace pravonel {
namespace {

constexpr int kAreaWidth = 640;
constexpr int kAreaHeight = 480;

std::filesystem::path StartDirectory(const GameOptions& options) {
  if (!options.startupDirectory.empty()) return options.startupDirectory;
  std::error_code error;
  std::filesystem::path here = std::filesystem::current_path(error);
  return error ? std::filesystem::path(".") : here;
}

void ConfigureWindow(const GameOptions& options) {
  KitSetWindowMode(options.fullscreen.value_or(false) ? 0 : 1);
  if (options.scale > 0) {
    KitSetWindowPlacement(kKitCentred, kKitCentred, kAreaWidth * options.scale,
                          kAreaHeight * options.scale);
  } else if (options.window) {
    const WindowPlacement& w = *options.window;
    KitSetWindowPlacement(w.x, w.y, w.width, w.height);
  }
}

}  // namespace

int GameMain(const GameOptions& options) {
  ConfigureWindow(options);
  if (options.language) texts::UseLanguage(*options.language);
  KitSetScreenMode(kAreaWidth, kAreaHeight, 32, 60);
  KitSetLogFile(0);
  KitSetWindowTitle("Pravonel");
  if (StartUp(StartDirectory(options)) == -1) {
    // Without the kit nothing can run: say why and stop instead of going on.
    std::fprintf(stderr, "pravonel: %s\n", KitInitError());
    return 1;
  }
  KitConfineMouse(0);
  KitSetFontType(2);
  SceneManager::Instance();
  RunFrameLoop(options.hooks);
  if (options.beforeShutDown) options.beforeShutDown();
  ShutDown();
  DestroyAllSingletons();
  return 0;
}

}  // namespace pravonel

#include "app/game.h"

#include <cstdio>
#include <system_error>

#include "app/scene_manager.h"
#include "services/singletons.h"
#include "app/startup.h"
#include "platform/kit.h"

namespace pravonel {
namespace {

std::filesystem::path StartDirectory(const GameOptions& options) {
  if (!options.startupDirectory.empty()) return options.startupDirectory;
  std::error_code error;
  std::filesystem::path here = std::filesystem::current_path(error);
  return error ? std::filesystem::path(".") : here;
}

}  // namespace

int GameMain(const GameOptions& options) {
  KitSetWindowMode(KIT_WINDOWED);
  KitSetScreenMode(kScreenWidth, kScreenHeight);
  KitSetLogFile(KIT_NO_LOG_FILE);
  KitSetWindowTitle("Pravonel");
  if (StartUp(StartDirectory(options)) == -1) {
    // Without the kit nothing can run: say why and stop instead of going on.
    std::fprintf(stderr, "pravonel: %s\n", KitInitError());
    return 1;
  }
  KitConfineMouse(KIT_MOUSE_CONFINED);
  KitSetFontType(KIT_FONT_ANTIALIASED);
  SceneManager::Instance();
  RunFrameLoop(options.hooks);
  ShutDown();
  DestroyAllSingletons();
  return 0;
}

}  // namespace pravonel

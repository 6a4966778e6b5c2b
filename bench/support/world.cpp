#include "bench/support/world.h"

#include <cstdio>
#include <string>

#include "app/loop/frame_loop.h"
#include "app/scene_manager.h"
#include "app/sound/sound_director.h"
#include "services/session.h"
#include "services/singletons.h"
#include "app/startup.h"
#include "objects/text_objects.h"
#include "platform/kit.h"
#include "scenes/scene.h"

namespace bench {

std::filesystem::path DataRoot(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--root") return argv[i + 1];
  return PRAVONEL_BENCH_ROOT;
}

bool StartWorld(const std::filesystem::path& root) {
  // The same calls in the same order as GameMain.
  KitSetWindowMode(KIT_WINDOWED);
  KitSetScreenMode(kScreenWidth, kScreenHeight);
  KitSetLogFile(KIT_NO_LOG_FILE);
  KitSetWindowTitle("Pravonel");
  if (pravonel::StartUp(root) == -1) {
    std::fprintf(stderr, "bench: %s\n", KitInitError());
    return false;
  }
  KitConfineMouse(KIT_MOUSE_CONFINED);
  KitSetFontType(KIT_FONT_ANTIALIASED);
  // The mixer runs on its own thread beside every frame measured.
  pravonel::SoundDirector::Instance().Open(pravonel::SoundSettings{}, true);
  pravonel::SceneManager::Instance();
  return true;
}

void EndWorld() {
  pravonel::ShutDown();
  pravonel::DestroyAllSingletons();
}

void Frame() {
  pravonel::FrameLoop loop;
  loop.Step(false);  // unpaced: the frame's own cost
}

void PressStartGame() {
  pravonel::SceneManager& scenes = pravonel::SceneManager::Instance();
  for (pravonel::Object* object : scenes.scene->objects)
    if (auto* start = dynamic_cast<pravonel::StartGameButtonObject*>(object)) {
      start->OnClick();
      return;
    }
  // A stage without its pause menu open has no button: ask for the stage
  // afresh as RETRY GAME does.
  pravonel::Session& session = pravonel::Session::Instance();
  session.newGameRequested = true;
  session.isPlaying = true;
}

}  // namespace bench

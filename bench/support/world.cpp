#include "bench/support/world.h"

#include <cstdio>
#include <memory>
#include <string>

#include "app/loop/frame_loop.h"
#include "app/scene_manager.h"
#include "app/sound/sound_director.h"
#include "services/session.h"
#include "services/singletons.h"
#include "app/startup.h"
#include "app/world.h"
#include "objects/text_objects.h"
#include "platform/kit.h"
#include "scenes/scene.h"

namespace bench {

std::filesystem::path DataRoot(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--root") return argv[i + 1];
  return PRAVONEL_BENCH_ROOT;
}

namespace {

std::unique_ptr<pravonel::World>& TheWorld() {
  static std::unique_ptr<pravonel::World> world;
  return world;
}

}  // namespace

bool StartWorld(const std::filesystem::path& root) {
  // The game's own start: a window, the services, the sound, a world.
  KitSetWindowMode(KIT_WINDOWED);
  if (pravonel::StartServices(root) != 0) {
    std::fprintf(stderr, "bench: %s\n", KitInitError());
    pravonel::EndServices();
    return false;
  }
  // The mixer runs on its own thread beside every frame measured.
  pravonel::SoundDirector::Instance().Open(pravonel::SoundSettings{}, true);
  TheWorld() = pravonel::BuildWorld(pravonel::kFirstSeed);
  return true;
}

void EndWorld() {
  TheWorld().reset();
  pravonel::EndServices();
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
  session.Ask(pravonel::Session::Request::kNewGame);
  session.isPlaying = true;
}

}  // namespace bench

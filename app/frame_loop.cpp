#include "app/frame_loop.h"

#include "app/pad_input.h"
#include "app/scene_manager.h"
#include "objects/object_manager.h"
#include "platform/kit.h"
#include "scenes/scene.h"
#include "services/input_manager.h"
#include "services/session.h"

namespace pravonel {

void RunFrame(FramePacer& pacer) {
  SceneManager& scenes = SceneManager::Instance();
  KitClearScreen();
  PadInput::Instance().Update();  // laid over the keyboard and mouse the snapshot reads
  InputManager::Instance().Update();
  // The scene is read anew for each call; only ChangeScene replaces it.
  scenes.scene->HandleInput();
  scenes.scene->Update();
  ObjectManager::Instance().Draw();
  scenes.scene->DrawOverlay();
  scenes.scene->LateUpdate();
  scenes.ChangeScene();
  pacer.Pace();
  KitFlip();
}

void RunFrameLoop(const FrameHooks& hooks) {
  FramePacer pacer;
  for (std::int64_t frame = 0;; ++frame) {
    if (hooks.beforeFrame && !hooks.beforeFrame(frame)) break;
    // Messages first: a closed window ends the loop without reading the flag.
    if (KitProcessMessages() != 0) break;
    if (Session::Instance().quitRequested) break;
    RunFrame(pacer);
    if (hooks.afterFrame) hooks.afterFrame(frame);
  }
}

}  // namespace pravonel

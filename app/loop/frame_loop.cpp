#include "app/loop/frame_loop.h"

#include "app/pads/pad_input.h"
#include "app/scene_manager.h"
#include "app/sound/sound_director.h"
#include "objects/object_manager.h"
#include "platform/kit.h"
#include "scenes/scene.h"
#include "services/input_manager.h"
#include "services/session.h"

namespace pravonel {
namespace {

void RunFrame(FramePacer* pacer) {
  SceneManager& scenes = SceneManager::Instance();
  KitClearScreen();
  PadInput::Instance().Update();  // laid over the keyboard and mouse the snapshot reads
  InputManager::Instance().Update();
  // The scene is read anew for each call; only ChangeScene replaces it.
  scenes.scene->HandleInput();
  scenes.scene->Update();
  if (scenes.scene->Page()) {
    scenes.scene->DrawPage();  // a page covers the scene
  } else {
    ObjectManager::Instance().Draw();
    scenes.scene->DrawOverlay();
  }
  scenes.scene->LateUpdate();
  scenes.ChangeScene();
  SoundDirector::Instance().Listen();  // only hears the frame, never changes it
  if (pacer != nullptr) pacer->Pace();
  KitFlip();
}

}  // namespace

bool FrameLoop::Step(bool paced) {
  if (ended_) return false;
  const std::int64_t frame = frame_;
  // Messages first: a closed window ends the loop without reading the flag.
  ended_ = (hooks_.beforeFrame && !hooks_.beforeFrame(frame)) || KitProcessMessages() != 0 ||
           Session::Instance().QuitAsked();
  if (ended_) return false;
  RunFrame(paced ? &pacer_ : nullptr);
  ++frame_;
  if (hooks_.afterFrame) hooks_.afterFrame(frame);
  return true;
}

}  // namespace pravonel

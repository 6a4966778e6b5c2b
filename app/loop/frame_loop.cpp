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

// `pacer` null: no pacing; `seen` false: nothing drawn, shown or heard.
void RunFrame(FramePacer* pacer, bool seen, SoundDirector::Hearing hearing,
              const std::function<void()>& overlay) {
  SceneManager& scenes = SceneManager::Instance();
  if (!seen) KitSetDrawing(0);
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
  // Only hears the frame, never changes it.
  SoundDirector::Instance().Listen(seen ? hearing : SoundDirector::Hearing::kNothing);
  if (!seen) {
    KitSetDrawing(1);
    return;
  }
  if (overlay) overlay();
  if (pacer != nullptr) pacer->Pace();
  KitFlip();
}

}  // namespace

bool FrameLoop::Step(bool paced) { return Run(paced ? Kind::kPaced : Kind::kUnpaced); }

bool FrameLoop::StepUnseen() { return Run(Kind::kUnseen); }

bool FrameLoop::ShowAgain(bool paced) {
  if (ended_ || (ended_ = KitProcessMessages() != 0)) return false;
  KitShowKeptFrame();
  if (hooks_.overlay) hooks_.overlay();
  if (paced) pacer_.Pace();
  KitFlip();
  return true;
}

bool FrameLoop::Run(Kind kind) {
  if (ended_) return false;
  const std::int64_t frame = frame_;
  const bool seen = kind != Kind::kUnseen;
  // Messages first: a closed window ends the loop without reading the flag.
  ended_ = (hooks_.beforeFrame && !hooks_.beforeFrame(frame)) ||
           (seen && KitProcessMessages() != 0) || Session::Instance().QuitAsked();
  if (ended_) return false;
  RunFrame(kind == Kind::kPaced ? &pacer_ : nullptr, seen, hearing_, hooks_.overlay);
  ++frame_;
  if (hooks_.afterFrame) hooks_.afterFrame(frame);
  return true;
}

}  // namespace pravonel

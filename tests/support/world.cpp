#include "support/world.h"

#include "app/loop/frame_loop.h"
#include "app/scene_manager.h"
#include "services/singletons.h"
#include "app/startup.h"
#include "platform/kit.h"

namespace pravonel::testing {

std::filesystem::path ProjectRoot() { return PRAVONEL_SOURCE_DIR; }

void BuildWorld(const std::filesystem::path& startup) {
  DestroyAllSingletons();
  headless::Reset();
  ASSERT_EQ(StartUp(startup), 0);
  KitConfineMouse(KIT_MOUSE_CONFINED);
  KitSetFontType(KIT_FONT_ANTIALIASED);
  SceneManager::Instance();
}

void TearDownWorld() {
  if (headless::Initialised()) ShutDown();
  DestroyAllSingletons();
  headless::Reset();
}

void World::RunFrames(int count) {
  for (int i = 0; i < count; ++i) loop.Step(true);
}

void World::ClickAt(int x, int y) {
  headless::SetPointer(x, y);
  headless::SetButton(KIT_MOUSE_LEFT, true);
  RunFrames(1);
  headless::SetButton(KIT_MOUSE_LEFT, false);
  RunFrames(1);
}

void World::TapPadButton(int pad, unsigned button) {
  KitPad pressed;
  pressed.buttons = button;
  headless::SetPad(pad, pressed);
  RunFrames(1);
  headless::SetPad(pad, KitPad{});
  RunFrames(1);
}

void World::StartGame() {
  ClickAt(320, 360);  // inside START GAME, whatever the face's width
  ASSERT_EQ(SceneManager::Instance().sceneNumber, SCENE_STAGE);
}

}  // namespace pravonel::testing

/*
 * Builds, drives and tears down a whole game on the headless kit. The world sits in a function's
 * static rather than in the fixture, so a test can call BuildWorld again halfway through and get a
 * new one. The input helpers set the kit's state and then run a frame, one for the press and one
 * for the release.
 */
#include "support/world.h"

#include "app/loop/frame_loop.h"
#include "app/scene_manager.h"
#include "services/singletons.h"
#include "app/startup.h"
#include "app/world.h"
#include "platform/kit.h"

namespace pravonel::testing {

std::filesystem::path ProjectRoot() { return PRAVONEL_SOURCE_DIR; }

namespace {

// The test's world; the run's services live beside it in the kit.
std::unique_ptr<pravonel::World>& TheWorld() {
  static std::unique_ptr<pravonel::World> world;
  return world;
}

}  // namespace

void BuildWorld(const std::filesystem::path& startup, const std::function<void()>& beforeStart) {
  TearDownWorld();
  // Has to come after the teardown, whose headless::Reset() would undo the set-up, and before the
  // services start on it.
  if (beforeStart) beforeStart();
  ASSERT_EQ(StartServices(startup), 0);
  TheWorld() = pravonel::BuildWorld(kFirstSeed);
}

void TearDownWorld() {
  // The world goes first, while the services beside it still exist. With nothing built this is
  // harmless: the pointer is empty and ShutDown is skipped.
  TheWorld().reset();
  if (headless::Initialised()) ShutDown();
  DestroyAllSingletons();
  headless::Reset();
}

pravonel::World& CurrentTestWorld() { return *TheWorld(); }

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
  // The button is centred on x 320 and reaches from y 350 to 374.
  ClickAt(320, 360);  // inside START GAME, whatever the face's width
  ASSERT_EQ(SceneManager::Instance().sceneNumber, SCENE_STAGE);
}

}  // namespace pravonel::testing

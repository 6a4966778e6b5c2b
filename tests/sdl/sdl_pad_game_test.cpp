// The real game over the real SDL backend, played with SDL's virtual pad
// (opened as a game controller): the title's menu, a move, a mirror laid at
// the aimed angle, the pause menu with Start, RETRY GAME with A, and the pad
// unplugged in the middle of a move.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

#include "app/game.h"
#include "app/scene_manager.h"
#include "bullets/bullet_manager.h"
#include "characters/character_manager.h"
#include "platform/kit.h"
#include "platform/sdl/sdl_probe.h"
#include "services/input_manager.h"
#include "services/session.h"

namespace pravonel {
namespace {

// SDL's axis order, and KitPadButton bit indexes.
constexpr int kLeftX = 0, kRightX = 2, kRightY = 3, kLeftTrigger = 4, kRightTrigger = 5;
constexpr int kButtonA = 0, kButtonStart = 6;
// A virtual joystick's axis spans -32768 to 32767 also for a trigger, which
// the game controller reads as 0 to 32767: a trigger at rest is at -32768.
constexpr int kTriggerRest = -32768, kTriggerFull = 32767;
constexpr double kPi = 3.14159265358979;

const PlayerCharacter& Ship() { return *CharacterManager::Instance().player; }

const Bullet* Mirror() {
  for (const auto& bullet : BulletManager::Instance().mainList)
    if (bullet->kind == BULLET_MIRROR && !bullet->removeFlag) return bullet.get();
  return nullptr;
}

TEST(SdlPadGame, APadPlaysTheGameAndLeavesNothingHeldWhenUnplugged) {
  KitSdlSetEnv("SDL_VIDEODRIVER", "offscreen", false);
  KitSdlSetEnv("SDL_RENDER_DRIVER", "software", false);
  KitSdlSetEnv("SDL_FRAMEBUFFER_ACCELERATION", "0", false);
  int pad = -1;
  const auto axis = [&](int which, int value) {
    EXPECT_TRUE(KitSdlSetVirtualPadAxis(pad, which, value));
  };
  const auto button = [&](int which, bool down) {
    EXPECT_TRUE(KitSdlSetVirtualPadButton(pad, which, down));
  };
  double shipX = 0.0;
  bool unplugged = false;
  // What happens before each frame, by frame number.
  const std::map<std::int64_t, std::function<void()>> script = {
      {0, [&] {
         pad = KitSdlAttachVirtualPad();
         ASSERT_GE(pad, 0);
         axis(kLeftTrigger, kTriggerRest);
         axis(kRightTrigger, kTriggerRest);
       }},
      {2, [&] { button(kButtonA, true); }},  // off every button: onto START GAME
      {3, [&] { button(kButtonA, false); }},
      {5, [&] { button(kButtonA, true); }},  // the still click
      {6, [&] { button(kButtonA, false); }},
      {9, [&] {
         ASSERT_EQ(SceneManager::Instance().sceneNumber, SCENE_STAGE);
         shipX = Ship().position.x;
         axis(kLeftX, 30000);
       }},
      {19, [&] { axis(kLeftX, 0); }},
      {21, [&] { EXPECT_DOUBLE_EQ(Ship().position.x, shipX + 30.0) << "ten steps right"; }},
      // The first game's ship faces up for 61 frames; then aim up and right.
      {80, [&] { axis(kRightX, 20000); axis(kRightY, -20000); }},
      {82, [&] { axis(kRightTrigger, kTriggerFull); }},
      {84, [&] { axis(kRightTrigger, kTriggerRest); }},
      {86, [&] {
         const Bullet* mirror = Mirror();
         ASSERT_NE(mirror, nullptr);
         EXPECT_NEAR(mirror->angle, -kPi / 4, 0.02) << "the mirror lies across the aim";
       }},
      {90, [&] { button(kButtonStart, true); }},
      {92, [&] { button(kButtonStart, false); }},
      {94, [&] { EXPECT_FALSE(Session::Instance().isPlaying) << "Start pauses"; }},
      {95, [&] { button(kButtonA, true); }},  // onto RETRY GAME
      {96, [&] { button(kButtonA, false); }},
      {97, [&] { CharacterManager::Instance().player->SetHits(3); }},
      {98, [&] { button(kButtonA, true); }},  // RETRY GAME
      {99, [&] { button(kButtonA, false); }},
      {102, [&] {
         EXPECT_TRUE(Session::Instance().isPlaying);
         EXPECT_EQ(Ship().hitCount, 0) << "a new game";
         axis(kLeftX, -30000);
         axis(kLeftTrigger, kTriggerFull);
         axis(kRightTrigger, kTriggerFull);
       }},
      {106, [&] {
         EXPECT_LT(Ship().position.x, 320.0) << "moving left, slowly";
         EXPECT_TRUE(KitSdlDetachVirtualPad(pad));
         unplugged = true;
       }},
      {108, [&] {
         const InputManager& input = InputManager::Instance();
         for (int code = 0; code < KIT_KEY_COUNT; ++code) EXPECT_EQ(input.keys[code], 0) << code;
         EXPECT_EQ(input.GetMouseState(), MOUSE_NONE);
         EXPECT_TRUE(Session::Instance().isPlaying) << "unplugging does not pause";
         shipX = Ship().position.x;
       }},
      {112, [&] { EXPECT_EQ(Ship().position.x, shipX) << "the ship stands still"; }},
  };
  GameOptions game;
  game.startupDirectory = PRAVONEL_SOURCE_DIR;
  std::int64_t frames = 0;
  game.hooks.beforeFrame = [&](std::int64_t frame) {
    if (const auto step = script.find(frame); step != script.end()) step->second();
    frames = frame;
    return frame <= script.rbegin()->first && !::testing::Test::HasFatalFailure();
  };
  ASSERT_EQ(GameMain(game), 0) << KitInitError();
  if (!unplugged && pad >= 0) KitSdlDetachVirtualPad(pad);
  EXPECT_EQ(frames, script.rbegin()->first + 1);
}

}  // namespace
}  // namespace pravonel

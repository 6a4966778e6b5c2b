// The options screen worked by a pad alone, over the real SDL backend with
// SDL's virtual pad: from the title the D-pad and A open OPTIONS, the D-pad
// steps down to placing a mirror's pad button, A waits for a button and X
// becomes it; B leaves the screen, keeping it. In the game then started
// with the D-pad and A, RB lays no mirror any more and X does.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/scene_manager.h"
#include "bullets/bullet_manager.h"
#include "platform/kit.h"
#include "platform/sdl/sdl_probe.h"
#include "scenes/menus/options_page.h"
#include "scenes/scene.h"
#include "services/input_manager.h"

namespace pravonel {
namespace {

using controls::Action;
using Entry = OptionsPage::Entry;

// SDL's axis order, and KitPadButton bit indexes.
constexpr int kLeftTrigger = 4, kRightTrigger = 5;
constexpr int kButtonA = 0, kButtonB = 1, kButtonX = 2, kRightShoulder = 10;
constexpr int kDpadUp = 11, kDpadDown = 12;
constexpr int kTriggerRest = -32768;  // a virtual trigger's axis at rest
constexpr std::int64_t kFrameLimit = 400;

const OptionsPage* Page() {
  const SceneManager& scenes = SceneManager::Instance();
  return scenes.scene ? scenes.scene->Options() : nullptr;
}

bool PointerOn(const OptionsPage::Spot& spot) {
  return PointInRect(spot.topLeft, spot.size, InputManager::Instance().GetMousePos());
}

const OptionsPage::Spot* PadSpotOf(Action action) {
  if (!Page()) return nullptr;
  for (const auto& spot : Page()->Spots())
    if (spot.entry == Entry::kPad && spot.action == static_cast<int>(action)) return &spot;
  return nullptr;
}

int Mirrors() {
  int count = 0;
  for (const auto& bullet : BulletManager::Instance().mainList)
    count += bullet->kind == BULLET_MIRROR && !bullet->removeFlag;
  return count;
}

// What the test does, one step after another: a step runs once a frame,
// before it, until it says it is done; the next one starts the frame after.
struct Step {
  std::string what;
  std::function<bool()> run;
};

TEST(SdlPadOptions, APadAloneBindsPlacingAMirrorToXAndPlaysWithIt) {
  KitSdlSetEnv("SDL_VIDEODRIVER", "offscreen", false);
  KitSdlSetEnv("SDL_RENDER_DRIVER", "software", false);
  KitSdlSetEnv("SDL_FRAMEBUFFER_ACCELERATION", "0", false);
  int pad = -1;
  const auto button = [&](int which, bool down) {
    return [&pad, which, down] {
      EXPECT_TRUE(KitSdlSetVirtualPadButton(pad, which, down));
      return true;
    };
  };
  const auto wait = [](int frames) {
    return [frames, left = frames]() mutable { return --left <= 0; };
  };
  int downSteps = 0;
  bool downHeld = false;
  std::optional<OptionsValues> kept;
  std::vector<Step> steps = {
      {"plug the pad in", [&] {
         pad = KitSdlAttachVirtualPad();
         EXPECT_GE(pad, 0);
         EXPECT_TRUE(KitSdlSetVirtualPadAxis(pad, kLeftTrigger, kTriggerRest));
         EXPECT_TRUE(KitSdlSetVirtualPadAxis(pad, kRightTrigger, kTriggerRest));
         return true;
       }},
      {"settle", wait(2)},
      // From no entry, up is the last one, REPLAYS; up again: OPTIONS.
      {"D-pad up", button(kDpadUp, true)},
      {"D-pad up released", button(kDpadUp, false)},
      {"D-pad up again", button(kDpadUp, true)},
      {"D-pad up again released", button(kDpadUp, false)},
      {"A on OPTIONS", button(kButtonA, true)},
      {"A released", button(kButtonA, false)},
      {"the options screen", [] { return Page() != nullptr; }},
      // Down from BACK (where OPTIONS was) round to the first entry, then
      // down the seven values and, per action, its two keys and its pad
      // button, until placing a mirror's pad button is chosen.
      {"D-pad down to placing a mirror's pad button", [&] {
         if (downHeld) {  // a press lasts one frame
           downHeld = false;
           EXPECT_TRUE(KitSdlSetVirtualPadButton(pad, kDpadDown, false));
           return false;
         }
         const OptionsPage::Spot* target = PadSpotOf(Action::kPlaceMirror);
         if (target == nullptr || PointerOn(*target)) return true;
         EXPECT_LT(++downSteps, 40) << "the pointer never reached it";
         downHeld = true;
         EXPECT_TRUE(KitSdlSetVirtualPadButton(pad, kDpadDown, true));
         return false;
       }},
      {"its place still on the screen", [] { return PadSpotOf(Action::kPlaceMirror) != nullptr; }},
      {"A on it", button(kButtonA, true)},
      {"A released", button(kButtonA, false)},
      {"waiting for a button", [] { return Page() && Page()->Waiting(); }},
      {"X", button(kButtonX, true)},
      {"X released", button(kButtonX, false)},
      {"X bound", [] { return Page() && !Page()->Waiting(); }},
      {"B: leave", button(kButtonB, true)},
      {"B released", button(kButtonB, false)},
      {"the title again", [] { return Page() == nullptr; }},
      // From no entry (the pointer lies where the pad button was), down is
      // the first one: START GAME.
      {"D-pad down", button(kDpadDown, true)},
      {"D-pad down released", button(kDpadDown, false)},
      {"A on START GAME", button(kButtonA, true)},
      {"A released", button(kButtonA, false)},
      {"the game", [] { return SceneManager::Instance().sceneNumber == SCENE_STAGE; }},
      {"the game settles", wait(5)},
      {"RB", button(kRightShoulder, true)},
      {"held", wait(3)},
      {"RB released", button(kRightShoulder, false)},
      {"no mirror from RB", [] {
         EXPECT_EQ(Mirrors(), 0) << "RB no longer places a mirror";
         return true;
       }},
      {"X", button(kButtonX, true)},
      {"held", wait(3)},
      {"X released", button(kButtonX, false)},
      {"a mirror from X", [] { return Mirrors() == 1; }},
  };

  GameOptions game;
  game.startupDirectory = PRAVONEL_SOURCE_DIR;
  game.keepOptions = [&](const OptionsValues& values) { kept = values; };
  game.beforeShutDown = [&] {  // while SDL still runs
    if (pad >= 0) {
      EXPECT_TRUE(KitSdlDetachVirtualPad(pad));
    }
  };
  std::size_t next = 0;
  std::int64_t lastFrame = 0;
  game.hooks.beforeFrame = [&](std::int64_t frame) {
    lastFrame = frame;
    if (next < steps.size() && steps[next].run()) ++next;
    return next < steps.size() && frame < kFrameLimit && !::testing::Test::HasFailure();
  };
  ASSERT_EQ(GameMain(game), 0) << KitInitError();
  ASSERT_EQ(next, steps.size()) << "stopped at frame " << lastFrame << " before: "
                                << (next < steps.size() ? steps[next].what : "");
  EXPECT_EQ(downSteps, 25) << "BACK, round to the seven values, and three places per action";
  ASSERT_TRUE(kept.has_value()) << "the options are kept on leaving";
  EXPECT_EQ(kept->controls.PadButton(Action::kPlaceMirror), unsigned{KIT_PAD_X});
  EXPECT_EQ(kept->controls.PadButton(Action::kMoveSlowly), unsigned{KIT_PAD_LEFT_SHOULDER})
      << "the other actions keep theirs";
}

}  // namespace
}  // namespace pravonel

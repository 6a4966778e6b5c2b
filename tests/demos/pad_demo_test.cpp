// The committed pad demo does what it says (a mirror laid with the pad turns
// an enemy shot around), and a pad run is recorded as the events it was
// given, so a recorded pad game replays exactly.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/game.h"
#include "bullets/bullet_manager.h"
#include "platform/headless/headless.h"
#include "tools/headless/input_port.h"
#include "tools/headless/runner.h"

namespace pravonel {
namespace {

const std::string kPadDemo = PRAVONEL_SOURCE_DIR "/tests/demos/pad_mirror.dem";
constexpr std::int64_t kPadDemoFrames = 440;

std::vector<demo::Event> LoadOk(const std::string& path) {
  demo::ParseResult parsed = demo::Load(path);
  if (auto* error = std::get_if<demo::Error>(&parsed)) ADD_FAILURE() << error->Describe();
  auto* events = std::get_if<std::vector<demo::Event>>(&parsed);
  return events ? *events : std::vector<demo::Event>{};
}

TEST(PadDemo, TheMirrorLaidWithThePadReflectsAnEnemyShot) {
  runner::DemoPlayer player(LoadOk(kPadDemo));
  runner::InputPort port;
  bool mirror = false, reflected = false;
  GameOptions game;
  game.startupDirectory = PRAVONEL_SOURCE_DIR;
  game.hooks.beforeFrame = [&](std::int64_t frame) {
    if (frame >= kPadDemoFrames) return false;
    port.BeginFrame(frame);
    player.Feed(frame, port);
    return true;
  };
  game.hooks.afterFrame = [&](std::int64_t) {
    if (!BulletManager::Exists()) return;
    for (const auto& bullet : BulletManager::Instance().mainList) {
      mirror = mirror || bullet->kind == BULLET_MIRROR;
      reflected = reflected || bullet->kind == BULLET_PLAYER;
    }
  };
  headless::Reset();
  ASSERT_EQ(GameMain(game), 0);
  headless::Reset();
  EXPECT_TRUE(mirror);
  EXPECT_TRUE(reflected);
}

TEST(PadDemo, APadRunIsRecordedAsTheEventsItWasGiven) {
  const std::string recorded = ::testing::TempDir() + "pad_recorded.dem";
  std::ostringstream out, err;
  const int status = runner::Main({"--demo", kPadDemo, "--frames",
                                   std::to_string(kPadDemoFrames), "--record", recorded},
                                  out, err);
  ASSERT_EQ(status, runner::kExitDone) << err.str();
  EXPECT_EQ(LoadOk(recorded), LoadOk(kPadDemo));
}

}  // namespace
}  // namespace pravonel

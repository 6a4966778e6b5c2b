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
  DemoPlayer player(LoadOk(kPadDemo));
  runner::InputPort port;
  bool mirror = false, reflected = false;
  GameOptions game;
  game.startupDirectory = PRAVONEL_SOURCE_DIR;
  game.hooks.beforeFrame = [&](std::int64_t frame) {
    if (frame >= kPadDemoFrames) return false;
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

// One recorder for every game: a pad run is recorded as what the pads made
// (keys, pointer, buttons), so its demo replays to the same trace with no
// pad at all, in the headless runner as in the window.
TEST(PadDemo, APadRunIsRecordedAsWhatThePadsMadeAndReplaysWithoutAPad) {
  const std::string recorded = ::testing::TempDir() + "pad_recorded.dem";
  const std::string frames = std::to_string(kPadDemoFrames);
  std::ostringstream played, replayed, err;
  ASSERT_EQ(runner::Main({"--demo", kPadDemo, "--frames", frames, "--trace", "-",
                          "--trace-every", "10", "--record", recorded},
                         played, err),
            runner::kExitDone)
      << err.str();
  const std::vector<demo::Event> events = LoadOk(recorded);
  bool pad = false, pressed = false, checkpoint = false;
  for (const demo::Event& event : events) {
    pad = pad || event.type == demo::EventType::PadAdded || event.type == demo::EventType::PadStick ||
          event.type == demo::EventType::PadButton || event.type == demo::EventType::PadTrigger;
    pressed = pressed || event.type == demo::EventType::Key || event.type == demo::EventType::Button;
    checkpoint = checkpoint || event.type == demo::EventType::Digest;
  }
  EXPECT_FALSE(pad) << "a pad line in the recording";
  EXPECT_TRUE(pressed) << "the pads' keys and buttons are missing";
  EXPECT_TRUE(checkpoint);
  ASSERT_EQ(runner::Main({"--demo", recorded, "--trace", "-", "--trace-every", "10"}, replayed, err),
            runner::kExitDone)
      << err.str();
  EXPECT_EQ(replayed.str(), played.str());
}

}  // namespace
}  // namespace pravonel

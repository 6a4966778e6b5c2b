// A game's world held as one value: two worlds live at once and stepped in
// turn each give exactly their committed trace, and a world copied at any
// frame goes on exactly as the world it was copied from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/loop/frame_loop.h"
#include "app/replay/demo.h"
#include "app/replay/demo_player.h"
#include "app/replay/replay_check.h"
#include "app/replay/state_digest.h"
#include "app/startup.h"
#include "app/world.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "tools/headless/input_port.h"
#include "tools/headless/options.h"
#include "tools/headless/trace.h"
#include "support/files.h"

namespace pravonel {
namespace {

namespace fs = std::filesystem;

const fs::path kDemos = fs::path(PRAVONEL_SOURCE_DIR) / "tests/demos";

using testing::ReadAll;

// The number after `option` in a demo's run line, or `otherwise`.
std::int64_t RunOption(const std::string& runLine, const std::string& option, std::int64_t otherwise) {
  const std::vector<std::string_view> words = demo::Tokens(runLine);
  for (std::size_t i = 0; i + 1 < words.size(); ++i)
    if (words[i] == option) return std::stoll(std::string(words[i + 1]));
  return otherwise;
}

// A committed demo played in a world of its own, a frame at a time, as the
// headless runner plays it: its input through a port of its own, its trace
// written as the runner writes it.
class DemoWorld {
 public:
  explicit DemoWorld(const std::string& name) {
    std::string problem;
    std::optional<ReplayDemo> replay = LoadReplayDemo((kDemos / (name + ".dem")).string(), problem);
    EXPECT_TRUE(replay.has_value()) << problem;
    if (!replay) return;
    const std::uint32_t seed = static_cast<std::uint32_t>(RunOption(replay->runLine, "--seed", 1));
    frames_ = RunOption(replay->runLine, "--frames", -1);
    tracer_.emplace(&trace_, static_cast<int>(RunOption(replay->runLine, "--trace-every", 0)));
    check_ = std::make_unique<ReplayCheck>(replay->events, true, replay->digestKind);
    player_ = std::make_unique<DemoPlayer>(std::move(replay->events));
    world_ = BuildWorld(seed);
    world_->Leave();
  }

  // The same run going on from a copy of its world, with copies of
  // everything that drives it; its trace holds the lines from here on.
  std::unique_ptr<DemoWorld> Fork() const {
    std::unique_ptr<DemoWorld> fork(new DemoWorld());
    fork->world_ = world_->Copy();
    fork->player_ = std::make_unique<DemoPlayer>(*player_);
    fork->check_ = std::make_unique<ReplayCheck>(*check_);
    fork->port_ = port_;
    fork->tracer_ = tracer_;
    fork->tracer_->WriteTo(&fork->trace_);
    fork->loop_ = loop_;
    fork->frames_ = frames_;
    fork->frame_ = frame_;
    return fork;
  }

  // One frame in its own world; false once its run has ended.
  bool Step() {
    if (ended_) return false;
    const EnteredWorld entered(*world_);
    const bool untilClear = frames_ < 0;
    const std::int64_t limit = untilClear ? runner::kDefaultFrameLimit : frames_;
    if (frame_ >= limit || (untilClear && tracer_->Cleared())) return End();
    EXPECT_TRUE(check_->Matches(frame_)) << check_->Problem();
    const bool fromDemo = !player_->Finished();
    KitReplayInput(fromDemo ? 1 : 0);
    port_.Reassert();
    if (fromDemo) player_->Feed(frame_, port_);
    if (!loop_.Step(false)) return End();
    tracer_->Observe(frame_++);
    digests_.push_back(StateDigest());
    return true;
  }
  void StepToTheEnd() {
    while (Step()) {
    }
  }
  void StepTo(std::int64_t frame) {
    while (frame_ < frame && Step()) {
    }
  }

  std::string Trace() const { return trace_.str(); }
  // The state after each frame stepped here.
  const std::vector<std::uint64_t>& Digests() const { return digests_; }
  std::int64_t Frame() const { return frame_; }

 private:
  DemoWorld() = default;

  bool End() {
    tracer_->Finish(frame_);
    ended_ = true;
    return false;
  }

  std::unique_ptr<World> world_;
  std::unique_ptr<DemoPlayer> player_;
  std::unique_ptr<ReplayCheck> check_;
  runner::InputPort port_;
  std::ostringstream trace_;
  std::optional<runner::Tracer> tracer_;
  FrameLoop loop_;
  std::int64_t frames_ = -1;
  std::int64_t frame_ = 0;
  bool ended_ = false;
  std::vector<std::uint64_t> digests_;
};

class Worlds : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    headless::SetRecording(false);  // what is drawn never changes the game
    ASSERT_EQ(StartServices(PRAVONEL_SOURCE_DIR), 0);
  }
  void TearDown() override {
    EndServices();
    headless::Reset();
  }
};

TEST_F(Worlds, TwoWorldsSteppedInTurnEachGiveTheirOwnTrace) {
  DemoWorld clear("full_clear"), retry("pause_retry");
  bool on = true;
  while (on) {
    on = clear.Step();
    on = retry.Step() || on;
  }
  EXPECT_EQ(clear.Trace(), ReadAll(kDemos / "full_clear.trace"));
  EXPECT_EQ(retry.Trace(), ReadAll(kDemos / "pause_retry.trace"));
}

// A world saved at frame N (a copy put aside) and restored after its
// source ran to the end goes on from N exactly as the source did: the
// same state after every frame, the same trace.
TEST_F(Worlds, AWorldSavedAtAnyFrameAndRestoredGoesOnAsItsOriginal) {
  const struct {
    const char* demo;
    std::vector<std::int64_t> frames;
  } cases[] = {
      {"full_clear", {0, 1, 250, 1017, 2300, 3000, 3035}},
      {"pause_retry", {0, 120, 451, 852, 899}},
  };
  for (const auto& c : cases) {
    for (const std::int64_t n : c.frames) {
      SCOPED_TRACE(std::string(c.demo) + " at frame " + std::to_string(n));
      DemoWorld source(c.demo);
      source.StepTo(n);
      ASSERT_EQ(source.Frame(), n);
      const std::size_t traced = source.Trace().size();
      const std::unique_ptr<DemoWorld> saved = source.Fork();
      source.StepToTheEnd();
      const std::unique_ptr<DemoWorld> restored = saved->Fork();
      restored->StepToTheEnd();
      EXPECT_EQ(restored->Digests(), std::vector<std::uint64_t>(source.Digests().begin() + n,
                                                               source.Digests().end()));
      EXPECT_EQ(restored->Trace(), source.Trace().substr(traced));
    }
  }
}

}  // namespace
}  // namespace pravonel

// Starting and stopping the backend, failing to start, messages and the
// executable's directory.
#include <optional>
#include <string>

#include "tests/sdl/sdl_fixture.h"

namespace sdltest {
namespace {

// Sets an environment variable for the scope and restores it after.
// A null value unsets it.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = KitSdlSetEnv(name, value, true)) old_ = old;
  }
  ~ScopedEnv() { KitSdlSetEnv(name_, old_ ? old_->c_str() : nullptr, true); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class KitLife : public ::testing::Test {
 protected:
  void SetUp() override { PreferOffscreen(); }
  void TearDown() override { KitEnd(); }
};

TEST_F(KitLife, StartsStopsAndStartsAgain) {
  ASSERT_EQ(KitInit(), 0) << KitInitError();
  EXPECT_STREQ(KitInitError(), "");
  EXPECT_STRNE(KitSdlVideoDriver(), "");
  EXPECT_STRNE(KitSdlRendererName(), "");
  KitEnd();
  KitEnd();  // twice is harmless
  EXPECT_STREQ(KitSdlVideoDriver(), "");
  ASSERT_EQ(KitInit(), 0) << KitInitError();
  KitClearScreen();
  KitFlip();
  std::vector<std::uint32_t> area;
  EXPECT_TRUE(KitSdlReadArea(&area));
  EXPECT_EQ(area.size(), 640u * 480u);
}

TEST_F(KitLife, UsesTheRendererTheEnvironmentAsksFor) {
  ScopedEnv renderer("SDL_RENDER_DRIVER", "software");
  ASSERT_EQ(KitInit(), 0) << KitInitError();
  EXPECT_STREQ(KitSdlRendererName(), "software");
}

TEST_F(KitLife, UnknownVideoDriverFailsWithAReason) {
  {
    ScopedEnv driver("SDL_VIDEODRIVER", "no-such-video-driver");
    EXPECT_EQ(KitInit(), -1);
    const std::string reason = KitInitError();
    EXPECT_NE(reason.find("cannot open a window: "), std::string::npos) << reason;
    EXPECT_GT(reason.size(), std::string("cannot open a window: ").size());
    KitEnd();
    KitEnd();
    EXPECT_STREQ(KitSdlVideoDriver(), "");
    EXPECT_EQ(KitLoadImage("anything.png", 0), -1);
    KitClearScreen();  // nothing to draw on, and no crash
    KitDrawTextDefault(0, 0, "x", 0xFFFFFF);
    KitFlip();
    EXPECT_EQ(KitProcessMessages(), 0);
  }
  ASSERT_EQ(KitInit(), 0) << KitInitError();  // a good driver works afterwards
  EXPECT_STREQ(KitInitError(), "");
}

// With no display SDL would quietly draw off screen; the game must say it
// cannot open a window instead of running unseen.
TEST_F(KitLife, NoDisplayIsAFailureNotAnInvisibleWindow) {
  ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
  ScopedEnv x11("DISPLAY", nullptr);
  ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  if (KitInit() == 0) {  // a machine with a console display of its own
    EXPECT_STRNE(KitSdlVideoDriver(), "offscreen");
    EXPECT_STRNE(KitSdlVideoDriver(), "dummy");
    return;
  }
  EXPECT_EQ(std::string(KitInitError()).rfind("cannot open a window: ", 0), 0u) << KitInitError();
  EXPECT_STREQ(KitSdlVideoDriver(), "");
}

TEST_F(KitLife, MessageGoesToStderrWithoutBlocking) {
  ASSERT_EQ(KitInit(), 0) << KitInitError();
  ::testing::internal::CaptureStderr();
  KitMessageBox("data/img is missing", "Pravonel");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "pravonel: data/img is missing\n");
}

TEST_F(KitLife, MessageBeforeInitGoesToStderr) {
  ::testing::internal::CaptureStderr();
  KitMessageBox("no window yet", "Pravonel");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "pravonel: no window yet\n");
}

TEST_F(KitLife, ExecutableDirEndsWithASeparator) {
  const std::string dir = KitExecutableDir();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), '/');
  EXPECT_EQ(dir, KitExecutableDir());
}

TEST_F(KitLife, RandomIsSeededAndRepeatable) {
  ASSERT_EQ(KitInit(), 0) << KitInitError();
  KitSeedRandom(42);
  int first[8];
  for (int& v : first) v = KitRandom(1000);
  KitSeedRandom(42);
  for (int v : first) EXPECT_EQ(KitRandom(1000), v);
  for (int i = 0; i < 1000; ++i) {
    const int v = KitRandom(6);
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 6);
  }
}

}  // namespace
}  // namespace sdltest

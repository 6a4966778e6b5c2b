// A real SDL window for each test. The off-screen driver and the software
// renderer (showing its frames without OpenGL) are chosen unless the
// environment already names others.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/sdl/sdl_probe.h"

namespace sdltest {

inline void PreferOffscreen() {
  KitSdlSetEnv("SDL_VIDEODRIVER", "offscreen", false);
  KitSdlSetEnv("SDL_RENDER_DRIVER", "software", false);
  KitSdlSetEnv("SDL_FRAMEBUFFER_ACCELERATION", "0", false);
}

class KitWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    PreferOffscreen();
    KitSetWindowTitle("Pravonel");
    ASSERT_EQ(KitInit(), 0) << KitInitError();
  }
  void TearDown() override { KitEnd(); }
};

// A path in the test's temporary directory, unique to the running test.
inline std::string TempFile(const std::string& name) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return ::testing::TempDir() + "pravonel_" + info->test_suite_name() + "_" + info->name() +
         "_" + name;
}

struct Colour {
  int r, g, b;
};

inline Colour At(const std::vector<std::uint32_t>& area, int x, int y) {
  const std::uint32_t p = area.at(static_cast<std::size_t>(y) * 640 + x);
  return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
          static_cast<int>(p & 0xFF)};
}

inline std::vector<std::uint32_t> ReadArea() {
  std::vector<std::uint32_t> area;
  EXPECT_TRUE(KitSdlReadArea(&area));
  return area;
}

}  // namespace sdltest

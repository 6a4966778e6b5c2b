// A fresh game world for each test, over the headless backend: the kit
// started, the services made and the title scene current, exactly as the
// program starts.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/loop/frame_loop.h"
#include "platform/headless/headless.h"

namespace pravonel {
class World;
}

namespace pravonel::testing {

std::filesystem::path ProjectRoot();

// Tears down whatever the previous test left and starts the game as the
// program does, with `startup` as the start-up directory: the run's
// services, then a world (the one BuildWorld of the game) made current.
// `beforeStart` sets the headless kit up first.
void BuildWorld(const std::filesystem::path& startup = ProjectRoot(),
                const std::function<void()>& beforeStart = {});
void TearDownWorld();
// The world BuildWorld made.
World& CurrentTestWorld();

class World : public ::testing::Test {
 protected:
  void SetUp() override { BuildWorld(); }
  void TearDown() override { TearDownWorld(); }

  // Runs whole frames of the loop, paced as on the desktop; none once the
  // window is closed or a quit was asked for.
  void RunFrames(int count = 1);
  // Presses and releases the left button at a point: two frames.
  void ClickAt(int x, int y);
  // From the title into the stage through the START GAME button.
  void StartGame();
  // Presses a button of a plugged pad for one frame, then lets go for one.
  void TapPadButton(int pad, unsigned button);
  // Holds or releases a key for the following frames.
  void Key(int code, bool down) { headless::SetKey(code, down); }

  FrameLoop loop;
};

}  // namespace pravonel::testing

// The game world for the benchmarks, started exactly as the program starts
// it, over whichever backend the benchmark links: the SDL2 window or the
// headless kit.
#pragma once

#include <filesystem>

namespace bench {

// The directory holding data/ (the source tree unless given).
std::filesystem::path DataRoot(int argc, char** argv);

// The kit, the services and the title scene, as GameMain builds them. False
// when the kit cannot start (the reason is on stderr).
bool StartWorld(const std::filesystem::path& root);
void EndWorld();

// One frame of the game's loop, without the pacing sleep: the frame's own
// cost (an unpaced step of the frame loop).
void Frame();
// Acts as a click on START GAME (or RETRY GAME) would; the next Frame
// builds the stage afresh.
void PressStartGame();

}  // namespace bench

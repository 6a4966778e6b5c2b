// Input from a demo instead of the devices, for watching a recorded game in
// the real window, and what a recording needs to know of the kit. Both
// backends provide these; the headless backend takes the replayed input
// exactly as its own scripted input, so a demo plays the same game in both.
#pragma once

#include <cstdint>

// 1: the keyboard, the mouse buttons, the pointer and the wheel no longer
// reach the game; it reads only what the calls below set, each held until
// changed (the wheel: added up until read). Closing the window still ends
// the game, and so does Escape pressed twice within kReplayStopMs.
void KitReplayInput(int on);
void KitReplayKey(int code, int down);
void KitReplayPointer(int x, int y);
void KitReplayButton(int bit, int down);  // 1 left, 2 right
void KitReplayWheel(int amount);

constexpr int kReplayStopMs = 1000;

// The seed the kit gave the random numbers when it started (the clock's, in
// the real window), so a recording can name it.
std::uint32_t KitStartSeed();

// 1 when a person plays in this kit's window (the SDL backend), whose games
// are kept as replays; 0 for the headless backend's scripted runs.
int KitHasPlayer();

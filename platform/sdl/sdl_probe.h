// A window into the SDL backend for tests, benchmarks and tools: read back
// what was drawn, count text rasterisations and feed it events. Needs no SDL
// header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The 640 x 480 drawing area as last drawn (before or after KitFlip), one
// 0xAARRGGBB value per pixel, row by row. False before KitInit.
bool KitSdlReadArea(std::vector<std::uint32_t>* argb);
// The drawing area as a PNG file.
bool KitSdlSaveArea(const char* pngPath);
// Writes `argb` (width x height, 0xAARRGGBB, alpha kept) as a PNG file, so
// tests can make their pictures. Works without KitInit.
bool KitSdlWritePng(const char* path, int width, int height, const std::uint32_t* argb);

// Strings SDL_ttf has rendered since KitInit, and strings held in the cache.
int KitSdlTextRasterisations();
std::size_t KitSdlCachedTexts();

// Queues what a user would do to the window; KitProcessMessages sees it.
enum class KitSdlWindowEvent { FocusGained, FocusLost, Minimised, Restored };
void KitSdlPushWindowEvent(KitSdlWindowEvent event);
void KitSdlPushWheel(int turns, bool flipped);
// The audio device playing went away (headphones pulled out); or, with
// `opened` false, one the game never opened.
void KitSdlPushAudioDeviceRemoved(bool opened = true);
// Audio devices opened since KitInit (a replaced one counts again).
int KitSdlSoundDeviceOpens();
// A key pressed, by SDL's key name ("Escape", "Right").
void KitSdlPushKey(const char* name);
void KitSdlRequestClose();

// A virtual pad (SDL's virtual joystick, which SDL opens as a game
// controller), as if one were plugged in; KitProcessMessages sees it come,
// change and go. Axes in SDL's order: 0 left x, 1 left y, 2 right x,
// 3 right y, 4 left trigger, 5 right trigger; buttons by KitPadButton bit
// index. The handle is -1 when SDL could not attach one. Detach every pad
// before KitEnd.
int KitSdlAttachVirtualPad();
bool KitSdlSetVirtualPadAxis(int handle, int axis, int value);
bool KitSdlSetVirtualPadButton(int handle, int button, bool down);
bool KitSdlDetachVirtualPad(int handle);

// Counts the allocations SDL makes from now on (SDL_image's and SDL_ttf's
// own go through SDL too), for benchmarks that check the drawing allocates
// nothing. Counting lasts until the process ends.
void KitSdlCountAllocations();
std::uint64_t KitSdlAllocations();

// The sound as the mixer plays it, for the benchmarks: the output's rate
// and the samples of one buffer (false without a device); and, once
// watching, when the first mixed buffer that is not silent left the mixer
// (on its own thread), in steady-clock nanoseconds.
bool KitSdlSoundFormat(int* rate, int* bufferFrames);
void KitSdlWatchForSound();
bool KitSdlSoundMixedAt(std::int64_t* steadyNs);

// The SDL video driver and renderer in use ("" before KitInit).
const char* KitSdlVideoDriver();
const char* KitSdlRendererName();

// Sets (or, with a null value, removes) an environment variable the backend
// reads at KitInit, such as SDL_VIDEODRIVER; `overwrite` false keeps one
// already set. Returns the value it had before, or null.
const char* KitSdlSetEnv(const char* name, const char* value, bool overwrite);

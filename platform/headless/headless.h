// Control of the headless backend: what tests, tools and benchmarks use to
// script input, drive the clock and read back what the game drew.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/kit.h"

namespace headless {

// One drawing operation of the current frame.
struct DrawCall {
  enum class Type { Picture, Text, Blend, Line, Circle, Rect };
  Type type = Type::Picture;
  int x = 0, y = 0;            // a line: its start; a circle: its centre
  int x2 = 0, y2 = 0;          // line: its end
  int radius = 0;              // circle
  int cx = 0, cy = 0;          // picture: its centre point, inside it
  double angle = 0.0;          // picture
  int handle = -1;             // picture
  int blendMode = 0;           // blend state: for pictures, the state in force
  int blendParam = 0;
  std::string text;            // text
  int font = -1;               // text: handle, -1 for the default font
  int colour = 0;              // text, line, circle, rectangle
  int width = 0, height = 0, alpha = 0;  // rectangle
};

struct PictureInfo {
  std::string path;
  int width = 0, height = 0;
};

// A fresh backend: nothing held, pointer at (0, 0), clock at 0, seed 1, no
// pictures, fonts, records or messages, no key bindings, window open and
// active.
void Reset();

// ---- Input (holds until changed) ----
// The keys set here are the keyboard as pressed (KitDeviceKeys); the game
// reads them through its bindings (KitSetKeyBindings), which KitEnd drops.
void SetKey(int code, bool down);
void ReleaseAllKeys();
void SetPointer(int x, int y);
void SetButton(int mask, bool down);  // 1 left, 2 right, 4 middle
void AddWheel(int amount);
void CloseWindow();
// The watcher's devices while a replay plays: presses and moves are added
// up until KitReadWatcher reads them; the pointer and the buttons held are
// as given last.
void Watcher(const KitWatcher& input);
// The watcher lets go of Escape: KitReplayStopAsked answers 1 once.
void AskReplayStop();
// Pads, in the order they were plugged in (unplugging one moves the later
// ones down, as SDL's device list does).
int PlugPad();                          // the new pad's index
void UnplugPad(int index);
void SetPad(int index, const KitPad& pad);
// An inactive window makes KitProcessMessages wait; headless runs never
// wait, so this only counts how often the game would have waited.
// Going inactive is what KitWindowLeft then reports once.
void SetActive(bool active);
int InactiveWaits();

// ---- Clock ----
void SetClock(std::int64_t ms);
void AdvanceClock(std::int64_t ms);
std::int64_t Clock();
int LastSleepMs();          // the length of the most recent KitSleepMs
std::int64_t TotalSleptMs();

// ---- Start-up ----
// What KitExecutableDir answers ("" by default: no installed data).
void SetExecutableDir(const std::string& directory);
void FailInit(const std::string& reason);  // the next KitInit fails with it
bool Initialised();

// ---- The window ----
struct Placement {
  int x = 0, y = 0, width = 0, height = 0;
  bool fullscreen = false;
};
// What the game asked for with KitSetWindowMode and KitSetWindowPlacement,
// KitSetFullscreen and KitSetWindowScale, or what PlaceWindow set since;
// KitGetWindowPlacement and KitIsFullscreen answer from it.
Placement Window();
// As if the player had moved, resized or switched the window.
void PlaceWindow(const Placement& placement);
// What KitLargestScale answers while the kit runs, as if the screen had
// room for that many times the drawing area (2 after Reset; 1 at least).
void SetLargestScale(int scale);

// ---- What was drawn ----
// Calls since the last KitClearScreen (the current frame once it flipped).
const std::vector<DrawCall>& Calls();
void SetRecording(bool on);         // off: nothing is kept (benchmarks, soak)
int Flips();
int Clears();
int CurrentBlendMode();
PictureInfo Picture(int handle);        // path "" for an unknown handle
int LoadedPictures();                 // successful KitLoadImage calls
int PictureLoadAttempts();
int PreparedPictureLoads();         // KitLoadImage calls that found the picture prepared
const std::vector<std::string>& Messages();  // message boxes shown
const std::vector<std::string>& CopiedTexts();  // what KitCopyText put on the clipboard
// What KitPageAddress answers ("" by default: no page).
void SetPageAddress(const std::string& address);
int ConfineMouseArgument();         // last KitConfineMouse argument, -1 if none
int FontType();                     // last KitSetFontType argument

// ---- Sound ----
// Sound is never heard here; each start is recorded instead.
struct SoundStart {
  std::string name;  // the file's name without folder and extension
  int frame = 0;     // Flips() when it started: the frame it belongs to
  int volume = 0;    // an effect's volume; the music's when it started
  bool music = false;
  bool loop = false;  // music: played again and again
  double from = 0.0;  // music: the seconds into the piece it started at
};
const std::vector<SoundStart>& SoundsStarted();  // since the last Reset
// Off: starts are not kept (long runs: the soak, the fuzzers, benchmarks).
void RecordSounds(bool on);
void FailSound(const std::string& reason);  // the next KitOpenSound fails with it
bool SoundOpen();
// How many sounds are loaded now (effects and music, since the last Reset or
// KitEnd): when the game decodes what tells how soon its first frame comes.
int SoundsLoaded();
std::string MusicPlaying();  // the name of the piece playing, "" for none
int MusicVolume();  // as the game set it; KitIsMuted says whether it is heard
bool SilentWhenInactive();

}  // namespace headless

// What the parts of the SDL backend share: the window, its renderer, the
// drawing area they draw into, the loaded pictures and the input the event
// pump has gathered. One instance lives for the whole process.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/common/key_layer.h"
#include "platform/common/pad_layer.h"
#include "platform/common/viewport.h"
#include "platform/kit.h"
#include "platform/sdl/turned_picture.h"

namespace kitsdl {

struct Picture {
  SDL_Texture* texture = nullptr;  // drawn normally
  SDL_Texture* added = nullptr;    // the same, added onto the screen
  int width = 0, height = 0;
  // Its turns, with the software renderer; null for large pictures.
  std::unique_ptr<TurnedPicture> turned;
};

// Frees the picture's textures and turns (the renderer must still be alive).
void DestroyPicture(Picture& picture);

struct Settings {
  bool windowed = true;
  bool unseen = false;  // KIT_UNSEEN: the off-screen driver, whatever the environment says
  std::string title = "Pravonel";
  // Where the window opens; x or y kKitCentred: centred.
  kitview::Rect placement{kKitCentred, kKitCentred, kitview::kAreaWidth, kitview::kAreaHeight};
};

struct WindowState {
  bool closed = false;        // sticky until KitEnd
  bool hadFocus = false;      // the window has had input focus at least once
  bool focused = false;
  bool minimised = false;
  bool hidden = false;
  bool confineWanted = false;  // KitConfineMouse(0) in force
  bool grabbing = false;
  bool wasInactive = false;    // inactive at the last pump
  bool left = false;           // went (focus lost, minimised, hidden) since KitWindowLeft was last read
  int framesBeforeWaiting = 0;  // frames an inactive window still runs
};

// A pad SDL opened as a game controller.
struct OpenPad {
  SDL_GameController* controller = nullptr;
  SDL_JoystickID id = -1;
  unsigned tapped = 0;  // buttons pressed since the last snapshot
  KitPad state;         // the snapshot the game reads
};

struct Backend {
  Settings settings;
  std::string initError;
  bool sdlStarted = false;
  bool imageStarted = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool softwareRenderer = false;   // drawing on the processor, not a GPU
  SDL_Texture* area = nullptr;     // the 640 x 480 drawing area
  std::vector<Picture> pictures;
  // Pictures made ready before their load, by path (KitPrepareImage).
  std::vector<std::pair<std::string, Picture>> prepared;
  int blendMode = 0, blendParam = 0;
  WindowState windowState;
  // The window's place and size the last time it was a window (see
  // sdl_window.cpp); what it returns to from fullscreen.
  kitview::Rect windowed{};
  bool frameFitted = false;        // FitFrame has counted the frame in
  // KitSetWindowScale changed `windowed` while fullscreen: the window takes
  // that place and size as it becomes a window again.
  bool sizeOnReturn = false;
  unsigned char keys[KIT_KEY_COUNT] = {};  // refreshed after every event pump
  // Keys and buttons pressed since the game last read them: a tap shorter
  // than a frame (a touchpad tap, a quick key press) still counts as held
  // for one frame instead of being lost between two readings.
  unsigned char tappedKeys[KIT_KEY_COUNT] = {};
  int tappedButtons = 0;
  int wheel = 0;
  bool mouseMoved = false;
  bool padsStarted = false;        // SDL's game controller part is running
  int pumpsBeforePads = 0;         // pumps left until the pads start (the browser's)
  std::vector<OpenPad> pads;       // in the order they were plugged in
  // The player's key bindings: configuration, kept from KitSetKeyBindings
  // (before KitInit too) until KitEnd; ResetInput leaves them.
  kitinput::KeyLayer keyLayer;
  kitinput::PadLayer padLayer;     // what the pads made, laid over keyboard and mouse
  bool cursorHidden = false;       // while the pad holds the pointer
  // Input replayed from a demo, which stands in for the devices while on.
  struct Replay {
    bool on = false;
    unsigned char keys[KIT_KEY_COUNT] = {};
    int x = 0, y = 0;
    int buttons = 0;
    int wheel = 0;
    std::uint32_t lastEscapeMs = 0;  // 0: no Escape yet
    bool stopAsked = false;          // Escape or a pad's B let go meanwhile
    KitWatcher watcher;              // the devices meanwhile, for the controls of watching
  } replay;
  bool drawing = true;             // off: frames run unseen
  SDL_Texture* kept = nullptr;     // the frame KitKeepFrame kept
  std::uint32_t startSeed = 0;
};

// The SDL backend's state: the window, the renderer, the devices.
Backend& Sdl();

// Whether KitSetBlend asked for the additive blend.
bool Added();
// The renderer for the window (see sdl_renderer.cpp); null if none works.
SDL_Renderer* OpenRenderer(SDL_Window* window);

// Textures drawn onto the area take the blend state KitSetBlend chose.
void ApplyBlend(SDL_Texture* texture);

// Text textures are held by the text cache; it is emptied on KitEnd and
// whenever fonts change. Rasterisations are counted from KitInit on.
void ClearTextCache();
void ResetTextCount();
// Strings rasterised since the last reset, and strings in the text cache.
int TextRasterisations();
std::size_t CachedTexts();

// Called as a flip begins: the clock's current millisecond starts afresh at
// this moment, keeping its reading, so frames paced in whole milliseconds
// last them from flip to flip (see sdl_clock.cpp).
void StartFrameMillisecond();

// Opens the window where the settings place it; false on failure.
bool OpenWindow();
// Notes the window's place and size while it is a window.
void NoteWindowed();
// Fits the window, with the frame a window manager drew around it, on its
// screen, once the frame is known (see sdl_window.cpp).
void FitFrame();
// Fills the screen (desktop fullscreen) or is a window again, noting first
// where it stood as a window; the player's F11 and Alt+Enter and
// KitSetFullscreen alike.
void SetFullscreen(bool on);

// Drains the event queue into the window state and input, waiting while
// the window is inactive.
void PumpEvents();
// Keeps the window within its display (or kMaxWindowSide on a side when the
// display cannot be asked): the renderer allocates for the whole window.
constexpr int kMaxWindowSide = 8192;
void CapWindowSize();
void RefreshKeys();
// Input at rest, as KitInit leaves it and KitEnd finds it: nothing held or
// tapped, no wheel, no pad input. The key bindings are kept.
void ResetInput();
// Escape was pressed while a replay plays: true when it is the second press
// within kReplayStopMs, which stops the replay.
bool EscapeStopsReplay();

// Pads: SDL's hot-plug and button events, the snapshot after each pump, and
// closing them all when the kit ends.
void StartPads();
void HandlePadEvent(const SDL_Event& event);
void RefreshPads();
void ClosePads();

}  // namespace kitsdl

// The game's thin layer over the platform: window, drawing, input, time,
// sound, random numbers, fonts and message boxes. The game reaches the platform only
// through these operations. Two backends implement them and one is chosen at
// link time: the SDL2 backend for the real game and a headless backend
// (scripted input, recorded drawing, fixed clock) for tests, tools and
// benchmarks.
#pragma once

#include <cstdint>
#include <random>

#if defined(__GNUC__)
#define KIT_PRINTF_LIKE(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#define KIT_PRINTF_LIKE(fmt, args)
#endif

// ---- Names for the Kit's modes and codes -----------------------------------
// The drawing area, in pixels: every position the game uses is in it.
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// KIT_UNSEEN: no window shows and no display is needed; the game runs all
// the same, drawing where nobody looks (a replay played to be kept).
enum KitWindowMode { KIT_FULLSCREEN = 0, KIT_WINDOWED = 1, KIT_UNSEEN = 2 };
enum KitLogFile { KIT_NO_LOG_FILE = 0, KIT_LOG_FILE = 1 };
enum KitDrawTarget { KIT_BACK_BUFFER = -2 };
enum KitMouseConfinement { KIT_MOUSE_CONFINED = 0, KIT_MOUSE_FREE = 1 };
enum KitBlendMode { KIT_BLEND_NONE = 0, KIT_BLEND_ADD = 2 };
constexpr int KIT_BLEND_FULL = 255;  // the strongest blend parameter
enum KitFlip { KIT_NOT_FLIPPED = 0, KIT_FLIPPED = 1 };  // KitDrawRotated
constexpr double KIT_UNSCALED = 1.0;
enum KitFontType { KIT_FONT_ANTIALIASED = 2 };  // anti-aliased, no edge
constexpr int KIT_DEFAULT_FONT = -1;  // the font handle of the default face
// KitMouseButtons bits.
enum KitMouseButton { KIT_MOUSE_LEFT = 1, KIT_MOUSE_RIGHT = 2, KIT_MOUSE_MIDDLE = 4 };

// Key codes are the classic keyboard scan codes; these are the ones the game
// reads. Every part of the game, its tools and its tests name them from here.
enum KitKeyCode {
  KIT_KEY_ESCAPE = 1,
  KIT_KEY_W = 17,
  KIT_KEY_ENTER = 28,  // presses the chosen entry of a menu, as Space does
  KIT_KEY_A = 30,
  KIT_KEY_S = 31,
  KIT_KEY_D = 32,
  KIT_KEY_LEFT_SHIFT = 42,
  KIT_KEY_Z = 44,
  KIT_KEY_C = 46,  // copies a replay's link on the REPLAYS screen
  KIT_KEY_M = 50,  // mutes and unmutes the sound
  KIT_KEY_SPACE = 57,
  KIT_KEY_F11 = 87,  // fullscreen and back, where the host allows
  KIT_KEY_KEYPAD_ENTER = 156,
  KIT_KEY_UP = 200,
  KIT_KEY_LEFT = 203,
  KIT_KEY_RIGHT = 205,
  KIT_KEY_DOWN = 208,
};
constexpr int KIT_KEY_COUNT = 256;  // codes run from 0 to 255

// ---- Configuration, before KitInit -----------------------------------------
void KitSetWindowMode(int mode);                          // a KitWindowMode
void KitSetScreenMode(int width, int height);             // the drawing area
void KitSetLogFile(int mode);                             // a KitLogFile
void KitSetWindowTitle(const char* utf8Title);
// Where the window opens (the top left of the frame a window manager draws
// around it, in desktop pixels) and its size. kKitCentred as x or y centres
// it on the first screen. A window smaller than the drawing area is made as
// large as the area, a place from which too little of the window would show
// on any screen becomes the centre, and a window larger than its screen is
// shrunk to fit it and put wholly on it. Unset: a centred window as large
// as the area.
inline constexpr int kKitCentred = -0x40000000;
void KitSetWindowPlacement(int x, int y, int width, int height);

// ---- Life of the kit -------------------------------------------------------
int KitInit();                    // 0 on success, -1 on failure
const char* KitInitError();       // why the last KitInit failed ("" if it did not)
void KitEnd();                    // releases pictures, fonts, the window
void KitSetDrawTarget(int target);  // KIT_BACK_BUFFER

// ---- Window and frame ------------------------------------------------------
// KIT_MOUSE_CONFINED: while the window is active, a pointer that has entered
// the drawing window is held inside it; KIT_MOUSE_FREE: it moves freely.
void KitConfineMouse(int confinement);
// 0 while the window is open, non-zero once it has been closed. While the
// window is inactive (it had the focus and lost it, or is minimised) it waits
// until the window is active again or closed; a window that has just become
// inactive first runs kKitFramesBeforeWaiting more frames, so that what the
// game makes of it (its pause menu) is on screen meanwhile.
int KitProcessMessages();
inline constexpr int kKitFramesBeforeWaiting = 3;
// 1 once after the window stopped being active (it lost the focus, or was
// minimised or hidden; in the browser, the page lost the focus or its tab
// was hidden), else 0; reading it clears it.
int KitWindowLeft();
void KitClearScreen();
void KitFlip();
// The window's place and size as a window (while fullscreen: the ones it
// returns to; x and y may be kKitCentred if it never was a window). 0 when
// no window is open, else 1.
int KitGetWindowPlacement(int* x, int* y, int* width, int* height);
int KitIsFullscreen();  // non-zero while the window fills its screen
// While the game runs: fill the screen (non-zero) or be a window again.
// Where the host decides (the browser page), it may refuse.
void KitSetFullscreen(int on);
// The largest whole multiple of the drawing area whose window fits the
// usable part of the screen the window is on (1 at least, and 1 where the
// host sizes the drawing itself).
int KitLargestScale();
// Makes the window `scale` times the drawing area, kept wholly on its
// screen; while fullscreen it is the size the window comes back at.
void KitSetWindowScale(int scale);

// ---- Time ------------------------------------------------------------------
// Milliseconds, masked to 31 bits. The clock keeps time with the frames: a
// flip starts the millisecond last read afresh (the reading stays), so a
// frame paced in whole milliseconds from that reading lasts them from flip
// to flip, even when the game woke late.
int KitTickMs();
void KitSleepMs(int ms);          // sleep until `ms` past the current tick

// ---- Input -----------------------------------------------------------------
int KitKeyDown(int code);                 // non-zero while held
void KitAllKeys(unsigned char keys[KIT_KEY_COUNT]);  // entry k: 1 while key k is held
int KitMouseButtons();                    // KitMouseButton bits
// The mouse's own buttons as pressed, before the keys and the pads lay
// theirs (a replayed demo's while one plays); reading takes nothing away.
int KitDeviceButtons();
// Pointer in drawing-area pixels, not clamped to the area.
void KitMousePos(int* x, int* y);
// The wheel rotation accumulated since the previous call (reset when
// `reset` is non-zero).
int KitWheelDelta(int reset);

// ---- Gamepads --------------------------------------------------------------
// The kit only reports the pads plugged in now (any number, plugged in and
// out at any time); what a pad means to the game is decided above the kit,
// which hands the result back with KitSetPadInput. Values as SDL's game
// controllers give them: sticks -32768 to 32767 (x to the right, y
// downwards), triggers 0 to 32767.
enum KitPadButton : unsigned {  // bit i is SDL's game controller button i
  KIT_PAD_A = 1u << 0,  // the south face button
  KIT_PAD_B = 1u << 1,  // east
  KIT_PAD_X = 1u << 2,  // west
  KIT_PAD_Y = 1u << 3,  // north
  KIT_PAD_BACK = 1u << 4,
  KIT_PAD_GUIDE = 1u << 5,
  KIT_PAD_START = 1u << 6,
  KIT_PAD_LEFT_STICK = 1u << 7,
  KIT_PAD_RIGHT_STICK = 1u << 8,
  KIT_PAD_LEFT_SHOULDER = 1u << 9,
  KIT_PAD_RIGHT_SHOULDER = 1u << 10,
  KIT_PAD_DPAD_UP = 1u << 11,
  KIT_PAD_DPAD_DOWN = 1u << 12,
  KIT_PAD_DPAD_LEFT = 1u << 13,
  KIT_PAD_DPAD_RIGHT = 1u << 14,
};
constexpr int KIT_PAD_BUTTON_COUNT = 15;
constexpr int KIT_PAD_AXIS_MAX = 32767;

struct KitPad {
  int leftX = 0, leftY = 0, rightX = 0, rightY = 0;
  int leftTrigger = 0, rightTrigger = 0;
  unsigned buttons = 0;  // KitPadButton bits held, or pressed since the last pump
};

int KitPadCount();                       // pads plugged in now
// Pad `index` (0 to KitPadCount() - 1) as of the last KitProcessMessages;
// 0 and a pad at rest when there is no such pad.
int KitPadRead(int index, KitPad* pad);

// What the pads make of themselves, laid over the keyboard and the mouse
// until the next call: KitKeyDown and KitAllKeys report these keys held
// too, KitMouseButtons these buttons, and KitMousePos this pointer while
// `ownsPointer` is set.
struct KitPadInput {
  unsigned char keys[KIT_KEY_COUNT] = {};
  int buttons = 0;                       // bit 0 left, bit 1 right
  int ownsPointer = 0;
  int pointerX = 0, pointerY = 0;        // drawing-area pixels, not clamped
};
void KitSetPadInput(const KitPadInput* input);
// Non-zero when the mouse moved since the previous call.
int KitMouseMoved();

// ---- Key bindings ----------------------------------------------------------
// Keys are named by their place on the keyboard: the key code a key has on
// a US layout, whatever the player's layout prints on it.
// What each key means to the game: the key code the game reads while it is
// held (0: none) and the KitMouseButton bits it holds. Until a table is set
// (and after KitSetKeyBindings(nullptr)) every key is itself and holds no
// button. A demo being replayed is read as it was recorded, unbound.
struct KitKeyBindings {
  unsigned char key[KIT_KEY_COUNT] = {};
  unsigned char buttons[KIT_KEY_COUNT] = {};
};
void KitSetKeyBindings(const KitKeyBindings* bindings);
// The keyboard as pressed, before bindings and pads (a replayed demo's keys
// while one plays): entry k is 1 while the key at place k is held.
void KitDeviceKeys(unsigned char keys[KIT_KEY_COUNT]);
// The name the player's layout gives the key at place `code` (UTF-8), or ""
// when the kit cannot tell; the string lasts until the next call.
const char* KitKeyName(int code);

// ---- Pictures --------------------------------------------------------------
int KitLoadImage(const char* path, int mode);  // handle, or -1 on failure
// Decodes the picture and makes it ready to draw now, so that a later
// KitLoadImage of the same path only hands it its handle (the stage's
// pictures are prepared while the title shows). 1 when it is ready, 0 when
// it could not be (KitLoadImage then tries again and fails as it would).
int KitPrepareImage(const char* path);
// Places picture point (cx, cy) on (x, y), scaled and turned clockwise on
// screen by `angle` radians about that point, with the picture's own
// transparency. Handle -1 draws nothing. `flip` is a KitFlip.
void KitDrawRotated(int x, int y, int cx, int cy, double scale, double angle,
                    int handle, int flip);
// A line one pixel wide from (x1, y1) to (x2, y2), and the outline of a
// circle about (x, y), in `colour` (KitColor), opaque whatever the blend.
void KitDrawLine(int x1, int y1, int x2, int y2, int colour);
void KitDrawCircle(int x, int y, int radius, int colour);
// KIT_BLEND_ADD adds the following drawings onto the target with `param`
// (0..KIT_BLEND_FULL) as strength; KIT_BLEND_NONE switches blending off.
void KitSetBlend(int mode, int param);
// A plain rectangle of `colour` (a KitColor value), `alpha` 0 (none) to 255
// (solid), over what is drawn: the replay's controls.
void KitFillRect(int x, int y, int width, int height, int colour, int alpha);
// 0: KitClearScreen, every drawing, KitFillRect and KitFlip do nothing,
// so that frames run unseen (a replay sought to another frame); 1: drawn.
void KitSetDrawing(int on);
// Keeps the frame drawn so far; KitShowKeptFrame draws it again in its
// place (a paused replay, under its controls).
void KitKeepFrame();
void KitShowKeptFrame();

// ---- Colours and text ------------------------------------------------------
int KitColor(int red, int green, int blue);
void KitSetFontType(int type);  // a KitFontType
// Registers every face of a font file (a collection may hold several) under
// its family name, for this process only. Returns the number of faces added.
int KitAddFontFile(const char* path);
// Unregisters the faces of a file added before; 0 when nothing was removed.
int KitRemoveFontFile(const char* path);
// A font handle. A face name that no registered file provides, or "", gives
// the default face. Weight is thickness x 100; `type` is a KitFontType.
int KitCreateFont(const char* face, int size, int thickness, int type);
// Makes `face` the default face (used by KitDrawTextDefault and by fonts
// created with an empty face name from now on).
void KitChangeFont(const char* face);
void KitDrawText(int x, int y, const char* utf8, int colour, int font);
void KitDrawTextDefault(int x, int y, const char* utf8, int colour);
// Formats into a buffer of 2048 bytes and draws like KitDrawText.
void KitDrawTextFormat(int x, int y, int colour, int font, const char* format,
                       ...) KIT_PRINTF_LIKE(5, 6);
int KitTextWidth(const char* utf8, int lengthBytes, int font);

// ---- Sound -----------------------------------------------------------------
// Output only: what is heard never changes a frame. Without an audio device
// every call below does nothing and the game plays on silently.
constexpr int KIT_VOLUME_FULL = 100;  // volumes run from 0 (silent) to this
// Opens the default audio device once the kit has started: 1 when sound is
// heard, 0 when the game is silent (KitSoundError says why). A device that
// goes away while playing is replaced by the default one.
int KitOpenSound();
const char* KitSoundError();  // "" while sound is heard
// An effect, held whole in memory: a handle, or -1 (silence) when the file
// cannot be read as a sound.
int KitLoadSound(const char* path);
// A piece of music, played from its file: a handle, or -1.
int KitLoadMusic(const char* path);
// Starts an effect at `volume` over whatever already plays; handle -1 plays
// nothing.
void KitPlaySound(int handle, int volume);
// Starts a piece from its beginning in place of the one playing, fading in
// over `fadeMs`; `loop` non-zero plays it again and again without a gap.
// Handle -1 stops the music.
void KitPlayMusic(int handle, int loop, int fadeMs);
// The same from `seconds` into the piece (a looping one wraps round), at
// once: a replay sought to another frame goes on with the music there.
void KitPlayMusicFrom(int handle, int loop, double seconds);
void KitSetMusicVolume(int volume);
// Muted, nothing is heard: effects are not started and the music plays on
// silently, keeping its place. The host may switch it too (the browser
// page's Sound button); the game reads it back to remember it.
void KitSetMuted(int muted);
int KitIsMuted();
// Non-zero: nothing is heard while the window is inactive (another window
// has the focus, or it is minimised).
void KitSetSilentWhenInactive(int on);

// ---- Random numbers --------------------------------------------------------
int KitRandom(int n);             // uniform integer from 0 to n inclusive
void KitSeedRandom(std::uint32_t seed);  // seeds the numbers in use
// KitRandom draws from `numbers` from now on: a world holds its own, so two
// worlds never share a sequence and a copied world goes on as its original.
// nullptr: the kit's own.
void KitUseRandom(std::mt19937* numbers);

// ---- Messages --------------------------------------------------------------
// Shows a message to the user: a message box when a display is there (never
// blocking without one), and always a line on stderr.
void KitMessageBox(const char* utf8Text, const char* utf8Caption);

// ---- Sharing ---------------------------------------------------------------
// Puts UTF-8 text on the system's clipboard, for the player to paste in
// another program: 1 when it is there (in the browser: handed to the page,
// which shows it to be copied by hand if the browser refuses), 0 when the
// host has no clipboard or refused it.
int KitCopyText(const char* utf8);
// The address of the page the game runs in, without its query and
// fragment ("https://example.org/game/"), or "" where it runs in no page.
const char* KitPageAddress();

// ---- Files -----------------------------------------------------------------
// Directory of the running executable with a trailing separator, or "" when
// it cannot be told.
const char* KitExecutableDir();

// ---- Replayed input --------------------------------------------------------
// Input from a demo instead of the devices, for watching a recorded game in
// the real window, and what a recording needs to know of the kit. The
// headless backend takes the replayed input exactly as its own scripted
// input, so a demo plays the same game in both.
// 1: the keyboard, the mouse buttons, the pointer and the wheel no longer
// reach the game; it reads only what the calls below set, each held until
// changed (the wheel: added up until read). Closing the window still ends
// the game, and so does Escape pressed twice within kReplayStopMs.
void KitReplayInput(int on);
void KitReplayKey(int code, int down);
void KitReplayPointer(int x, int y);
void KitReplayButton(int bit, int down);  // a KitMouseButton bit
void KitReplayWheel(int amount);

// The watcher's own devices while replayed input is on, for the controls of
// watching (the game reads only the replay): what they did since the last
// call, and where they are now.
struct KitWatcher {
  unsigned char pressed[KIT_KEY_COUNT] = {};  // keys pressed since (key codes, as placed)
  int x = 0, y = 0;        // the pointer, in drawing-area pixels
  int buttons = 0;         // KitMouseButton bits held now
  int pressedButtons = 0;  // KitMouseButton bits pressed since
  bool moved = false;      // the pointer moved since
  unsigned padPressed = 0; // KitPadButton bits pressed since, on any pad
};
void KitReadWatcher(KitWatcher* watcher);

constexpr int kReplayStopMs = 1000;
// While replayed input is on: 1 once after the watcher let go of Escape (or
// of a pad's B), which the game may take as "stop watching"; reading it
// clears it. KitReplayInput clears it too, as it clears any key or button
// pressed and let go before it.
int KitReplayStopAsked();

// The seed the kit gave the random numbers when it started (the clock's, in
// the real window), so a recording can name it.
std::uint32_t KitStartSeed();

// 1 when a person plays in this kit's window (the SDL backend), whose games
// are kept as replays; 0 for the headless backend's scripted runs.
int KitHasPlayer();

// ---- Hosts that own the loop ----------------------------------------------
// A browser page cannot be held in a loop of the game's own: it calls back
// once per display frame and must get control back in between. `frame` is
// called once per display frame (by the browser's animation frames) until
// it returns 0, and the page then says that the game has ended. In the
// browser KitHostLoop returns at once and the calls come afterwards; the
// other backends make the calls in a plain loop, waiting a 60 Hz display's
// frame (kKitDisplayFrameMs) between them, and return when it ends.
void KitHostLoop(int (*frame)(void* user), void* user);

// A 60 Hz display's frame, rounded up to the tick: not a game frame (the
// game keeps its own 16 ms, however many display frames pass).
constexpr int kKitDisplayFrameMs = 17;

// The game's thin layer over the platform: window, drawing, input, time,
// random numbers, fonts and message boxes. The game reaches the platform only
// through these operations. Two backends implement them and one is chosen at
// link time: the SDL2 backend for the real game and a headless backend
// (scripted input, recorded drawing, fixed clock) for tests, tools and
// benchmarks.
#pragma once

#include <cstdint>

#if defined(__GNUC__)
#define KIT_PRINTF_LIKE(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#define KIT_PRINTF_LIKE(fmt, args)
#endif

// ---- Configuration, before KitInit -----------------------------------------
void KitSetWindowMode(int windowed);                      // 1: run in a window
void KitSetScreenMode(int width, int height, int bits, int refresh);
void KitSetLogFile(int enabled);                          // 0: no log file
void KitSetWindowTitle(const char* utf8Title);
// Where the window opens (its top left, in desktop pixels) and its size.
// kKitCentred as x or y centres it on the first screen. A window smaller
// than the drawing area is made as large as the area, and a place from
// which too little of the window would show on any screen becomes the
// centre. Unset: a centred window as large as the area.
inline constexpr int kKitCentred = -0x40000000;
void KitSetWindowPlacement(int x, int y, int width, int height);

// ---- Life of the kit -------------------------------------------------------
int KitInit();                    // 0 on success, -1 on failure
const char* KitInitError();       // why the last KitInit failed ("" if it did not)
void KitEnd();                    // releases pictures, fonts, the window
void KitSetDrawTarget(int target);  // -2: the back buffer

// ---- Window and frame ------------------------------------------------------
// 0: while the window is active, a pointer that has entered the drawing
// window is held inside it; 1: the pointer moves freely.
void KitConfineMouse(int freeToLeave);
// 0 while the window is open, non-zero once it has been closed. While the
// window is inactive (it had the focus and lost it, or is minimised) it waits
// until the window is active again or closed.
int KitProcessMessages();
void KitClearScreen();
void KitFlip();
// The window's place and size as a window (while fullscreen: the ones it
// returns to; x and y may be kKitCentred if it never was a window). 0 when
// no window is open, else 1.
int KitGetWindowPlacement(int* x, int* y, int* width, int* height);
int KitIsFullscreen();  // non-zero while the window fills its screen

// ---- Time ------------------------------------------------------------------
// Milliseconds, masked to 31 bits. The clock keeps time with the frames: a
// flip starts the millisecond last read afresh (the reading stays), so a
// frame paced in whole milliseconds from that reading lasts them from flip
// to flip, even when the game woke late.
int KitTickMs(int unused);
void KitSleepMs(int ms);          // sleep until `ms` past the current tick

// ---- Input -----------------------------------------------------------------
// Key codes are the classic keyboard scan codes: 1 Escape, 17 W, 30 A, 31 S,
// 32 D, 200 up, 203 left, 205 right, 208 down, ...
int KitKeyDown(int code);                 // non-zero while held
void KitAllKeys(unsigned char keys[256]);  // entry k: 1 while key k is held
int KitMouseButtons();                    // bit 0 left, bit 1 right, bit 2 middle
// Pointer in drawing-area pixels, not clamped to the area.
void KitMousePos(int* x, int* y);
// The wheel rotation accumulated since the previous call (reset when
// `reset` is non-zero).
int KitWheelDelta(int reset);

// ---- Pictures --------------------------------------------------------------
int KitLoadImage(const char* path, int mode);  // handle, or -1 on failure
// Places picture point (cx, cy) on (x, y), scaled and turned clockwise on
// screen by `angle` radians about that point. Handle -1 draws nothing.
void KitDrawRotated(int x, int y, int cx, int cy, double scale, double angle,
                    int handle, int transparent, int flipHorizontal);
// Mode 2 adds the following drawings onto the target with `param` (0..255)
// as strength; mode 0 switches blending off.
void KitSetBlend(int mode, int param);

// ---- Colours and text ------------------------------------------------------
int KitColor(int red, int green, int blue);
// Font type 2: anti-aliased without an edge.
void KitSetFontType(int type);
// Registers every face of a font file (a collection may hold several) under
// its family name, for this process only. Returns the number of faces added.
int KitAddFontFile(const char* path);
// Unregisters the faces of a file added before; 0 when nothing was removed.
int KitRemoveFontFile(const char* path);
// A font handle. A face name that no registered file provides, or "", gives
// the default face. Weight is thickness x 100.
int KitCreateFont(const char* face, int size, int thickness, int type,
                  int charset, int edgeSize, int italic, int reuseHandle);
// Makes `face` the default face (used by KitDrawTextDefault and by fonts
// created with an empty face name from now on).
void KitChangeFont(const char* face, int charset);
void KitDrawText(int x, int y, const char* utf8, int colour, int font,
                 int edgeColour, int vertical);
void KitDrawTextDefault(int x, int y, const char* utf8, int colour,
                        int edgeColour);
// Formats into a buffer of 2048 bytes and draws like KitDrawText.
void KitDrawTextFormat(int x, int y, int colour, int font, const char* format,
                       ...) KIT_PRINTF_LIKE(5, 6);
int KitTextWidth(const char* utf8, int lengthBytes, int font, int vertical);

// ---- Random numbers --------------------------------------------------------
int KitRandom(int n);             // uniform integer from 0 to n inclusive
void KitSeedRandom(std::uint32_t seed);

// ---- Messages --------------------------------------------------------------
// Shows a message to the user: a message box when a display is there (never
// blocking without one), and always a line on stderr.
void KitMessageBox(const char* utf8Text, const char* utf8Caption);

// ---- Files -----------------------------------------------------------------
// Directory of the running executable with a trailing separator, or "" when
// it cannot be told.
const char* KitExecutableDir();

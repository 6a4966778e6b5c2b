// The Kit operations without a window: input comes from what a test or tool
// sets, time from a clock that only moves when told to (or when the game
// sleeps), and every drawing operation is recorded instead of drawn.
#include <SDL_image.h>

#include <cstdio>
#include <string>

#include "platform/common/fonts.h"
#include "platform/common/random.h"
#include "platform/common/wheel_sum.h"
#include "platform/headless/headless.h"
#include "platform/common/pad_layer.h"
#include "platform/kit.h"

namespace headless {
namespace {

struct State {
  unsigned char keys[KIT_KEY_COUNT] = {};
  int pointerX = 0, pointerY = 0;
  int buttons = 0;
  int wheel = 0;
  bool mouseMoved = false;
  std::vector<KitPad> pads;
  kitinput::PadLayer padLayer;  // what the pads made, over the keys and buttons
  bool closed = false;
  bool active = true;
  int inactiveWaits = 0;
  std::int64_t clock = 0;
  int lastSleep = 0;
  std::int64_t totalSlept = 0;
  std::string failInit;
  std::string initError;
  bool initialised = false;
  std::vector<DrawCall> calls;
  bool recording = true;
  int flips = 0, clears = 0;
  int blendMode = 0, blendParam = 0;
  std::vector<ImageInfo> images;
  int loadAttempts = 0;
  std::vector<std::string> messages;
  int confine = -1;
  int fontType = 0;
  std::string executableDir;
  Placement window{kKitCentred, kKitCentred, 640, 480, false};
  std::uint32_t seed = 1;  // the last seed given, for KitStartSeed
};

State& S() {
  static State state;
  return state;
}

void Record(DrawCall call) {
  if (S().recording) S().calls.push_back(std::move(call));
}

}  // namespace

void Reset() {
  kitfonts::Stop();
  S() = State{};
  kitrandom::Seed(1);
}

void SetKey(int code, bool down) {
  if (code >= 0 && code < KIT_KEY_COUNT) S().keys[code] = down ? 1 : 0;
}
void ReleaseAllKeys() {
  for (unsigned char& k : S().keys) k = 0;
}
void SetPointer(int x, int y) {
  if (x != S().pointerX || y != S().pointerY) S().mouseMoved = true;
  S().pointerX = x;
  S().pointerY = y;
}
void SetButton(int mask, bool down) {
  S().buttons = down ? (S().buttons | mask) : (S().buttons & ~mask);
}
void AddWheel(int amount) { S().wheel = kitwheel::Add(S().wheel, amount); }
void CloseWindow() { S().closed = true; }

int PlugPad() {
  S().pads.emplace_back();
  return static_cast<int>(S().pads.size()) - 1;
}
void UnplugPad(int index) {
  if (index >= 0 && index < static_cast<int>(S().pads.size()))
    S().pads.erase(S().pads.begin() + index);
}
void SetPad(int index, const KitPad& pad) {
  if (index >= 0 && index < static_cast<int>(S().pads.size())) S().pads[index] = pad;
}

void SetActive(bool active) { S().active = active; }
int InactiveWaits() { return S().inactiveWaits; }

void SetClock(std::int64_t ms) { S().clock = ms; }
void AdvanceClock(std::int64_t ms) { S().clock += ms; }
std::int64_t Clock() { return S().clock; }
int LastSleepMs() { return S().lastSleep; }
std::int64_t TotalSleptMs() { return S().totalSlept; }

void SetExecutableDir(const std::string& directory) { S().executableDir = directory; }
void FailInit(const std::string& reason) { S().failInit = reason; }
bool Initialised() { return S().initialised; }

Placement Window() { return S().window; }
void PlaceWindow(const Placement& placement) { S().window = placement; }

const std::vector<DrawCall>& Calls() { return S().calls; }
void SetRecording(bool on) {
  S().recording = on;
  if (!on) S().calls.clear();
}
int Flips() { return S().flips; }
int Clears() { return S().clears; }
int CurrentBlendMode() { return S().blendMode; }
ImageInfo Image(int handle) {
  if (handle < 0 || handle >= static_cast<int>(S().images.size())) return {};
  return S().images[handle];
}
int LoadedImages() { return static_cast<int>(S().images.size()); }
int ImageLoadAttempts() { return S().loadAttempts; }
const std::vector<std::string>& Messages() { return S().messages; }
int ConfineMouseArgument() { return S().confine; }
int FontType() { return S().fontType; }

}  // namespace headless

using headless::DrawCall;
using headless::S;
using headless::Record;

void KitSetWindowMode(int mode) { S().window.fullscreen = mode == KIT_FULLSCREEN; }
void KitSetScreenMode(int, int) {}
void KitSetLogFile(int) {}
void KitSetWindowTitle(const char*) {}
void KitSetWindowPlacement(int x, int y, int width, int height) {
  S().window = {x, y, width, height, S().window.fullscreen};
}

int KitInit() {
  if (!S().failInit.empty()) {
    S().initError = S().failInit;
    S().failInit.clear();
    return -1;
  }
  S().initError.clear();
  kitfonts::Start();
  S().initialised = true;
  return 0;
}

const char* KitInitError() { return S().initError.c_str(); }

void KitEnd() {
  kitfonts::Stop();
  S().images.clear();
  S().initialised = false;
}

void KitSetDrawTarget(int) {}
void KitConfineMouse(int confinement) { S().confine = confinement; }

int KitProcessMessages() {
  if (!S().active && !S().closed) ++S().inactiveWaits;
  return S().closed ? 1 : 0;
}

void KitClearScreen() {
  ++S().clears;
  S().calls.clear();
}

void KitFlip() { ++S().flips; }

int KitGetWindowPlacement(int* x, int* y, int* width, int* height) {
  if (!S().initialised) return 0;
  *x = S().window.x;
  *y = S().window.y;
  *width = S().window.width;
  *height = S().window.height;
  return 1;
}

int KitIsFullscreen() { return S().window.fullscreen ? 1 : 0; }

int KitTickMs() { return static_cast<int>(S().clock & 0x7FFFFFFF); }

void KitSleepMs(int ms) {
  if (ms < 0) ms = 0;
  S().lastSleep = ms;
  S().totalSlept += ms;
  S().clock += ms;
}

int KitKeyDown(int code) { return S().padLayer.Key(S().keys, code); }

void KitAllKeys(unsigned char keys[KIT_KEY_COUNT]) { S().padLayer.AllKeys(S().keys, keys); }

int KitMouseButtons() { return S().padLayer.Buttons(S().buttons); }

void KitMousePos(int* x, int* y) { S().padLayer.Pointer(S().pointerX, S().pointerY, x, y); }

int KitMouseMoved() {
  const bool moved = S().mouseMoved;
  S().mouseMoved = false;
  return moved ? 1 : 0;
}

int KitPadCount() { return static_cast<int>(S().pads.size()); }

int KitPadRead(int index, KitPad* pad) {
  const bool present = index >= 0 && index < KitPadCount();
  *pad = present ? S().pads[index] : KitPad{};
  return present ? 1 : 0;
}

void KitSetPadInput(const KitPadInput* input) { S().padLayer.Set(input); }

int KitWheelDelta(int reset) {
  const int delta = S().wheel;
  if (reset) S().wheel = 0;
  return delta;
}

int KitLoadImage(const char* path, int) {
  ++S().loadAttempts;
  SDL_Surface* surface = IMG_Load(path);
  if (!surface) return -1;
  S().images.push_back({path, surface->w, surface->h});
  SDL_FreeSurface(surface);
  return static_cast<int>(S().images.size()) - 1;
}

void KitDrawRotated(int x, int y, int cx, int cy, double, double angle, int handle, int) {
  if (handle < 0) return;  // an invisible picture draws nothing
  DrawCall call;
  call.type = DrawCall::Type::Image;
  call.x = x;
  call.y = y;
  call.cx = cx;
  call.cy = cy;
  call.angle = angle;
  call.handle = handle;
  call.blendMode = S().blendMode;
  call.blendParam = S().blendParam;
  Record(std::move(call));
}

void KitSetBlend(int mode, int param) {
  S().blendMode = mode;
  S().blendParam = param;
  DrawCall call;
  call.type = DrawCall::Type::Blend;
  call.blendMode = mode;
  call.blendParam = param;
  Record(std::move(call));
}

int KitColor(int red, int green, int blue) {
  return ((red & 0xFF) << 16) | ((green & 0xFF) << 8) | (blue & 0xFF);
}

void KitSetFontType(int type) {
  S().fontType = type;
  kitfonts::SetDefaultFontType(type);
}

int KitAddFontFile(const char* path) { return kitfonts::AddFontFile(path); }
int KitRemoveFontFile(const char* path) { return kitfonts::RemoveFontFile(path) ? 1 : 0; }

int KitCreateFont(const char* face, int size, int thickness, int type) {
  return kitfonts::CreateFont(face ? face : "", size, thickness, type);
}

void KitChangeFont(const char* face) { kitfonts::ChangeDefaultFace(face ? face : ""); }

void KitDrawText(int x, int y, const char* utf8, int colour, int font) {
  DrawCall call;
  call.type = DrawCall::Type::Text;
  call.x = x;
  call.y = y;
  call.text = utf8 ? utf8 : "";
  call.font = font;
  call.colour = colour;
  call.blendMode = S().blendMode;
  Record(std::move(call));
}

int KitRandom(int n) { return kitrandom::Next(n); }
void KitSeedRandom(std::uint32_t seed) {
  S().seed = seed;
  kitrandom::Seed(seed);
}

// Replayed input is the backend's own scripted input: a demo fed either way
// reaches the game the same.
// A replay stands in for every device: the pads lay nothing meanwhile.
void KitReplayInput(int on) { S().padLayer.SetReplaying(on != 0); }
void KitReplayKey(int code, int down) { headless::SetKey(code, down != 0); }
void KitReplayPointer(int x, int y) { headless::SetPointer(x, y); }
void KitReplayButton(int bit, int down) { headless::SetButton(bit, down != 0); }
void KitReplayWheel(int amount) { headless::AddWheel(amount); }
std::uint32_t KitStartSeed() { return S().seed; }
int KitHasPlayer() { return 0; }

void KitMessageBox(const char* utf8Text, const char*) {
  const std::string text = utf8Text ? utf8Text : "";
  S().messages.push_back(text);
  std::fprintf(stderr, "pravonel: %s\n", text.c_str());
}

const char* KitExecutableDir() { return S().executableDir.c_str(); }

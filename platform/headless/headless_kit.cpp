// The Kit operations without a window: input comes from what a test or tool
// sets, time from a clock that only moves when told to (or when the game
// sleeps), and every drawing operation is recorded instead of drawn.
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <utility>

#include "platform/common/fonts.h"
#include "platform/common/random.h"
#include "platform/common/wheel_sum.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_sound.h"
#include "platform/common/key_layer.h"
#include "platform/common/pad_layer.h"
#include "platform/kit.h"

namespace headless {
namespace {

// What the scripts set and what the game did, apart from sound, fonts and the random generator,
// which keep their own state. The default values are the fresh backend: Reset assigns a new State,
// so a field added here needs its starting value here too.
struct State {
  unsigned char keys[KIT_KEY_COUNT] = {};
  int pointerX = 0, pointerY = 0;
  int buttons = 0;
  int wheel = 0;
  bool mouseMoved = false;
  std::vector<KitPad> pads;
  kitinput::KeyLayer keyLayer;  // the player's bindings, over the scripted keys
  kitinput::PadLayer padLayer;  // what the pads made, over the bound keys and buttons
  bool closed = false;
  bool replayStopAsked = false;
  bool active = true;
  bool left = false;  // went inactive since KitWindowLeft was last read
  int inactiveWaits = 0;
  std::int64_t clock = 0;
  int lastSleep = 0;
  std::int64_t totalSlept = 0;
  std::string failInit;
  std::string initError;
  bool initialised = false;
  // The current frame, emptied by KitClearScreen and not by KitFlip, so a test can still read a
  // frame after it flipped.
  std::vector<DrawCall> calls;
  bool recording = true;
  int flips = 0, clears = 0;
  int blendMode = 0, blendParam = 0;
  std::vector<PictureInfo> pictures;
  int loadAttempts = 0;
  std::set<std::string> prepared;  // pictures prepared and not loaded yet
  // Differs from `recording`: with recording off, flips and clears are still counted and only the
  // calls are dropped; with drawing off, those counts stand still too.
  bool drawing = true;             // off: frames run unseen, nothing recorded
  std::vector<DrawCall> kept;      // the frame KitKeepFrame kept
  KitWatcher watcher;              // the watcher's devices since the last read
  int preparedLoads = 0;           // loads that found their picture prepared
  std::vector<std::string> messages;
  int confine = -1;
  int fontType = 0;
  std::string executableDir;
  Placement window{kKitCentred, kKitCentred, 640, 480, false};
  int largestScale = 2;  // what KitLargestScale answers while initialised
  std::uint32_t seed = 1;  // the last seed given, for KitStartSeed
  std::vector<std::string> copied;
  std::string pageAddress;
};

// Built on first use and shared by the control functions and the Kit functions. Reset assigns over
// this one object, so a reference to it stays good.
State& Scripted() {
  static State state;
  return state;
}

// Both switches must be on. Callers change lasting state, such as the blend mode, themselves, so
// that state stays right when the call is dropped here.
void Record(DrawCall call) {
  if (Scripted().recording && Scripted().drawing) Scripted().calls.push_back(std::move(call));
}

}  // namespace

// Fonts, sound and random numbers live outside State, so each is put back by its own call. The
// seed given here must match State's default seed, or KitStartSeed would name a seed the generator
// was not given.
void Reset() {
  kitfonts::Stop();
  Scripted() = State{};
  ResetSound();
  kitrandom::Seed(1);
}

// Codes out of range are ignored. This is also the way in for KitReplayKey, so replayed keys get
// the same check.
void SetKey(int code, bool down) {
  if (code >= 0 && code < KIT_KEY_COUNT) Scripted().keys[code] = down ? 1 : 0;
}
void ReleaseAllKeys() {
  for (unsigned char& k : Scripted().keys) k = 0;
}
void SetPointer(int x, int y) {
  // Compared before the new position is stored. Setting the same place again is no move, while
  // going away and back between two reads still counts as one.
  if (x != Scripted().pointerX || y != Scripted().pointerY) Scripted().mouseMoved = true;
  Scripted().pointerX = x;
  Scripted().pointerY = y;
}
void SetButton(int mask, bool down) {
  // Only the bits in `mask` change: with 1 held, pressing 4 gives 5, and then releasing 1 leaves
  // 4.
  Scripted().buttons = down ? (Scripted().buttons | mask) : (Scripted().buttons & ~mask);
}
void AddWheel(int amount) { Scripted().wheel = kitwheel::Add(Scripted().wheel, amount); }
void Watcher(const KitWatcher& input) {
  KitWatcher& since = Scripted().watcher;
  // A key pressed in one call and not in the next must still reach the reader, so presses are
  // combined with OR and never overwritten here.
  for (int code = 0; code < KIT_KEY_COUNT; ++code) since.pressed[code] |= input.pressed[code];
  since.x = input.x;
  since.y = input.y;
  since.buttons = input.buttons;
  since.pressedButtons |= input.pressedButtons;
  since.moved = since.moved || input.moved;
  since.padPressed |= input.padPressed;
}

void CloseWindow() { Scripted().closed = true; }
void AskReplayStop() { Scripted().replayStopAsked = true; }

int PlugPad() {
  Scripted().pads.emplace_back();
  return static_cast<int>(Scripted().pads.size()) - 1;
}
void UnplugPad(int index) {
  if (index >= 0 && index < static_cast<int>(Scripted().pads.size()))
    Scripted().pads.erase(Scripted().pads.begin() + index);
}
void SetPad(int index, const KitPad& pad) {
  if (index >= 0 && index < static_cast<int>(Scripted().pads.size())) Scripted().pads[index] = pad;
}

void SetActive(bool active) {
  // Only the change from active to inactive is noted. Repeating false adds nothing, and becoming
  // active again does not take back a leave that is still unread.
  if (Scripted().active && !active) Scripted().left = true;
  Scripted().active = active;
}
int InactiveWaits() { return Scripted().inactiveWaits; }

void SetClock(std::int64_t ms) { Scripted().clock = ms; }
void AdvanceClock(std::int64_t ms) { Scripted().clock += ms; }
std::int64_t Clock() { return Scripted().clock; }
int LastSleepMs() { return Scripted().lastSleep; }
std::int64_t TotalSleptMs() { return Scripted().totalSlept; }

void SetExecutableDir(const std::string& directory) { Scripted().executableDir = directory; }
void FailInit(const std::string& reason) { Scripted().failInit = reason; }
bool Initialised() { return Scripted().initialised; }

Placement Window() { return Scripted().window; }
void PlaceWindow(const Placement& placement) { Scripted().window = placement; }
// The floor of 1 also keeps the range in KitSetWindowScale valid, as std::clamp needs its lower
// bound not to exceed the upper one.
void SetLargestScale(int scale) { Scripted().largestScale = std::max(scale, 1); }

const std::vector<DrawCall>& Calls() { return Scripted().calls; }
void SetRecording(bool on) {
  Scripted().recording = on;
  // Calls already gathered go as well, so that Calls() does not keep showing a frame from before
  // the switch.
  if (!on) Scripted().calls.clear();
}
int Flips() { return Scripted().flips; }
int Clears() { return Scripted().clears; }
int CurrentBlendMode() { return Scripted().blendMode; }
PictureInfo Picture(int handle) {
  // A handle is an index into `pictures`. KitEnd empties that list, so handles from before it are
  // unknown until new loads reuse their numbers.
  if (handle < 0 || handle >= static_cast<int>(Scripted().pictures.size())) return {};
  return Scripted().pictures[handle];
}
int LoadedPictures() { return static_cast<int>(Scripted().pictures.size()); }
int PictureLoadAttempts() { return Scripted().loadAttempts; }
int PreparedPictureLoads() { return Scripted().preparedLoads; }
const std::vector<std::string>& Messages() { return Scripted().messages; }
const std::vector<std::string>& CopiedTexts() { return Scripted().copied; }
void SetPageAddress(const std::string& address) { Scripted().pageAddress = address; }
int ConfineMouseArgument() { return Scripted().confine; }
int FontType() { return Scripted().fontType; }

}  // namespace headless

using headless::DrawCall;
using headless::Scripted;
using headless::Record;

void KitSetWindowMode(int mode) { Scripted().window.fullscreen = mode == KIT_FULLSCREEN; }
void KitSetScreenMode(int, int) {}
void KitSetLogFile(int) {}
void KitSetWindowTitle(const char*) {}
void KitSetWindowPlacement(int x, int y, int width, int height) {
  // The fullscreen flag is carried over, so the placement and the window mode can be set in either
  // order.
  Scripted().window = {x, y, width, height, Scripted().window.fullscreen};
}

int KitInit() {
  // A scripted failure is used up by one call: its reason moves to initError and the next KitInit
  // succeeds. The early return comes before the fonts start and before `initialised` is set.
  if (!Scripted().failInit.empty()) {
    Scripted().initError = Scripted().failInit;
    Scripted().failInit.clear();
    return -1;
  }
  Scripted().initError.clear();
  kitfonts::Start();
  Scripted().initialised = true;
  return 0;
}

const char* KitInitError() { return Scripted().initError.c_str(); }

// Ends what the game held, but leaves the recorded calls, messages and counters, so a test can
// read them after the game has shut down. Only Reset clears those.
void KitEnd() {
  kitfonts::Stop();
  Scripted().pictures.clear();
  headless::EndSound();
  Scripted().keyLayer.Set(nullptr);  // as the window's kit: the bindings end with it
  Scripted().initialised = false;
}

void KitSetDrawTarget(int) {}
void KitConfineMouse(int confinement) { Scripted().confine = confinement; }

int KitProcessMessages() {
  // A closed window is not counted as waiting, even when inactive. `closed` stays set until Reset,
  // so each later call answers 1 again.
  if (!Scripted().active && !Scripted().closed) ++Scripted().inactiveWaits;
  return Scripted().closed ? 1 : 0;
}

int KitWindowLeft() { return std::exchange(Scripted().left, false) ? 1 : 0; }

void KitClearScreen() {
  // With drawing off, the calls of the last frame that was drawn stay in place, and frames run
  // unseen leave no mark on it.
  if (!Scripted().drawing) return;
  ++Scripted().clears;
  Scripted().calls.clear();
}

void KitFlip() {
  // Sound starts are stamped with this count, so sounds from frames run unseen all carry the
  // number of the last flip that was counted.
  if (Scripted().drawing) ++Scripted().flips;
}

void KitSetDrawing(int on) { Scripted().drawing = on != 0; }

void KitFillRect(int x, int y, int width, int height, int colour, int alpha) {
  DrawCall call;
  call.type = DrawCall::Type::Rect;
  call.x = x;
  call.y = y;
  call.width = width;
  call.height = height;
  call.colour = colour;
  call.alpha = alpha;
  Record(std::move(call));
}

void KitKeepFrame() {
  // A copy, so it outlives the next KitClearScreen. While drawing is off, the frame kept earlier
  // is left as it was.
  if (Scripted().drawing) Scripted().kept = Scripted().calls;
}

void KitShowKeptFrame() {
  if (!Scripted().drawing || !Scripted().recording) return;
  // Added after what the frame already holds, not put in its place: a cleared frame, 3 kept calls
  // and then one text make 4 calls. `kept` is not used up and can be shown again.
  Scripted().calls.insert(Scripted().calls.end(), Scripted().kept.begin(), Scripted().kept.end());
}

void KitReadWatcher(KitWatcher* watcher) {
  KitWatcher& since = Scripted().watcher;
  *watcher = since;
  // Only what was added up is cleared. The pointer and the held buttons stay, so a read with no
  // new input in between still reports them.
  std::fill(std::begin(since.pressed), std::end(since.pressed), 0);
  since.pressedButtons = 0;
  since.moved = false;
  since.padPressed = 0;
}

int KitGetWindowPlacement(int* x, int* y, int* width, int* height) {
  // The four outputs are left untouched when 0 is returned, so a caller must check the answer
  // before using them.
  if (!Scripted().initialised) return 0;
  *x = Scripted().window.x;
  *y = Scripted().window.y;
  *width = Scripted().window.width;
  *height = Scripted().window.height;
  return 1;
}

int KitIsFullscreen() { return Scripted().window.fullscreen ? 1 : 0; }

// The window is there while the kit runs; the place and size to come back
// to are kept while it fills the screen.
void KitSetFullscreen(int on) {
  if (Scripted().initialised) Scripted().window.fullscreen = on != 0;
}

int KitLargestScale() { return Scripted().initialised ? Scripted().largestScale : 1; }

void KitSetWindowScale(int scale) {
  if (!Scripted().initialised) return;
  // With room for 2, a request for 5 becomes 2 and gives 1280 x 960, while 0 or less becomes 1.
  // The window's corner is not moved.
  scale = std::clamp(scale, 1, KitLargestScale());
  Scripted().window.width = kScreenWidth * scale;
  Scripted().window.height = kScreenHeight * scale;
}

// The mask keeps the low 31 bits, so the answer is never negative. After 2147483647 ms, nearly 25
// days, it starts again at 0.
int KitTickMs() { return static_cast<int>(Scripted().clock & 0x7FFFFFFF); }

void KitSleepMs(int ms) {
  // A negative length counts as 0, so that a sleep cannot turn the clock back.
  if (ms < 0) ms = 0;
  Scripted().lastSleep = ms;
  Scripted().totalSlept += ms;
  // The clock moves at once, so a loop that sleeps until a given tick ends without any real
  // waiting.
  Scripted().clock += ms;
}

// The scripted keys and buttons are the devices (and a replayed demo's, fed
// in the same way); the bindings, then the pads, are laid over them.
int KitKeyDown(int code) {
  // Scratch room for the key layer, which must work on the raw keys before the pad layer sees its
  // result. KitAllKeys uses the same order; if the two differed, a single key and the whole table
  // could disagree.
  unsigned char bound[KIT_KEY_COUNT];
  return Scripted().padLayer.Key(Scripted().keyLayer.Keys(Scripted().keys, bound), code);
}

void KitAllKeys(unsigned char keys[KIT_KEY_COUNT]) {
  unsigned char bound[KIT_KEY_COUNT];
  Scripted().padLayer.AllKeys(Scripted().keyLayer.Keys(Scripted().keys, bound), keys);
}

void KitDeviceKeys(unsigned char keys[KIT_KEY_COUNT]) {
  // Copied past both layers, so bindings and pads do not show here. The caller's array must hold
  // KIT_KEY_COUNT bytes.
  std::memcpy(keys, Scripted().keys, KIT_KEY_COUNT);
}

int KitMouseButtons() {
  // Buttons made by bound keys join the scripted ones before the pads are laid over both: 1 held
  // and 2 from a key go on as 3.
  const int byKeys = Scripted().keyLayer.Buttons(Scripted().keys);
  return Scripted().padLayer.Buttons(Scripted().buttons | byKeys);
}

int KitDeviceButtons() { return Scripted().buttons; }

void KitSetKeyBindings(const KitKeyBindings* bindings) { Scripted().keyLayer.Set(bindings); }

// No keyboard layout here: the game names the keys itself.
const char* KitKeyName(int) { return ""; }

void KitMousePos(int* x, int* y) {
  // A pointer held by the pad layer goes before the scripted one. It does not set `mouseMoved`,
  // which only SetPointer does.
  if (Scripted().padLayer.HeldPointer(x, y)) return;
  *x = Scripted().pointerX;
  *y = Scripted().pointerY;
}

int KitMouseMoved() {
  const bool moved = Scripted().mouseMoved;
  Scripted().mouseMoved = false;
  return moved ? 1 : 0;
}

int KitPadCount() { return static_cast<int>(Scripted().pads.size()); }

int KitPadRead(int index, KitPad* pad) {
  const bool present = index >= 0 && index < KitPadCount();
  *pad = present ? Scripted().pads[index] : KitPad{};
  return present ? 1 : 0;
}

void KitSetPadInput(const KitPadInput* input) { Scripted().padLayer.Set(input); }

int KitWheelDelta(int reset) {
  // Zero for `reset` only looks at the sum; any other value also takes it, so that the next read
  // starts from 0.
  const int delta = Scripted().wheel;
  if (reset) Scripted().wheel = 0;
  return delta;
}

// Nothing is drawn here: a prepared picture is only noted, so that the
// tests see which loads found theirs ready.
int KitPrepareImage(const char* path) {
  // A null path is turned away before it can become a std::string, which must not be built from
  // null.
  if (!path) return 0;
  // The file is not looked for, so 1 does not promise that the load will succeed. Preparing a path
  // twice notes it once.
  Scripted().prepared.insert(path);
  return 1;
}

int KitLoadImage(const char* path, int) {
  ++Scripted().loadAttempts;
  // Erasing makes one preparation count for one load: prepare, load, load gives one prepared load
  // out of two attempts. The path must be spelt the same both times, and the count rises even if
  // the file then fails to load.
  if (path && Scripted().prepared.erase(path) > 0) ++Scripted().preparedLoads;
  SDL_Surface* surface = IMG_Load(path);
  if (!surface) return -1;
  // The picture is decoded only for its true size, which is read before the surface is freed.
  // Loading a file twice gives two entries and two handles.
  Scripted().pictures.push_back({path, surface->w, surface->h});
  SDL_FreeSurface(surface);
  return static_cast<int>(Scripted().pictures.size()) - 1;
}

void KitDrawRotated(int x, int y, int cx, int cy, double, double angle, int handle, int) {
  // A failed KitLoadImage gives -1, so drawing its result leaves no trace. A handle past the last
  // picture is still recorded, and Picture() answers an empty path for it.
  if (handle < 0) return;  // an invisible picture draws nothing
  DrawCall call;
  call.type = DrawCall::Type::Picture;
  call.x = x;
  call.y = y;
  call.cx = cx;
  call.cy = cy;
  call.angle = angle;
  call.handle = handle;
  // The state in force is stored with the picture, since the KitSetBlend that set it may belong to
  // a frame already cleared.
  call.blendMode = Scripted().blendMode;
  call.blendParam = Scripted().blendParam;
  Record(std::move(call));
}

void KitDrawLine(int x1, int y1, int x2, int y2, int colour) {
  DrawCall call;
  call.type = DrawCall::Type::Line;
  call.x = x1;
  call.y = y1;
  call.x2 = x2;
  call.y2 = y2;
  call.colour = colour;
  Record(std::move(call));
}

void KitDrawCircle(int x, int y, int radius, int colour) {
  DrawCall call;
  call.type = DrawCall::Type::Circle;
  call.x = x;
  call.y = y;
  call.radius = radius;
  call.colour = colour;
  Record(std::move(call));
}

void KitSetBlend(int mode, int param) {
  // Set before and apart from the record, so the state is right for later pictures even when this
  // call is not recorded. KitClearScreen does not put it back.
  Scripted().blendMode = mode;
  Scripted().blendParam = param;
  DrawCall call;
  call.type = DrawCall::Type::Blend;
  call.blendMode = mode;
  call.blendParam = param;
  Record(std::move(call));
}

int KitColor(int red, int green, int blue) {
  // Red is in the high byte: (255, 128, 0) gives 0xFF8000. Values out of range wrap instead of
  // stopping at the ends: 256 becomes 0 and -1 becomes 255.
  return ((red & 0xFF) << 16) | ((green & 0xFF) << 8) | (blue & 0xFF);
}

void KitSetFontType(int type) {
  Scripted().fontType = type;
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
  // The text is copied, so the caller may reuse its buffer, and null is recorded as empty text.
  call.text = utf8 ? utf8 : "";
  call.font = font;
  call.colour = colour;
  call.blendMode = Scripted().blendMode;
  Record(std::move(call));
}

int KitRandom(int n) { return kitrandom::Next(n); }
void KitUseRandom(std::mt19937* numbers) { kitrandom::Use(numbers); }
void KitSeedRandom(std::uint32_t seed) {
  // Kept beside the generator, which moves on with use, so that KitStartSeed can still name the
  // starting point. KitUseRandom leaves it alone.
  Scripted().seed = seed;
  kitrandom::Seed(seed);
}

// Replayed input is the backend's own scripted input: a demo fed either way
// reaches the game the same.
// A replay stands in for every device and is read as it was recorded:
// neither the bindings nor the pads lay anything over it meanwhile.
void KitReplayInput(int on) {
  Scripted().keyLayer.SetReplaying(on != 0);
  Scripted().padLayer.SetReplaying(on != 0);
}
int KitReplayStopAsked() {
  // Read and cleared together, so one AskReplayStop is answered once; several before a read count
  // as one.
  const bool asked = Scripted().replayStopAsked;
  Scripted().replayStopAsked = false;
  return asked ? 1 : 0;
}
void KitReplayKey(int code, int down) { headless::SetKey(code, down != 0); }
void KitReplayPointer(int x, int y) { headless::SetPointer(x, y); }
void KitReplayButton(int bit, int down) { headless::SetButton(bit, down != 0); }
void KitReplayWheel(int amount) { headless::AddWheel(amount); }
std::uint32_t KitStartSeed() { return Scripted().seed; }
int KitHasPlayer() { return 0; }

void KitMessageBox(const char* utf8Text, const char*) {
  const std::string text = utf8Text ? utf8Text : "";
  Scripted().messages.push_back(text);
  std::fprintf(stderr, "pravonel: %s\n", text.c_str());
}

// The pointer leads into the stored string, so it holds only until SetExecutableDir or Reset
// changes that string.
const char* KitExecutableDir() { return Scripted().executableDir.c_str(); }

int KitCopyText(const char* utf8) {
  // Each copy is added to a list, where a real clipboard would keep only the last, so tests can
  // check every one.
  Scripted().copied.emplace_back(utf8 ? utf8 : "");
  return 1;
}
const char* KitPageAddress() { return Scripted().pageAddress.c_str(); }

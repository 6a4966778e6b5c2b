// What a gamepad means to the game, as the keyboard and mouse input the game
// already understands: movement keys, the pointer, the two mouse buttons and
// Escape. Pure: the caller says what the pads report and where the ship and
// the menu buttons are, and lays the result over the keyboard and mouse.
//
//   left stick or D-pad      the arrow keys, 8 directions (radial dead zone,
//                            hysteresis between neighbouring directions)
//   right stick              the pointer, a fixed distance from the ship in
//                            the stick's direction; it stays when let go
//   right trigger or RB      the left mouse button
//   left trigger or LB       the right mouse button
//   Start                    Escape (pressed for one frame)
//   in a menu: up and down   the pointer onto the previous or next button
//   in a menu: A             the left button held while A is, on a button;
//                            off every button it moves onto the first one
//   in the pause menu and
//   the options: B           Escape
//
// The buttons are the player's controls (services/controls.h): the D-pad,
// RB, LB and Start above are where they start. The keyboard works menus
// the same way: the keys the game reads as up and down (the arrows and W
// and S, as bound) step through the buttons, Enter and Space press.
//
// The mouse takes the pointer back the moment it moves; the pad takes it
// again when the right stick moves (or a menu button is chosen).
#pragma once

#include <array>
#include <cstddef>

#include "platform/kit.h"
#include "services/controls.h"
#include "services/geometry.h"

namespace pravonel::pad {

constexpr double kDeadZone = 0.25;          // of full deflection, radial
constexpr double kSectorHysteresis = 10.0;  // degrees beyond a direction's 22.5
constexpr int kTriggerPress = 16384;        // 50 % of full travel
constexpr int kTriggerRelease = 11469;      // 35 %
constexpr double kAimDistance = 100.0;      // pixels from the ship to the pointer
constexpr double kAimRetakeDegrees = 6.0;   // a held stick that turns this far retakes the pointer

// Eight directions clockwise on screen from "right", or none.
enum Direction {
  kNoDirection = -1,
  kRight, kDownRight, kDown, kDownLeft, kLeft, kUpLeft, kUp, kUpRight,
};

// The stick's direction; `previous` is last frame's, which it keeps until
// the stick is more than the hysteresis beyond that direction's sector.
Direction StickDirection(int x, int y, Direction previous);
Direction DpadDirection(unsigned buttons);
// The trigger with hysteresis: pressed above 50 %, released below 35 %.
bool TriggerHeld(int value, bool wasHeld);
// The pointer a fixed distance from the ship in the stick's direction; it
// may lie outside the drawing area, as the mouse's can.
void AimPoint(Vec2 ship, int stickX, int stickY, int* x, int* y);
// Several pads drive together: buttons of any, the deepest trigger, and
// each stick of the pad that pushes it furthest.
KitPad Combine(const KitPad* pads, int count);

// kPage: a page over a scene (the options, the results); kWaiting: the
// options screen waits for a key or button to bind, so nothing of the pads
// or the menu keys reaches the game.
enum class Context { kPlay, kTitle, kPause, kPage, kWaiting };

// A clickable button: the click rectangle's top left and size.
struct ButtonRect {
  Vec2 topLeft;
  Vec2 size;
};

constexpr std::size_t kMaxButtons = 48;

// What the mapping sees each frame.
struct Situation {
  bool padPresent = false;
  KitPad pad;                 // every pad combined
  Context context = Context::kPlay;
  bool hasShip = false;
  Vec2 ship;
  std::array<ButtonRect, kMaxButtons> buttons{};  // top to bottom
  std::size_t buttonCount = 0;
  int buttonUnder = -1;  // the one of them the pointer is on (as a click finds it), or -1
  int pointerX = 0, pointerY = 0;  // the game's pointer now
  bool mouseMoved = false;
  // The menu keys held now, as the game reads them (bindings applied).
  bool keyUp = false, keyDown = false, keyPress = false;
};

// The keys of a keyboard snapshot that work menus.
void ReadMenuKeys(const unsigned char* keys, Situation& now);

class Mapper {
 public:
  Mapper() = default;
  KitPadInput Map(const Situation& now);
  // A frame in which nothing is mapped: the menu keys held are noted, so
  // that a key held on into a menu is no press there.
  void NoteMenuKeys(const Situation& now);
  void SetControls(const controls::Controls& controls) { controls_ = controls; }

 private:
  // The menu keys of a frame.
  struct MenuKeys {
    bool up = false, down = false, press = false;
  };

  explicit Mapper(const controls::Controls& controls) : controls_(controls) {}
  unsigned MoveButtons() const;
  KitPadInput WithPointer(KitPadInput out) const;
  void TakeOwnership(bool mouseMoved, bool aiming, double aimDegrees);
  void Play(const Situation& now, bool aiming, KitPadInput& out);
  void Menu(const Situation& now, KitPadInput& out);
  bool Pressed(unsigned bit) const { return (buttons_ & bit) && !(previousButtons_ & bit); }

  unsigned buttons_ = 0, previousButtons_ = 0;
  Direction stick_ = kNoDirection;
  Direction move_ = kNoDirection, previousMove_ = kNoDirection;
  bool leftTrigger_ = false, rightTrigger_ = false;
  bool ownsPointer_ = false;
  bool aimHeldByMouse_ = false;  // the stick was held when the mouse took over
  double heldAimDegrees_ = 0.0;
  int pointerX_ = 0, pointerY_ = 0;
  bool menuPress_ = false;       // A (or Enter) is holding the left button on a button
  MenuKeys keys_, previousKeys_;
  controls::Controls controls_ = controls::Controls::Defaults();
};

}  // namespace pravonel::pad

#include "services/pad_mapping.h"

#include <algorithm>
#include <cmath>

namespace pravonel::pad {
namespace {

constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;
constexpr double kSectorDegrees = 45.0;
constexpr int kDirections = 8;

struct Keys {
  int horizontal, vertical;  // 0: none
};

// The arrow keys of each direction; a diagonal is two arrows, which the ship
// takes as its diagonal step.
constexpr Keys kDirectionKeys[kDirections] = {
    {KIT_KEY_RIGHT, 0},       {KIT_KEY_RIGHT, KIT_KEY_DOWN}, {0, KIT_KEY_DOWN}, {KIT_KEY_LEFT, KIT_KEY_DOWN},
    {KIT_KEY_LEFT, 0},        {KIT_KEY_LEFT, KIT_KEY_UP},    {0, KIT_KEY_UP},   {KIT_KEY_RIGHT, KIT_KEY_UP},
};

double Deflection(int x, int y) {
  return std::hypot(static_cast<double>(x), static_cast<double>(y)) / KIT_PAD_AXIS_MAX;
}

double StickDegrees(int x, int y) {
  const double degrees = std::atan2(static_cast<double>(y), static_cast<double>(x)) *
                         kDegreesPerRadian;
  return degrees < 0.0 ? degrees + 360.0 : degrees;
}

double DegreesApart(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }

bool Up(Direction d) { return d == kUpLeft || d == kUp || d == kUpRight; }
bool Down(Direction d) { return d == kDownLeft || d == kDown || d == kDownRight; }

}  // namespace

Direction StickDirection(int x, int y, Direction previous) {
  if (Deflection(x, y) < kDeadZone) return kNoDirection;
  const double degrees = StickDegrees(x, y);
  // Near the border of two directions the last one holds, so a stick held
  // close to an axis does not flicker into the diagonal and back.
  const double reach = kSectorDegrees / 2 + kSectorHysteresis;
  if (previous != kNoDirection &&
      DegreesApart(degrees, static_cast<int>(previous) * kSectorDegrees) <= reach)
    return previous;
  return static_cast<Direction>(static_cast<int>(std::floor(degrees / kSectorDegrees + 0.5)) %
                                kDirections);
}

Direction DpadDirection(unsigned buttons) {
  const int dx = ((buttons & KIT_PAD_DPAD_RIGHT) ? 1 : 0) - ((buttons & KIT_PAD_DPAD_LEFT) ? 1 : 0);
  const int dy = ((buttons & KIT_PAD_DPAD_DOWN) ? 1 : 0) - ((buttons & KIT_PAD_DPAD_UP) ? 1 : 0);
  // Indexed by (dy + 1) * 3 + (dx + 1).
  constexpr Direction kTable[9] = {kUpLeft, kUp,          kUpRight, kLeft, kNoDirection,
                                   kRight,  kDownLeft,    kDown,    kDownRight};
  return kTable[(dy + 1) * 3 + (dx + 1)];
}

bool TriggerHeld(int value, bool wasHeld) {
  return wasHeld ? value >= kTriggerRelease : value > kTriggerPress;
}

void AimPoint(Vec2 ship, int stickX, int stickY, int* x, int* y) {
  const double length = std::hypot(static_cast<double>(stickX), static_cast<double>(stickY));
  const double reach = length > 0.0 ? kAimDistance / length : 0.0;
  *x = static_cast<int>(std::lround(ship.x + stickX * reach));
  *y = static_cast<int>(std::lround(ship.y + stickY * reach));
}

KitPad Combine(const KitPad* pads, int count) {
  KitPad all;
  double leftReach = -1.0, rightReach = -1.0;
  for (int i = 0; i < count; ++i) {
    const KitPad& pad = pads[i];
    all.buttons |= pad.buttons;
    all.leftTrigger = std::max(all.leftTrigger, pad.leftTrigger);
    all.rightTrigger = std::max(all.rightTrigger, pad.rightTrigger);
    if (Deflection(pad.leftX, pad.leftY) > leftReach) {
      leftReach = Deflection(pad.leftX, pad.leftY);
      all.leftX = pad.leftX;
      all.leftY = pad.leftY;
    }
    if (Deflection(pad.rightX, pad.rightY) > rightReach) {
      rightReach = Deflection(pad.rightX, pad.rightY);
      all.rightX = pad.rightX;
      all.rightY = pad.rightY;
    }
  }
  return all;
}

// A menu chosen by keyboard moves the pointer, as the pad does (see docs/quirks.md).
void ReadMenuKeys(const unsigned char* keys, Situation& now) {
  now.keyUp = keys[KIT_KEY_UP] || keys[KIT_KEY_W];
  now.keyDown = keys[KIT_KEY_DOWN] || keys[KIT_KEY_S];
  now.keyPress = keys[KIT_KEY_ENTER] || keys[KIT_KEY_SPACE] || keys[KIT_KEY_KEYPAD_ENTER];
}

// The pad's buttons that move, as the D-pad's bits: the player may have
// bound the movements elsewhere.
unsigned Mapper::MoveButtons() const {
  using controls::Action;
  unsigned bits = 0;
  const auto add = [&](Action action, unsigned bit) {
    if (buttons_ & controls_.PadButton(action)) bits |= bit;
  };
  add(Action::kMoveUp, KIT_PAD_DPAD_UP);
  add(Action::kMoveDown, KIT_PAD_DPAD_DOWN);
  add(Action::kMoveLeft, KIT_PAD_DPAD_LEFT);
  add(Action::kMoveRight, KIT_PAD_DPAD_RIGHT);
  return bits;
}

KitPadInput Mapper::Map(const Situation& now) {
  using controls::Action;
  const bool play = now.context == Context::kPlay;
  if (!now.padPresent && play) {
    // The last pad is gone: nothing stays held and the mouse has the pointer;
    // a held trigger is so released (see docs/quirks.md).
    *this = Mapper{controls_};
    NoteMenuKeys(now);
    return {};
  }
  previousButtons_ = buttons_;
  buttons_ = now.pad.buttons;
  stick_ = StickDirection(now.pad.leftX, now.pad.leftY, stick_);
  const Direction dpad = DpadDirection(MoveButtons());
  previousMove_ = move_;
  move_ = dpad != kNoDirection ? dpad : stick_;
  leftTrigger_ = TriggerHeld(now.pad.leftTrigger, leftTrigger_);
  rightTrigger_ = TriggerHeld(now.pad.rightTrigger, rightTrigger_);
  NoteMenuKeys(now);

  KitPadInput out;
  if (now.context == Context::kWaiting) {
    // The button that is being bound must not act as well.
    menuPress_ = false;
    return WithPointer(out);
  }
  // Escape for one frame per press: the game acts on its release, which so
  // comes in the next frame, and an unplugged pad can never release it.
  if (Pressed(controls_.PadButton(Action::kPause))) out.keys[KIT_KEY_ESCAPE] = 1;
  // Back mutes and unmutes, as M does, unless an action has it.
  const bool backBound = std::count(controls_.padButtons.begin(), controls_.padButtons.end(),
                                    unsigned{KIT_PAD_BACK}) > 0;
  if (!backBound && Pressed(KIT_PAD_BACK)) out.keys[KIT_KEY_M] = 1;
  if (rightTrigger_ || (buttons_ & controls_.PadButton(Action::kPlaceMirror)))
    out.buttons |= KIT_MOUSE_LEFT;
  if (leftTrigger_ || (buttons_ & controls_.PadButton(Action::kMoveSlowly)))
    out.buttons |= KIT_MOUSE_RIGHT;
  if (!(buttons_ & KIT_PAD_A) && !keys_.press) menuPress_ = false;
  if (menuPress_) out.buttons |= KIT_MOUSE_LEFT;

  // The right stick aims only in play; in a menu the pointer goes from
  // button to button.
  const bool aiming = play && Deflection(now.pad.rightX, now.pad.rightY) >= kDeadZone;
  const double aimDegrees = aiming ? StickDegrees(now.pad.rightX, now.pad.rightY) : 0.0;
  TakeOwnership(now.mouseMoved, aiming, aimDegrees);
  if (play) Play(now, aiming, out);
  else Menu(now, out);
  return WithPointer(out);
}

void Mapper::NoteMenuKeys(const Situation& now) {
  previousKeys_ = keys_;
  keys_ = {now.keyUp, now.keyDown, now.keyPress};
}

KitPadInput Mapper::WithPointer(KitPadInput out) const {
  out.ownsPointer = ownsPointer_ ? 1 : 0;
  out.pointerX = pointerX_;
  out.pointerY = pointerY_;
  return out;
}

// Whoever moved last has the pointer: a moving mouse takes it at once; the
// right stick takes it when it leaves the dead zone, or, if it was held when
// the mouse took over, once it has turned noticeably.
void Mapper::TakeOwnership(bool mouseMoved, bool aiming, double aimDegrees) {
  if (mouseMoved) {
    ownsPointer_ = false;
    aimHeldByMouse_ = aiming;
    heldAimDegrees_ = aimDegrees;
  }
  if (!aiming) {
    aimHeldByMouse_ = false;
    return;
  }
  if (ownsPointer_ || mouseMoved) return;
  if (!aimHeldByMouse_ || DegreesApart(aimDegrees, heldAimDegrees_) > kAimRetakeDegrees) {
    ownsPointer_ = true;
    aimHeldByMouse_ = false;
  }
}

void Mapper::Play(const Situation& now, bool aiming, KitPadInput& out) {
  if (move_ != kNoDirection) {
    const Keys& keys = kDirectionKeys[move_];
    if (keys.horizontal) out.keys[keys.horizontal] = 1;
    if (keys.vertical) out.keys[keys.vertical] = 1;
  }
  if (ownsPointer_ && aiming && now.hasShip)
    AimPoint(now.ship, now.pad.rightX, now.pad.rightY, &pointerX_, &pointerY_);
}

// Up and down step the pointer through the buttons (round the ends); A
// presses the button under the pointer with a still click, or, off every
// button, first moves onto the first one. Movement keys are not held here.
void Mapper::Menu(const Situation& now, KitPadInput& out) {
  if (Pressed(KIT_PAD_B) && now.context != Context::kTitle) out.keys[KIT_KEY_ESCAPE] = 1;
  const int count = static_cast<int>(now.buttonCount);
  if (count == 0) return;
  const int under = now.buttonUnder;
  int target = -1;
  const bool up = Up(move_) || keys_.up, wasUp = Up(previousMove_) || previousKeys_.up;
  const bool down = Down(move_) || keys_.down, wasDown = Down(previousMove_) || previousKeys_.down;
  if (up && !wasUp) target = under >= 0 ? (under + count - 1) % count : count - 1;
  if (down && !wasDown) target = under >= 0 ? (under + 1) % count : 0;
  if (Pressed(KIT_PAD_A) || (keys_.press && !previousKeys_.press)) {
    if (under >= 0 && target < 0) {
      menuPress_ = true;
      out.buttons |= KIT_MOUSE_LEFT;
    } else if (target < 0) {
      target = 0;
    }
  }
  if (target < 0) return;
  const ButtonRect& button = now.buttons[static_cast<std::size_t>(target)];
  pointerX_ = static_cast<int>(std::lround(button.topLeft.x + button.size.x / 2));
  pointerY_ = static_cast<int>(std::lround(button.topLeft.y + button.size.y / 2));
  ownsPointer_ = true;
}

}  // namespace pravonel::pad

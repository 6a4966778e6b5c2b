/*
 * Lays a two-page settings screen out as rectangles, each registered as a button under its index
 * in spots_, so a chosen button's number leads straight back to its Spot. Input picks a Spot,
 * Press edits a copy of values_, and Change hands that copy to the options model and reads back
 * what the model holds. While waiting_ is set, the next key or pad button is captured as a binding
 * and the other input is held back. Drawing only reads this state, and takes the places of the
 * cells and BACK from spots_.
 */
#include "scenes/menus/options_page.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <string>

#include "objects/object_manager.h"
#include "objects/text_objects.h"
#include "services/color_table.h"
#include "services/font_manager.h"
#include "services/input_manager.h"
#include "services/key_names.h"
#include "services/pad_mapping.h"

namespace pravonel {
namespace {

using Entry = OptionsPage::Entry;
using Spot = OptionsPage::Spot;

// Where things are, in drawing-area pixels.
constexpr int kLabelX = 60;
constexpr int kValueX = 330;
constexpr int kValueWidth = 100;
constexpr int kRowHeight = 18;  // an entry's click rectangle
constexpr int kTitleY = 12;
constexpr int kSoundY = 44, kDisplayY = 152, kControlsY = 240;  // section headings
// Seven actions fit above the reset entry at 410: the seventh row starts at 264 + 20 * 6 = 384 and
// ends at 402.
constexpr int kFirstActionY = 264, kActionStep = 20;
constexpr std::array<int, controls::kKeysPerAction> kKeyX = {250, 360};
constexpr int kPadX = 470;
// The cells must stay apart, as the first hit wins: 250 + 100 ends at 350, before the second
// column at 360, which ends at 460, before the pad's at 470.
constexpr int kCellWidth = 100, kPadCellWidth = 110;
constexpr int kResetY = 410, kHintX = 300;
constexpr int kBackY = 440, kBackHeight = 24;
// The page entry, right of BACK and a pixel above its line: the menu keys
// step through the entries top to bottom, and BACK stays the last.
constexpr int kPageX = 520, kPageY = kBackY - 1;

constexpr int kWaitFrames = 625;  // ten seconds of 16 ms frames

// The rows of the sound and the display: what each changes and its label.
struct ValueRow {
  Entry entry;
  int y;
  // A pointer to member and not a string, so the label is looked up at each draw and follows a
  // change of language at once.
  const char* texts::OptionsTexts::*label;
};

constexpr ValueRow kValueRows[] = {
    {Entry::kEffects, 66, &texts::OptionsTexts::effectsVolume},
    {Entry::kMusic, 86, &texts::OptionsTexts::musicVolume},
    {Entry::kMute, 106, &texts::OptionsTexts::mute},
    {Entry::kMuteUnfocused, 126, &texts::OptionsTexts::muteWhenUnfocused},
    {Entry::kFullscreen, 174, &texts::OptionsTexts::fullscreen},
    {Entry::kScale, 194, &texts::OptionsTexts::windowScale},
    {Entry::kLanguage, 214, &texts::OptionsTexts::language},
};

// The second page's rows, under its heading at kSoundY.
constexpr ValueRow kAssistRows[] = {
    {Entry::kPauseWhenAway, 66, &texts::OptionsTexts::pauseWhenAway},
    {Entry::kSlowToggles, 86, &texts::OptionsTexts::moveSlowly},
    {Entry::kHitPoint, 106, &texts::OptionsTexts::showHitPoint},
    {Entry::kShotOutlines, 126, &texts::OptionsTexts::shotOutlines},
    {Entry::kGameSpeed, 146, &texts::OptionsTexts::gameSpeed},
    {Entry::kSplits, 166, &texts::OptionsTexts::splits},
};

// Both the buttons and the drawn rows come from here, which keeps them in step. Any page but 0
// gets the assists, so a third page would need its own case.
std::span<const ValueRow> RowsOf(int page) {
  if (page == 0) return kValueRows;
  return kAssistRows;
}

// Pad buttons as the screen shows them.
const char* PadButtonShown(unsigned button) {
  switch (button) {
    case KIT_PAD_LEFT_SHOULDER: return "LB";
    case KIT_PAD_RIGHT_SHOULDER: return "RB";
    case KIT_PAD_LEFT_STICK: return "LS";
    case KIT_PAD_RIGHT_STICK: return "RS";
    case KIT_PAD_DPAD_UP: return "D-pad ↑";
    case KIT_PAD_DPAD_DOWN: return "D-pad ↓";
    case KIT_PAD_DPAD_LEFT: return "D-pad ←";
    case KIT_PAD_DPAD_RIGHT: return "D-pad →";
    default: {
      const char* name = controls::PadButtonName(button);
      return name ? name : "?";
    }
  }
}

// A value the player steps through, in `buffer`.
using ValueBuffer = char[32];
// Taking the array by reference keeps sizeof at 32, where a plain pointer would give its own size.
// The result points into `buffer` and lives no longer than it. A value of 70 with the unit " %"
// gives "<  70 %  >".
const char* Stepped(ValueBuffer& buffer, int value, const char* unit = "") {
  std::snprintf(buffer, sizeof buffer, "<  %d%s  >", value, unit);
  return buffer;
}

// What an entry of the sound and the display shows; drawing allocates
// nothing.
const char* ValueText(Entry entry, const OptionsValues& values, ValueBuffer& buffer) {
  const texts::OptionsTexts& t = texts::Current().options;
  const auto onOff = [&t](bool on) { return on ? t.on : t.off; };
  switch (entry) {
    case Entry::kEffects: return Stepped(buffer, values.sound.effectsVolume);
    case Entry::kMusic: return Stepped(buffer, values.sound.musicVolume);
    case Entry::kMute: return onOff(values.sound.mute);
    case Entry::kMuteUnfocused: return onOff(values.sound.muteWhenUnfocused);
    case Entry::kFullscreen: return onOff(values.fullscreen);
    case Entry::kScale: return Stepped(buffer, values.scale, "×");
    case Entry::kLanguage:
      return values.language == texts::Language::kEnglish ? texts::kEnglishName
                                                           : texts::kJapaneseName;
    case Entry::kPauseWhenAway: return onOff(values.assist.pauseWhenAway);
    case Entry::kSlowToggles: return values.assist.slowToggles ? t.toggle : t.hold;
    case Entry::kHitPoint: return onOff(values.assist.showHitPoint);
    case Entry::kShotOutlines: return onOff(values.assist.shotOutlines);
    case Entry::kGameSpeed: return Stepped(buffer, values.assist.gameSpeed, " %");
    case Entry::kSplits: return onOff(values.assist.splits);
    // The key and pad cells, the reset, the page entry and BACK are in neither row table, so
    // DrawValues does not get here.
    default: return "";
  }
}

// True only in the frame the key goes down, so holding it takes a single step.
bool Pressed(const InputManager& input, int code) {
  return input.keys[code] && !input.prevKeys[code];
}

unsigned PadButtonsHeld() {
  constexpr int kMaxPads = 16;
  KitPad pads[kMaxPads];
  // The array has room for 16 pads; any beyond that are not read.
  const int count = std::min(KitPadCount(), kMaxPads);
  for (int i = 0; i < count; ++i) KitPadRead(i, &pads[i]);
  return pad::Combine(pads, count).buttons;
}

}  // namespace

// page_ already has its initial 0 when AddSpots reads it, so the screen opens on the first page.
// The title is the same in every language, so its place is worked out just once.
OptionsPage::OptionsPage()
    : titleX_((kScreenWidth - TextWidth(texts::kOptions, GetFont24())) / 2),
      values_(Options().Current()) {
  AddSpots();
}

// The entries of the page shown; BACK comes last.
void OptionsPage::AddSpots() {
  for (const ValueRow& row : RowsOf(page_))
    AddSpot({row.entry, 0, 0, Vec2(kValueX, row.y), Vec2(kValueWidth, kRowHeight)});
  if (page_ == 0) {
    for (int action = 0; action < controls::kActionCount; ++action) {
      const double y = kFirstActionY + kActionStep * action;
      for (int column = 0; column < controls::kKeysPerAction; ++column)
        AddSpot({Entry::kKey, action, column, Vec2(kKeyX[column], y), Vec2(kCellWidth, kRowHeight)});
      AddSpot({Entry::kPad, action, 0, Vec2(kPadX, y), Vec2(kPadCellWidth, kRowHeight)});
    }
    // As wide as the entry is in any language: the language may change here.
    int resetWidth = 0;
    for (const texts::Language language : texts::kLanguages) {
      const char* reset = texts::TextsFor(language).options.resetControls;
      resetWidth = std::max(resetWidth, TextWidth(reset, GetFont14()));
    }
    AddSpot({Entry::kReset, 0, 0, Vec2(kLabelX, kResetY), Vec2(resetWidth, kRowHeight)});
  }
  AddSpot({Entry::kPage, 0, 0, Vec2(kPageX, kPageY), Vec2(kValueWidth, kRowHeight)});
  const int backWidth = TextWidth(texts::kBack, GetFont24());
  // Draw takes spots_.back() for BACK, so nothing may be added after this.
  AddSpot({Entry::kBack, 0, 0, Vec2((kScreenWidth - backWidth) / 2, kBackY),
           Vec2(backWidth, kBackHeight)});
}

// Each spot is the entry of its index.
void OptionsPage::AddSpot(const Spot& spot) {
  // The size before push_back is the index the spot is about to get. Entries and spots must be
  // added together, or a click would lead to the wrong spot.
  AddEntry(static_cast<int>(spots_.size()), spot.topLeft, spot.size);
  spots_.push_back(spot);
}

// The other page's entries in place of these; the pages go round.
void OptionsPage::TurnPage(int step) {
  // Adding kPages keeps the sum from going negative: from page 0 a step of -1 gives (0 - 1 + 2) %
  // 2 = 1.
  page_ = (page_ + step + kPages) % kPages;
  // Buttons and spots are cleared together, so the new page's numbers start from 0 in both.
  RemoveEntries();
  spots_.clear();
  AddSpots();
}

bool OptionsPage::HandleInput() {
  const InputManager& input = InputManager::Instance();
  int clicked = TakeChosen();
  if (waiting_) {
    // A click during the wait ends it, which WaitForBinding sees for itself; it must not also
    // press the entry it landed on.
    clicked = kNoEntry;
    if (!WaitForBinding()) return false;
  }
  // An Escape that cancelled a binding is not also the way back.
  if (swallowEscape_ && !input.keys[KIT_KEY_ESCAPE] && !input.prevKeys[KIT_KEY_ESCAPE])
    swallowEscape_ = false;
  // The flag is cleared either above, once Escape has been up for two frames, or here at its
  // release. Left set, it would eat the next Escape too.
  if (input.IsKeyReleased(KIT_KEY_ESCAPE)) {
    if (!swallowEscape_) return Leave();
    swallowEscape_ = false;
  }
  if (clicked != kNoEntry) {
    // A copy, so that the reference Press gets stays good when the page entry empties spots_. The
    // index is not checked: it must be a number AddSpot gave out.
    const Spot spot = spots_[static_cast<std::size_t>(clicked)];
    if (spot.entry == Entry::kBack) return Leave();
    // The side clicked gives the direction. For a value at x 330, 100 wide, the middle is 380: a
    // click at 379 steps down, one at 380 steps up.
    const bool leftHalf = input.GetMousePos().x < spot.topLeft.x + spot.size.x / 2;
    Press(spot, leftHalf ? -1 : +1, true);
    return false;
  }
  // If both directions are pressed in one frame, down wins.
  const int step = (Pressed(input, KIT_KEY_LEFT) || Pressed(input, KIT_KEY_A))     ? -1
                   : (Pressed(input, KIT_KEY_RIGHT) || Pressed(input, KIT_KEY_D)) ? +1
                                                                                  : 0;
  // Passing false for `clicked` lets key cells, pad cells and the reset ignore Left and Right.
  if (step != 0)
    if (const Spot* spot = SpotUnderPointer()) Press(*spot, step, false);
  return false;
}

// Escape and BACK both leave through here, so Keep is called once on the way out and not at each
// change.
bool OptionsPage::Leave() {
  Options().Keep();
  return true;
}

// The first spot that holds the pointer, or nullptr between entries. The result is good only until
// TurnPage empties spots_.
const Spot* OptionsPage::SpotUnderPointer() const {
  const Vec2 pointer = InputManager::Instance().GetMousePos();
  for (const Spot& spot : spots_)
    if (PointInRect(spot.topLeft, spot.size, pointer)) return &spot;
  return nullptr;
}

// Works on a copy of all the values and leaves it to Change to see whether anything differs, so a
// step that has no effect needs no special case.
void OptionsPage::Press(const Spot& spot, int step, bool clicked) {
  if (spot.entry == Entry::kPage) return TurnPage(step);  // `spot` goes with its page
  OptionsValues values = values_;
  const auto volume = [step](int& v) { v = SteppedVolume(v, step); };
  switch (spot.entry) {
    case Entry::kEffects: volume(values.sound.effectsVolume); break;
    case Entry::kMusic: volume(values.sound.musicVolume); break;
    // A switch has two states, so it flips whichever way the step goes.
    case Entry::kMute: values.sound.mute = !values.sound.mute; break;
    case Entry::kMuteUnfocused:
      values.sound.muteWhenUnfocused = !values.sound.muteWhenUnfocused;
      break;
    case Entry::kFullscreen: values.fullscreen = !values.fullscreen; break;
    // At either end the step changes nothing: with a largest scale of 3, 3 + 1 is clamped back to
    // 3. largestScale must be at least 1, as std::clamp needs its lower bound not above its upper.
    case Entry::kScale: values.scale = std::clamp(values.scale + step, 1, values.largestScale); break;
    case Entry::kLanguage:
      values.language = values.language == texts::Language::kEnglish ? texts::Language::kJapanese
                                                                      : texts::Language::kEnglish;
      break;
    case Entry::kReset:
      // Left or Right pressed while the pointer rests here must not throw the player's bindings
      // away.
      if (clicked) values.controls = controls::Controls::Defaults();
      break;
    case Entry::kPauseWhenAway: values.assist.pauseWhenAway = !values.assist.pauseWhenAway; break;
    case Entry::kSlowToggles: values.assist.slowToggles = !values.assist.slowToggles; break;
    case Entry::kHitPoint: values.assist.showHitPoint = !values.assist.showHitPoint; break;
    case Entry::kShotOutlines: values.assist.shotOutlines = !values.assist.shotOutlines; break;
    case Entry::kGameSpeed: values.assist.gameSpeed = SteppedSpeed(values.assist.gameSpeed, step); break;
    case Entry::kSplits: values.assist.splits = !values.assist.splits; break;
    case Entry::kKey:
    case Entry::kPad:
      // Nothing has changed yet, hence the return: the new binding reaches Change from
      // WaitForBinding, some frames later.
      if (clicked) StartWaiting(spot);
      return;
    // Left or Right over BACK ends here and does nothing; a click on it has already left the
    // screen.
    case Entry::kBack:
    case Entry::kPage: return;
  }
  Change(values);
}

void OptionsPage::Change(const OptionsValues& values) {
  if (values == values_) return;
  Options().Change(values);
  // Read back and not copied from `values`, so the screen shows what the model holds even where
  // that differs from what was asked.
  values_ = Options().Current();
}

void OptionsPage::StartWaiting(const Spot& spot) {
  waiting_ = Wait{spot, kWaitFrames};
  KitDeviceKeys(keysBefore_);  // keys already held are not the answer
  // The same for the pad: the button that chose this cell may still be down.
  padBefore_ = PadButtonsHeld();
}

// True once the wait is over.
bool OptionsPage::WaitForBinding() {
  unsigned char keys[KIT_KEY_COUNT] = {};
  KitDeviceKeys(keys);
  int pressed = 0;
  // Code 0 is left out because 0 means no key in `pressed`. If several keys go down in one frame,
  // the lowest code wins.
  for (int code = 1; code < KIT_KEY_COUNT && !pressed; ++code)
    if (keys[code] && !keysBefore_[code]) pressed = code;
  // Renewed each frame, so a key held since before the wait counts once it is let go and pressed
  // again.
  std::memcpy(keysBefore_, keys, sizeof keys);
  const unsigned padHeld = PadButtonsHeld();
  // The bits set now but not last time: 0110 after 0010 leaves 0100.
  const unsigned padPressed = padHeld & ~padBefore_;
  padBefore_ = padHeld;

  const Spot spot = waiting_->spot;
  // Altered only when a binding is made, so after a cancel or a timeout Change finds it equal and
  // does nothing.
  OptionsValues values = values_;
  const auto action = controls::kActions[static_cast<std::size_t>(spot.action)].action;
  // Tested with <= 0 because a key that cannot be bound sets `done` back to false even in the last
  // frame; the count is then below zero on the next call, which ends the wait.
  bool done = --waiting_->framesLeft <= 0 ||
              InputManager::Instance().GetMouseEvent() == MOUSE_LEFT;
  // Tested before the bindings, so Escape cancels for keys and pad alike and is never bound here.
  if (pressed == KIT_KEY_ESCAPE) {
    swallowEscape_ = true;
    done = true;
  } else if (spot.entry == Entry::kKey && pressed) {
    // A key that cannot be bound leaves the wait running, so the player can try another.
    done = controls::Bindable(pressed);
    if (done) controls::BindKey(values.controls, action, spot.column, pressed);
  } else if (spot.entry == Entry::kPad && padPressed) {
    // Goes up from the lowest bit until one is bound or the shift leaves 0. With 0110 pressed and
    // both bits bindable, 0010 is bound and 0100 ignored.
    for (unsigned bit = 1; bit != 0 && !done; bit <<= 1)
      if ((padPressed & bit) && controls::PadBindable(bit)) {
        controls::BindPadButton(values.controls, action, bit);
        done = true;
      }
  }
  if (!done) return false;
  waiting_.reset();
  Change(values);
  return true;
}

void OptionsPage::Draw() const {
  const texts::OptionsTexts& t = texts::Current().options;
  KitDrawText(titleX_, kTitleY, texts::kOptions, GetLightBlue(), GetFont24());
  if (page_ == 0) {
    KitDrawText(kLabelX, kSoundY, t.sound, GetLightBlue(), GetFont18());
    KitDrawText(kLabelX, kDisplayY, t.display, GetLightBlue(), GetFont18());
    KitDrawText(kLabelX, kControlsY, t.controls, GetLightBlue(), GetFont18());
  } else {
    KitDrawText(kLabelX, kSoundY, t.assists, GetLightBlue(), GetFont18());
  }
  DrawValues();
  if (page_ == 0) DrawControls();
  DrawPageEntry();
  const Spot& back = spots_.back();
  KitDrawText(back.topLeft.XAsInt(), back.topLeft.YAsInt(), texts::kBack, GetYellow(), GetFont24());
  for (const Spot& spot : spots_)
    DrawMenuMark(spot.topLeft, spot.size, spot.entry == Entry::kBack ? GetFont24() : GetFont14(),
                 GetYellow());
}

void OptionsPage::DrawValues() const {
  for (const ValueRow& row : RowsOf(page_)) {
    // The label's member pointer is applied to the texts of the current language.
    KitDrawText(kLabelX, row.y, texts::Current().options.*row.label, GetWhite(), GetFont14());
    ValueBuffer buffer;
    KitDrawText(kValueX, row.y, ValueText(row.entry, values_, buffer), GetYellow(), GetFont14());
  }
}

// Which page this is, of how many: "<  1 / 2  >".
void OptionsPage::DrawPageEntry() const {
  char shown[32];
  std::snprintf(shown, sizeof shown, "<  %d / %d  >", page_ + 1, kPages);
  KitDrawText(kPageX, kPageY, shown, GetYellow(), GetFont14());
}

void OptionsPage::DrawControls() const {
  const texts::OptionsTexts& t = texts::Current().options;
  KitDrawText(kKeyX[0], kControlsY + 4, t.firstKeys, GetLightBlue(), GetFont14());
  KitDrawText(kKeyX[1], kControlsY + 4, t.secondKeys, GetLightBlue(), GetFont14());
  KitDrawText(kPadX, kControlsY + 4, t.pad, GetLightBlue(), GetFont14());
  // Relies on spots_ holding the first page's entries, so Draw calls this on page 0 only.
  for (const Spot& spot : spots_) {
    if (spot.entry != Entry::kKey && spot.entry != Entry::kPad) continue;
    const int x = spot.topLeft.XAsInt(), y = spot.topLeft.YAsInt();
    // The action's name is drawn once per row, along with its first key cell.
    if (spot.column == 0 && spot.entry == Entry::kKey)
      KitDrawText(kLabelX, y, t.actions[static_cast<std::size_t>(spot.action)], GetWhite(), GetFont14());
    // All three must match: a pad cell also has column 0, so without the entry test it and the
    // first key cell of its action would both show as waiting.
    const bool waited = waiting_ && waiting_->spot.entry == spot.entry &&
                        waiting_->spot.action == spot.action && waiting_->spot.column == spot.column;
    const auto action = controls::kActions[static_cast<std::size_t>(spot.action)].action;
    const char* shown = "...";
    if (!waited && spot.entry == Entry::kKey) {
      const int code = values_.controls.Key(action, spot.column);
      shown = code == controls::kNoKey ? "-" : keys::ShownName(code);
    } else if (!waited) {
      shown = PadButtonShown(values_.controls.PadButton(action));
    }
    KitDrawText(x, y, shown, GetYellow(), GetFont14());
  }
  if (waiting_) {
    // The prompt takes the line of the reset entry and the hint, hence the return before those are
    // drawn.
    const bool key = waiting_->spot.entry == Entry::kKey;
    KitDrawText(kLabelX, kResetY, key ? t.pressKey : t.pressButton, GetRed(), GetFont14());
    return;
  }
  KitDrawText(kLabelX, kResetY, t.resetControls, GetYellow(), GetFont14());
  KitDrawText(kHintX, kResetY, t.diagonals, GetLightBlue(), GetFont14());
}

}  // namespace pravonel

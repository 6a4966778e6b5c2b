// The options screen: the sound, the display and the controls on its first
// page, the assists on its second, opened over the title or the pause menu
// and left for where it was opened. Every
// entry is a button (click, the pad's A, Enter or Space); Left and Right
// (as bound) also turn the value under the pointer down and up. A key or
// pad button is bound by choosing its place and pressing it; Escape
// cancels, as does waiting ten seconds. The page entry at the bottom
// right turns the pages.
//
// The entries are invisible buttons in the object manager, so clicks, the
// pads and the menu keys reach them as they reach every button; the screen
// draws itself in place of the scene.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/kit.h"
#include "scenes/menus/menu_page.h"
#include "scenes/menus/options_model.h"
#include "services/geometry.h"

namespace pravonel {

class OptionsPage final : public MenuPage {
 public:
  OptionsPage();
  PRAVONEL_COPIED_AS(OptionsPage, MenuPage)

  // After the scene has dispatched this frame's click: acts on it and on
  // the keys. True once the screen is to be left (its values are kept).
  bool HandleInput() override;
  void Draw() const override;
  // Waiting for a key or pad button to bind.
  bool Waiting() const override { return waiting_.has_value(); }

  enum class Entry {
    kEffects, kMusic, kMute, kMuteUnfocused, kFullscreen, kScale, kLanguage,
    kKey, kPad, kReset, kBack, kPage,
    kPauseWhenAway, kSlowToggles, kHitPoint, kShotOutlines, kGameSpeed, kSplits,
  };
  static constexpr int kPages = 2;
  // One button of the screen.
  struct Spot {
    Entry entry;
    int action = 0;  // kKey, kPad: the action's index in controls::kActions
    int column = 0;  // kKey: which of its two keys
    Vec2 topLeft, size;
  };
  const std::vector<Spot>& Spots() const { return spots_; }
  int PageShown() const { return page_; }

 private:
  struct Wait {
    Spot spot;
    int framesLeft;
  };

  void AddSpots();
  void AddSpot(const Spot& spot);
  void TurnPage(int step);
  // step: -1 down (Left, or a click on a value's left half), +1 up.
  void Press(const Spot& spot, int step, bool clicked);
  void Change(const OptionsValues& values);
  bool Leave();
  void StartWaiting(const Spot& spot);
  bool WaitForBinding();
  const Spot* SpotUnderPointer() const;
  void DrawValues() const;
  void DrawControls() const;
  void DrawPageEntry() const;

  std::vector<Spot> spots_;  // the entries, by index
  std::optional<Wait> waiting_;
  unsigned char keysBefore_[KIT_KEY_COUNT] = {};
  unsigned padBefore_ = 0;
  bool swallowEscape_ = false;  // Escape cancelled a binding; its release is spent
  int titleX_;
  int page_ = 0;  // 0 the first
  OptionsValues values_;
};

}  // namespace pravonel

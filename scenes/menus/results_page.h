// The results of a cleared game, shown a few seconds after the clear
// message: the time played, the hits, the forms defeated and each one's
// time, each new personal best marked. TITLE (or Escape) returns to the
// title.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "characters/forms.h"
#include "scenes/menus/menu_page.h"

namespace pravonel {

class Object;

// The figures as the screen shows them: plain data, handed down by whoever
// follows the game.
struct ResultsView {
  std::int64_t frames = 0;
  int hits = 0;
  int formsDefeated = 0;
  std::array<std::optional<std::int64_t>, kFormCount> formFrames{};
  std::array<std::optional<std::int64_t>, kFormCount> bestFormFrames{};  // after this game
  bool newClearTime = false, newFewestHits = false;
  std::array<bool, kFormCount> newForms{};
};

class ResultsPage final : public MenuPage {
 public:
  explicit ResultsPage(const ResultsView& view);
  ~ResultsPage() override;
  bool HandleInput() override;
  void Draw() const override;

 private:
  ResultsView view_;
  Object* title_ = nullptr;  // the TITLE button, owned by the object manager
  bool chosen_ = false;
  int titleX_ = 0;
};

}  // namespace pravonel

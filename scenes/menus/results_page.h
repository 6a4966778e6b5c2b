// The results of a cleared game, shown a few seconds after the clear
// message: the time played, the hits, the forms defeated and each one's
// time, each new personal best marked. TITLE (or Escape) returns to the
// title. After a practised form: its time and best, and TRY AGAIN (or R)
// practises it again at once.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "characters/forms.h"
#include "scenes/menus/menu_page.h"

namespace pravonel {

// The figures as the screen shows them: plain data, handed down by whoever
// follows the game.
struct ResultsView {
  int practiceForm = -1;  // the form practised, -1: the full game
  std::int64_t frames = 0;
  int hits = 0;
  int formsDefeated = 0;
  std::array<std::optional<std::int64_t>, kFormCount> formFrames{};
  std::array<std::optional<std::int64_t>, kFormCount> bestFormFrames{};  // after this game
  bool newClearTime = false, newFewestHits = false;
  std::array<bool, kFormCount> newForms{};
  int assistedSpeed = 0;  // the slowest speed of an assisted game, 0: not assisted
  // Each form's time in the record this game raced (before it), and the
  // time the forms' bests add up to, once every form has one.
  std::array<std::optional<std::int64_t>, kFormCount> recordFormFrames{};
  std::optional<std::int64_t> sumOfBest;
};

class ResultsPage final : public MenuPage {
 public:
  explicit ResultsPage(const ResultsView& view);
  bool HandleInput() override;
  void Draw() const override;
  PRAVONEL_COPIED_AS(ResultsPage, MenuPage)

 private:
  // Its entries: TRY AGAIN (after a practice), then TITLE.
  enum Choice { kTryAgain, kTitle };
  void AddButton(const char* text, double x, double y, int choice);
  void DrawGame() const;
  void DrawPractice() const;
  void DrawForm(int form, int y) const;

  ResultsView view_;
  int headingX_ = 0;
  char heading_[32] = {};
};

}  // namespace pravonel

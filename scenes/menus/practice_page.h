// The practice screen, over the title: the nine forms by stage, each with
// its best time. A form not reached in a game yet is locked ("???"); any
// other starts a game of that form alone. BACK (or Escape) returns to the
// title.
#pragma once

#include "characters/forms.h"
#include "scenes/menus/menu_page.h"

namespace pravonel {

class PracticePage final : public MenuPage {
 public:
  // Its entries: the forms reached, by number, then BACK.
  static constexpr int kBack = kFormCount;

  PracticePage();
  bool HandleInput() override;
  void Draw() const override;
  PRAVONEL_COPIED_AS(PracticePage, MenuPage)

 private:
  int headingX_ = 0;
};

}  // namespace pravonel

// The practice screen, over the title: the nine forms by stage, each with
// its best time. A form not reached in a game yet is locked ("???"); any
// other starts a game of that form alone. BACK (or Escape) returns to the
// title.
#pragma once

#include <vector>

#include "characters/forms.h"
#include "scenes/menus/menu_page.h"

namespace pravonel {

class Object;

class PracticePage final : public MenuPage {
 public:
  PracticePage();
  ~PracticePage() override;
  bool HandleInput() override;
  void Draw() const override;

 private:
  std::vector<Object*> buttons_;  // the reached forms, then BACK
  int chosen_ = -1;               // a form; kFormCount: BACK
  int headingX_ = 0;
};

}  // namespace pravonel

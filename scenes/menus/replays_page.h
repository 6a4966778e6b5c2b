// The replays screen, over the title: the kept replays, newest first, a
// page of rows at a time, each with when it ended, the full game or the
// form practised, how it ended, the hits and the time, and a note when it
// is another version's, damaged or unreadable (it can still be tried).
// Choosing a row has it watched; C copies the link of the row under the
// pointer; BACK (or Escape) returns to the title.
//
// Its entries are the same whatever the folder holds (every row, < and >
// are always there; an empty row does nothing), so a menu worked by keys or
// clicks in a recorded game goes the same way when the game is watched on
// another machine.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "scenes/menus/menu_page.h"
#include "scenes/menus/replays_model.h"

namespace pravonel {

class ReplaysPage final : public MenuPage {
 public:
  static constexpr int kRowsPerPage = 7;

  ReplaysPage();
  bool HandleInput() override;
  void Draw() const override;
  PRAVONEL_COPIED_AS(ReplaysPage, MenuPage)

 private:
  // The entries: the rows (0 to kRowsPerPage - 1), then these.
  enum Choice { kPrevious = kRowsPerPage, kNext, kBack };
  void Add(const char* text, int x, int y, int width, int choice);
  int Pages() const;
  void DrawRow(const ReplayRow& row, int y) const;
  void FollowNotice();
  int RowUnderPointer() const;

  std::vector<ReplayRow> rows_;
  int page_ = 0;
  int headingX_ = 0;
  std::string notice_;          // the model's line, as last read
  std::size_t noticeFrom_ = 0;  // where the part that fits the screen starts
};

}  // namespace pravonel

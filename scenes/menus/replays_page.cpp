#include "scenes/menus/replays_page.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "characters/forms.h"
#include "objects/object_manager.h"
#include "objects/text_objects.h"
#include "platform/kit.h"
#include "scenes/game_texts.h"
#include "scenes/title_record.h"
#include "services/color_table.h"
#include "services/font_manager.h"
#include "services/input_manager.h"

namespace pravonel {
namespace {

// Where things are, in drawing-area pixels.
constexpr int kHeadingY = 30;
constexpr int kColumnsY = 84;
constexpr int kFirstRowY = 110, kRowStep = 34;
constexpr int kRowLeft = 24, kRowWidth = kScreenWidth - 2 * kRowLeft;
// The columns: when, game, outcome, hits, time, and the standing's note.
constexpr int kWhenX = 40, kGameX = 210, kOutcomeX = 330, kHitsX = 420, kTimeX = 470, kNoteX = 555;
constexpr int kNoteDy = 4;  // the note's smaller font sits on the row's line
constexpr int kAssistedDy = 18;  // an assisted game's mark, under its name
constexpr int kNoticeY = 352;
constexpr int kPagerY = 388, kPagerGap = 120;  // < and > either side of "1 / 3"
constexpr int kBackY = 430, kButtonHeight = 26;
constexpr int kHintY = 460;
// The largest figures a column shows in full; a header may claim more.
constexpr int kMostHitsShown = 9999;
constexpr std::int64_t kMostFramesShown = 374999;  // 99:59.98 of 16 ms frames

int RowY(int slot) { return kFirstRowY + kRowStep * slot; }

// Where the end of a line too long for the screen (a file's path leads
// it) starts, at a character's start.
std::size_t FittingTail(const std::string& line, int font) {
  const char* tail = line.c_str();
  while (*tail && MenuPage::TextWidth(tail, font) > kScreenWidth - 2 * kRowLeft) {
    ++tail;
    while ((static_cast<unsigned char>(*tail) & 0xC0) == 0x80) ++tail;
  }
  return static_cast<std::size_t>(tail - line.c_str());
}

const char* OutcomeText(ReplayOutcome outcome) {
  const texts::ReplaysTexts& t = texts::Current().replays;
  const auto index = static_cast<std::size_t>(outcome);
  return index < t.outcomes.size() ? t.outcomes[index] : t.unknown;
}

const char* StandingNote(ReplayStanding standing) {
  const texts::ReplaysTexts& t = texts::Current().replays;
  switch (standing) {
    case ReplayStanding::kChecking:
    case ReplayStanding::kSound: return "";
    case ReplayStanding::kOtherVersion: return t.otherVersion;
    case ReplayStanding::kDamaged: return t.damaged;
    case ReplayStanding::kUnreadable: return t.unreadable;
  }
  return "";
}

}  // namespace

ReplaysPage::ReplaysPage()
    : headingX_((kScreenWidth - TextWidth(texts::kReplays, GetFont24())) / 2) {
  if (ReplaysModel* model = Replays()) rows_ = model->Rows();
  for (int slot = 0; slot < kRowsPerPage; ++slot) Add("", kRowLeft, RowY(slot), kRowWidth, slot);
  const int middle = kScreenWidth / 2;
  Add(texts::kPrevious, middle - kPagerGap, kPagerY, 0, kPrevious);
  Add(texts::kNext, middle + kPagerGap, kPagerY, 0, kNext);
  Add(texts::kBack, (kScreenWidth - TextWidth(texts::kBack, GetFont24())) / 2, kBackY, 0, kBack);
  FollowNotice();
}

// The line is measured when it changes, not every frame.
void ReplaysPage::FollowNotice() {
  std::string notice = Replays() ? Replays()->Notice() : std::string();
  if (rows_.empty() && notice.empty()) notice = texts::Current().replays.none;
  if (notice == notice_) return;
  notice_ = std::move(notice);
  noticeFrom_ = FittingTail(notice_, GetFont14());
}

// `width` 0: as wide as the text.
void ReplaysPage::Add(const char* text, int x, int y, int width, int choice) {
  const double wide = width > 0 ? width : TextWidth(text, GetFont24());
  AddEntry(choice, Vec2(x, y), Vec2(wide, kButtonHeight), text);
}

int ReplaysPage::Pages() const {
  return std::max(1, (static_cast<int>(rows_.size()) + kRowsPerPage - 1) / kRowsPerPage);
}

// A row with a replay asks for it and the page stays as it is: the program
// switches to the replay once the frame is over.
bool ReplaysPage::HandleInput() {
  FollowNotice();
  if (Replays()) Replays()->CheckFurther(rows_, static_cast<std::size_t>(page_ * kRowsPerPage));
  const int chosen = TakeChosen();
  if (chosen == kBack) return true;
  if (chosen == kPrevious) page_ = (page_ + Pages() - 1) % Pages();
  if (chosen == kNext) page_ = (page_ + 1) % Pages();
  if (chosen >= 0 && chosen < kRowsPerPage) {
    const std::size_t row = static_cast<std::size_t>(page_ * kRowsPerPage + chosen);
    if (row < rows_.size() && Replays()) Replays()->Watch(row);
  }
  const InputManager& input = InputManager::Instance();
  if (const int slot = RowUnderPointer(); slot >= 0 && input.IsKeyReleased(KIT_KEY_C)) {
    const std::size_t row = static_cast<std::size_t>(page_ * kRowsPerPage + slot);
    if (row < rows_.size() && Replays()) Replays()->CopyLink(row);
  }
  return input.IsKeyReleased(KIT_KEY_ESCAPE);
}

// The row's slot on the page, or kNoEntry: the mouse's, or the one the
// menu keys chose.
int ReplaysPage::RowUnderPointer() const {
  const Vec2 pointer = InputManager::Instance().GetMousePos();
  // The rows are the first entries, in their slots' order.
  for (int slot = 0; slot < kRowsPerPage; ++slot) {
    const Object* row = Entries()[static_cast<std::size_t>(slot)];
    if (PointInRect(row->textPosition, row->size, pointer)) return slot;
  }
  return kNoEntry;
}

void ReplaysPage::Draw() const {
  const texts::ReplaysTexts& t = texts::Current().replays;
  KitDrawText(headingX_, kHeadingY, texts::kReplays, GetLightBlue(), GetFont24());
  const int font = GetFont14();
  KitDrawText(kWhenX, kColumnsY, t.when, GetLightBlue(), font);
  KitDrawText(kGameX, kColumnsY, t.game, GetLightBlue(), font);
  KitDrawText(kOutcomeX, kColumnsY, t.outcome, GetLightBlue(), font);
  KitDrawText(kHitsX, kColumnsY, t.hits, GetLightBlue(), font);
  KitDrawText(kTimeX, kColumnsY, t.time, GetLightBlue(), font);
  const std::size_t first = static_cast<std::size_t>(page_ * kRowsPerPage);
  for (int slot = 0; slot < kRowsPerPage && first + slot < rows_.size(); ++slot)
    DrawRow(rows_[first + slot], RowY(slot));
  KitDrawText(kRowLeft, kNoticeY, notice_.c_str() + noticeFrom_, GetWhite(), font);
  char pager[32];
  std::snprintf(pager, sizeof pager, t.pageFormat, page_ + 1, Pages());
  KitDrawText((kScreenWidth - TextWidth(pager, GetFont18())) / 2, kPagerY, pager, GetWhite(), GetFont18());
  for (const Object* button : Entries())
    DrawMenuMark(button->textPosition, button->size, GetFont24(), GetYellow());
  for (const Object* button : Entries())
    if (!button->text.empty())
      KitDrawText(button->textPosition.XAsInt(), button->textPosition.YAsInt(), button->text.c_str(),
                  GetYellow(), GetFont24());
  // Only where there are links to copy: a watched replay's list is empty.
  if (Replays() && !rows_.empty())
    KitDrawText((kScreenWidth - TextWidth(t.copyHint, font)) / 2, kHintY, t.copyHint, GetLightBlue(), font);
}

void ReplaysPage::DrawRow(const ReplayRow& row, int y) const {
  const texts::ReplaysTexts& t = texts::Current().replays;
  const int font = GetFont18();
  const bool trusted = row.standing == ReplayStanding::kSound || row.standing == ReplayStanding::kChecking;
  const int colour = trusted ? GetWhite() : GetLightBlue();
  KitDrawText(kWhenX, y, row.when.c_str(), colour, font);
  // A record run says so under its time, as an assisted game does under its name.
  if (row.best) KitDrawText(kWhenX, y + kAssistedDy, t.best, GetYellow(), GetFont14());
  char text[48];
  if (row.practiceForm >= 0)
    std::snprintf(text, sizeof text, t.practiceFormat, FormShortName(row.practiceForm));
  else
    std::snprintf(text, sizeof text, "%s", t.fullGame);
  KitDrawText(kGameX, y, text, colour, font);
  // An assisted game says so under its name, in the notes' smaller font.
  if (row.lowestSpeed < 100) {
    std::snprintf(text, sizeof text, t.assistedFormat, row.lowestSpeed);
    KitDrawText(kGameX, y + kAssistedDy, text, GetLightBlue(), GetFont14());
  }
  KitDrawText(kOutcomeX, y, OutcomeText(row.outcome), colour, font);
  if (row.hits > kMostHitsShown)
    std::snprintf(text, sizeof text, "%d+", kMostHitsShown);
  else if (row.hits >= 0)
    std::snprintf(text, sizeof text, "%d", row.hits);
  else
    std::snprintf(text, sizeof text, "%s", t.unknown);
  KitDrawText(kHitsX, y, text, colour, font);
  if (row.frames >= 0) {
    char time[32];
    FormatPlayTime(std::min(row.frames, kMostFramesShown), time, sizeof time);
    std::snprintf(text, sizeof text, "%s%s", time, row.frames > kMostFramesShown ? "+" : "");
  } else
    std::snprintf(text, sizeof text, "%s", t.unknown);
  KitDrawText(kTimeX, y, text, colour, font);
  const char* note = StandingNote(row.standing);
  if (!*note && row.takenOver) note = t.takenOver;
  KitDrawText(kNoteX, y + kNoteDy, note, GetYellow(), GetFont14());
}

}  // namespace pravonel

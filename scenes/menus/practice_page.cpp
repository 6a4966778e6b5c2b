/*
 * Shows the forms as a grid, one stage to a row, and asks the session for a practice game of the
 * one chosen. A form's number gives its place in the grid, its button and the game asked for; BACK
 * has the number after the last form. Reached decides both which forms get a button and which are
 * drawn as locked.
 */
#include "scenes/menus/practice_page.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "objects/object_manager.h"
#include "objects/text_objects.h"
#include "platform/kit.h"
#include "scenes/game_texts.h"
#include "scenes/title_record.h"
#include "services/color_table.h"
#include "services/font_manager.h"
#include "services/input_manager.h"
#include "services/session.h"

namespace pravonel {
namespace {

// Where things are, in drawing-area pixels.
constexpr int kHeadingY = 40;
constexpr int kStageX = 120, kFirstStageY = 120, kStageStep = 90;
constexpr int kFirstFormX = 300, kFormStep = 100;
constexpr int kBestDy = 30;  // a form's best time under it
constexpr int kBackY = 420, kButtonHeight = 24;

// The remainder gives the column and the quotient the row: with three forms to a stage, form 4 is
// at column 1, row 1, which is (400, 210).
Vec2 FormPlace(int form) {
  return Vec2(kFirstFormX + kFormStep * (form % kFormsPerStage),
              kFirstStageY + kStageStep * (form / kFormsPerStage));
}

bool Reached(int form) {
  const PracticeRecord& record = ShownPracticeRecord();
  // Form 0 is open whatever the record says, and `opened` can open a single form past the furthest
  // without those between.
  return form <= record.furthestForm || form == 0 || form == record.opened;
}

}  // namespace

PracticePage::PracticePage()
    : headingX_((kScreenWidth - TextWidth(texts::kPractice, GetFont24())) / 2) {
  // Locked forms are skipped but the others keep their numbers, so a form's number is not its
  // index in Entries().
  for (int form = 0; form < kFormCount; ++form)
    if (Reached(form)) AddTextEntry(form, FormPlace(form), FormShortName(form), kButtonHeight);
  AddTextEntry(kBack, Vec2((kScreenWidth - TextWidth(texts::kBack, GetFont24())) / 2, kBackY),
               texts::kBack, kButtonHeight);
}

// A form: its game starts at the end of the frame. BACK or Escape: the title.
bool PracticePage::HandleInput() {
  const int chosen = TakeChosen();
  // BACK is kFormCount, just outside this range, and falls through to the return below.
  if (chosen >= 0 && chosen < kFormCount) {
    Session::Instance().Ask(Session::Request::kPractice, chosen);
    return true;
  }
  return chosen == kBack || InputManager::Instance().IsKeyReleased(KIT_KEY_ESCAPE);
}

void PracticePage::Draw() const {
  const texts::PracticeTexts& t = texts::Current().practice;
  KitDrawText(headingX_, kHeadingY, texts::kPractice, GetLightBlue(), GetFont24());
  char text[48];
  for (int stage = 0; stage < kFormCount / kFormsPerStage; ++stage) {
    std::snprintf(text, sizeof text, t.stageFormat, stage + 1);
    KitDrawText(kStageX, kFirstStageY + kStageStep * stage, text, GetLightBlue(), GetFont18());
  }
  for (int form = 0; form < kFormCount; ++form) {
    const Vec2 at = FormPlace(form);
    if (!Reached(form)) {
      KitDrawText(at.XAsInt(), at.YAsInt(), t.locked, GetWhite(), GetFont24());
      continue;
    }
    KitDrawText(at.XAsInt(), at.YAsInt(), FormShortName(form), GetYellow(), GetFont24());
    // A form reached but without a best time shows its name alone.
    if (const auto& best = ShownPracticeRecord().bestFormFrames[form]) {
      FormatPlayTime(*best, text, sizeof text);
      KitDrawText(at.XAsInt(), at.YAsInt() + kBestDy, text, GetWhite(), GetFont14());
    }
  }
  for (const Object* button : Entries())
    DrawMenuMark(button->textPosition, button->size, GetFont24(), GetYellow());
  // The constructor adds BACK last, whatever the number of open forms.
  const Object* back = Entries().back();
  KitDrawText(back->textPosition.XAsInt(), kBackY, texts::kBack, GetYellow(), GetFont24());
}

}  // namespace pravonel

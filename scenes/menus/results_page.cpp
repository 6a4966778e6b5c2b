/*
 * Draws the closing figures of a cleared game or a practised form, and turns the player's answer
 * into a session request. The constructor copies the view and fixes the heading and buttons; the
 * figures don't change after that. The sign of practiceForm decides the buttons, the input
 * accepted and the body drawn, so those three branches must agree. Times stay in frames until they
 * are drawn.
 */
#include "scenes/menus/results_page.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "objects/object_manager.h"
#include "objects/text_objects.h"
#include "platform/kit.h"
#include "scenes/game_texts.h"
#include "scenes/split_mark.h"
#include "scenes/title_record.h"
#include "services/color_table.h"
#include "services/font_manager.h"
#include "services/input_manager.h"
#include "services/session.h"

namespace pravonel {
namespace {

// Where things are, in drawing-area pixels.
constexpr int kHeadingY = 20;
constexpr int kAssistedY = 52;  // an assisted game says so under the heading
constexpr int kLabelX = 120, kValueX = 330, kMarkX = 440;
constexpr int kTimeY = 80, kHitsY = 110, kFormsY = 140;
constexpr int kFormTimesY = 180, kFirstFormY = 206, kFormStep = 22;
constexpr int kFormNameX = 150, kFormTimeX = 250, kFormBestX = 350;
constexpr int kFormVersusX = 470;  // the form's time against the record's
// One step below the last form's row: n forms put it at 206 + 22n, so nine would give 404. It has
// to stay above the buttons at 420.
constexpr int kSumOfBestY = kFirstFormY + kFormStep * kFormCount;
constexpr int kTitleButtonY = 420, kButtonHeight = 24;
constexpr double kButtonGap = 110.0;  // two buttons' centres from the middle
constexpr int kTryAgainKey = 0x13;    // R: practise the form again at once

}  // namespace

ResultsPage::ResultsPage(const ResultsView& view) : view_(view) {
  if (view_.practiceForm >= 0) {
    std::snprintf(heading_, sizeof heading_, "%s %s", texts::kPractice, FormShortName(view_.practiceForm));
    AddButton(texts::kTryAgain, kScreenWidth / 2 - kButtonGap, kTitleButtonY, kTryAgain);
    AddButton(texts::kTitle, kScreenWidth / 2 + kButtonGap, kTitleButtonY, kTitle);
  } else {
    std::snprintf(heading_, sizeof heading_, "%s", texts::kResults);
    AddButton(texts::kTitle, kScreenWidth / 2, kTitleButtonY, kTitle);
  }
  // Measured from the finished buffer, so a heading cut to 31 characters is still centred as it is
  // shown.
  headingX_ = (kScreenWidth - TextWidth(heading_, GetFont24())) / 2;
}

// A button centred on `x`, drawn by the page.
void ResultsPage::AddButton(const char* text, double x, double y, int choice) {
  const double width = TextWidth(text, GetFont24());
  AddTextEntry(choice, Vec2(x - width / 2, y), text, kButtonHeight);
}

// TITLE, or Escape: back to the title; TRY AGAIN, or R: the form again.
// Either at the end of the frame.
bool ResultsPage::HandleInput() {
  const InputManager& input = InputManager::Instance();
  Session& session = Session::Instance();
  const int chosen = TakeChosen();
  const bool practice = view_.practiceForm >= 0;
  // R counts only in practice, where the button exists. This test comes before Escape's, so trying
  // again wins if both keys are released in one frame. Returning true makes the scene's HandlePage
  // destroy this page.
  if (practice && (chosen == kTryAgain || input.IsKeyReleased(kTryAgainKey))) {
    session.Ask(Session::Request::kPractice, view_.practiceForm);
    return true;
  }
  if (chosen != kTitle && !input.IsKeyReleased(KIT_KEY_ESCAPE)) return false;
  session.Ask(Session::Request::kTitle);
  return true;
}

void ResultsPage::Draw() const {
  KitDrawText(headingX_, kHeadingY, heading_, GetLightBlue(), GetFont24());
  if (view_.assistedSpeed > 0) {
    char assisted[64];
    std::snprintf(assisted, sizeof assisted, texts::Current().results.assistedFormat, view_.assistedSpeed);
    KitDrawText((kScreenWidth - TextWidth(assisted, GetFont14())) / 2, kAssistedY, assisted, GetLightBlue(),
                GetFont14());
  }
  if (view_.practiceForm >= 0) DrawPractice();
  else DrawGame();
  // The row comes from kTitleButtonY, not from the entry's own y, so a button added at another
  // height would be drawn away from its click rectangle.
  for (const Object* button : Entries()) {
    KitDrawText(button->textPosition.XAsInt(), kTitleButtonY, button->text.c_str(), GetYellow(),
                GetFont24());
    DrawMenuMark(button->textPosition, button->size, GetFont24(), GetYellow());
  }
}

void ResultsPage::DrawGame() const {
  const texts::ResultsTexts& t = texts::Current().results;
  char text[96];
  // The rows share one text buffer, so each must be drawn before the next figure is formatted into
  // it.
  const auto row = [&](int y, const char* label, const char* value, bool best) {
    KitDrawText(kLabelX, y, label, GetWhite(), GetFont18());
    KitDrawText(kValueX, y, value, GetYellow(), GetFont18());
    if (best) KitDrawText(kMarkX, y, t.newBest, GetRed(), GetFont18());
  };
  FormatPlayTime(view_.frames, text, sizeof text);
  row(kTimeY, t.time, text, view_.newClearTime);
  std::snprintf(text, sizeof text, "%d", view_.hits);
  row(kHitsY, t.hits, text, view_.newFewestHits);
  std::snprintf(text, sizeof text, "%d / %d", view_.formsDefeated, kFormCount);
  row(kFormsY, t.formsDefeated, text, false);
  KitDrawText(kLabelX, kFormTimesY, t.formTimes, GetLightBlue(), GetFont14());
  for (int form = 0; form < kFormCount; ++form) DrawForm(form, kFirstFormY + kFormStep * form);
  if (view_.sumOfBest) {
    FormatPlayTime(*view_.sumOfBest, text, sizeof text);
    KitDrawText(kFormNameX, kSumOfBestY, t.sumOfBest, GetLightBlue(), GetFont14());
    KitDrawText(kFormBestX, kSumOfBestY, text, GetWhite(), GetFont14());
  }
}

void ResultsPage::DrawPractice() const {
  const texts::ResultsTexts& t = texts::Current().results;
  char text[96];
  FormatPlayTime(view_.frames, text, sizeof text);
  KitDrawText(kLabelX, kTimeY, t.time, GetWhite(), GetFont18());
  KitDrawText(kValueX, kTimeY, text, GetYellow(), GetFont18());
  const int form = view_.practiceForm;
  // bestFormFrames already includes this game, so after a new best it would only repeat the time
  // above; the mark is shown instead. Without a new best or a stored one, the line stays empty.
  if (view_.newForms[form]) {
    KitDrawText(kMarkX, kTimeY, t.newBest, GetRed(), GetFont18());
  } else if (const auto& best = view_.bestFormFrames[form]) {
    FormatPlayTime(*best, text, sizeof text);
    KitDrawText(kLabelX, kHitsY, t.best, GetWhite(), GetFont18());
    KitDrawText(kValueX, kHitsY, text, GetYellow(), GetFont18());
  }
  KitDrawText(kLabelX, kFormsY + 40, t.tryAgainHint, GetLightBlue(), GetFont14());
}

// One form's line: its time in this game, and a new best or the best.
void ResultsPage::DrawForm(int form, int y) const {
  const texts::ResultsTexts& t = texts::Current().results;
  char text[96];
  KitDrawText(kFormNameX, y, FormShortName(form), GetWhite(), GetFont14());
  if (const auto& frames = view_.formFrames[form]) {
    FormatPlayTime(*frames, text, sizeof text);
    KitDrawText(kFormTimeX, y, text, GetYellow(), GetFont14());
  }
  if (view_.newForms[form]) {
    KitDrawText(kFormBestX, y, t.newBest, GetRed(), GetFont14());
  } else if (const auto& best = view_.bestFormFrames[form]) {
    // A second buffer is needed because snprintf may not read from the buffer it is writing to.
    char shown[32];
    FormatPlayTime(*best, shown, sizeof shown);
    std::snprintf(text, sizeof text, "%s %s", t.best, shown);
    KitDrawText(kFormBestX, y, text, GetWhite(), GetFont14());
  }
  // Against the record: green ahead, red behind, as the splits.
  const auto& frames = view_.formFrames[form];
  // The record is the one from before this game, unlike bestFormFrames. A form missing from either
  // side has nothing to compare and gets no difference.
  const auto& record = view_.recordFormFrames[form];
  if (!frames || !record) return;
  // Negative means faster: 3000 frames against a record of 3100 give -100, drawn in green. The
  // zeros only fill fields that are not shown here.
  const Split versus{form, 0, *frames - *record, 0};
  // The step after this needs a space before the difference, with none inside it: strrchr returns
  // null when the text has no space.
  FormatSplit(versus, text, sizeof text);
  // "1a 0:00.00 -0:01.12": the signed difference alone.
  const char* difference = std::strrchr(text, ' ') + 1;
  KitDrawText(kFormVersusX, y, difference, *versus.versusRecord <= 0 ? SplitAheadColour() : GetRed(),
              GetFont14());
}

}  // namespace pravonel

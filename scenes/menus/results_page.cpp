#include "scenes/menus/results_page.h"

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
constexpr int kHeadingY = 20;
constexpr int kLabelX = 120, kValueX = 330, kMarkX = 440;
constexpr int kTimeY = 80, kHitsY = 110, kFormsY = 140;
constexpr int kFormTimesY = 180, kFirstFormY = 206, kFormStep = 22;
constexpr int kFormNameX = 150, kFormTimeX = 250, kFormBestX = 350;
constexpr int kTitleButtonY = 420, kButtonHeight = 24;

int Width(const char* text, int font) {
  return KitTextWidth(text, static_cast<int>(std::strlen(text)), font);
}

}  // namespace

ResultsPage::ResultsPage(const ResultsView& view)
    : view_(view), titleX_((kScreenWidth - Width(texts::kResults, GetFont24())) / 2) {
  auto button = std::make_unique<ActionButtonObject>();
  button->visible = false;  // the page draws itself
  button->text = texts::kTitle;
  button->textStyle = {GetFont24(), GetYellow()};
  button->FitWidthToText();
  button->size.SetY(kButtonHeight);
  button->CentreHorizontally();
  button->textPosition.SetY(kTitleButtonY);
  button->action = [this] { chosen_ = true; };
  title_ = ObjectManager::Instance().Add(std::move(button));
}

ResultsPage::~ResultsPage() { ObjectManager::Instance().Remove(title_); }

// TITLE, or Escape: back to the title at the end of the frame.
bool ResultsPage::HandleInput() {
  if (!chosen_ && !InputManager::Instance().IsKeyReleased(KIT_KEY_ESCAPE)) return false;
  Session::Instance().titleRequested = true;
  return true;
}

void ResultsPage::Draw() const {
  const texts::ResultsTexts& t = texts::Current().results;
  KitDrawText(titleX_, kHeadingY, texts::kResults, GetLightBlue(), GetFont24());
  char text[96];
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
  for (int form = 0; form < kFormCount; ++form) {
    const int y = kFirstFormY + kFormStep * form;
    KitDrawText(kFormNameX, y, FormShortName(form), GetWhite(), GetFont14());
    if (const auto& frames = view_.formFrames[form]) {
      FormatPlayTime(*frames, text, sizeof text);
      KitDrawText(kFormTimeX, y, text, GetYellow(), GetFont14());
    }
    if (view_.newForms[form]) {
      KitDrawText(kFormBestX, y, t.newBest, GetRed(), GetFont14());
    } else if (const auto& best = view_.bestFormFrames[form]) {
      char shown[32];
      FormatPlayTime(*best, shown, sizeof shown);
      std::snprintf(text, sizeof text, "%s %s", t.best, shown);
      KitDrawText(kFormBestX, y, text, GetWhite(), GetFont14());
    }
  }
  KitDrawText(title_->textPosition.XAsInt(), kTitleButtonY, texts::kTitle, GetYellow(), GetFont24());
  DrawMenuMark(title_->textPosition, title_->size, GetFont24(), GetYellow());
}

}  // namespace pravonel

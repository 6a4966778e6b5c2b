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

int Width(const char* text, int font) {
  return KitTextWidth(text, static_cast<int>(std::strlen(text)), font);
}

Vec2 FormPlace(int form) {
  return Vec2(kFirstFormX + kFormStep * (form % kFormsPerStage),
              kFirstStageY + kStageStep * (form / kFormsPerStage));
}

bool Reached(int form) { return form <= ShownPracticeRecord().furthestForm || form == 0; }

}  // namespace

PracticePage::PracticePage() : headingX_((kScreenWidth - Width(texts::kPractice, GetFont24())) / 2) {
  const auto add = [this](const char* text, Vec2 at, int choice) {
    auto button = std::make_unique<ActionButtonObject>();
    button->visible = false;  // the page draws itself
    button->text = text;
    button->textStyle = {GetFont24(), GetYellow()};
    button->FitWidthToText();
    button->size.SetY(kButtonHeight);
    button->textPosition = at;
    button->action = [this, choice] { chosen_ = choice; };
    buttons_.push_back(ObjectManager::Instance().Add(std::move(button)));
  };
  for (int form = 0; form < kFormCount; ++form)
    if (Reached(form)) add(FormShortName(form), FormPlace(form), form);
  add(texts::kBack, Vec2((kScreenWidth - Width(texts::kBack, GetFont24())) / 2, kBackY), kFormCount);
}

PracticePage::~PracticePage() {
  for (Object* button : buttons_) ObjectManager::Instance().Remove(button);
}

// A form: its game starts at the end of the frame. BACK or Escape: the title.
bool PracticePage::HandleInput() {
  if (chosen_ >= 0 && chosen_ < kFormCount) {
    Session::Instance().practiceRequested = chosen_;
    return true;
  }
  return chosen_ == kFormCount || InputManager::Instance().IsKeyReleased(KIT_KEY_ESCAPE);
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
    if (const auto& best = ShownPracticeRecord().bestFormFrames[form]) {
      FormatPlayTime(*best, text, sizeof text);
      KitDrawText(at.XAsInt(), at.YAsInt() + kBestDy, text, GetWhite(), GetFont14());
    }
  }
  for (const Object* button : buttons_)
    DrawMenuMark(button->textPosition, button->size, GetFont24(), GetYellow());
  const Object* back = buttons_.back();
  KitDrawText(back->textPosition.XAsInt(), kBackY, texts::kBack, GetYellow(), GetFont24());
}

}  // namespace pravonel

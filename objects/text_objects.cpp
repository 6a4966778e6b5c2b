#include "objects/text_objects.h"

#include "platform/kit.h"
#include "services/color_table.h"
#include "services/font_manager.h"
#include "services/input_manager.h"
#include "services/session.h"

namespace pravonel {
namespace {

void DrawText(const Object& object) {
  KitDrawText(object.textPosition.XAsInt(), object.textPosition.YAsInt(), object.text.c_str(),
              object.textStyle.colour, object.textStyle.font);
}

// Centred on the screen's width; the y is reset to 0 for the creator to set.
void CentreOnScreen(Object& object) {
  object.textPosition.CentredText(object.text, object.textStyle.font, kScreenWidth, 0, 0.0);
}

}  // namespace

void ShowStringObject::Draw() const { DrawText(*this); }
void ShowStringObject::CentreHorizontally() { CentreOnScreen(*this); }

constexpr const char* kMark = ">";
constexpr int kMarkGap = 6;  // pixels between the mark and the button

void DrawMenuMark(Vec2 topLeft, Vec2 size, int font, int colour) {
  if (!InputManager::Exists()) return;
  const InputManager& input = InputManager::Instance();
  if (!input.pointerHeld || !PointInRect(topLeft, size, input.GetMousePos())) return;
  const int width = KitTextWidth(kMark, 1, font);
  KitDrawText(topLeft.XAsInt() - width - kMarkGap, topLeft.YAsInt(), kMark, colour, font);
}

void ClickButtonObject::Draw() const {
  DrawText(*this);
  DrawMenuMark(textPosition, size, textStyle.font, textStyle.colour);
}
void ClickButtonObject::CentreHorizontally() { CentreOnScreen(*this); }
void ClickButtonObject::FitWidthToText() {
  size.SetX(KitTextWidth(text.c_str(), static_cast<int>(text.size()), textStyle.font));
}

void StartGameButtonObject::OnClick() {
  Session& session = Session::Instance();
  // The request acts even when the stage scene is already current: RETRY
  // GAME rebuilds it.
  session.Ask(Session::Request::kNewGame);
  // Play resumes before this frame's update, which sees the same release:
  // RETRY GAME also places a mirror in the old game (see docs/quirks.md).
  session.isPlaying = true;
}

void EndGameButtonObject::OnClick() { Session::Instance().Ask(Session::Request::kQuit); }

void ActionButtonObject::Relink(const Relocation& moved) {
  Object::Relink(moved);
  listener = moved.Of(listener);
}

void EndingObject::Draw() const {
  for (const PlacedText& line : lines_)
    KitDrawText(line.x, line.y, line.text, GetWhite(), GetFont18());
}

}  // namespace pravonel

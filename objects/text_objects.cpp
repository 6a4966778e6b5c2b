#include "objects/text_objects.h"

#include "app/scene_manager.h"
#include "platform/kit.h"
#include "scenes/game_texts.h"
#include "services/color_table.h"
#include "services/font_manager.h"

namespace pravonel {
namespace {

void DrawText(const Object& object) {
  KitDrawText(object.textPosition.XAsInt(), object.textPosition.YAsInt(), object.text.c_str(),
              object.textStyle.colour, object.textStyle.font, 0, 0);
}

// Centred on the 640-pixel screen; the y is reset to 0 for the creator to set.
void CentreOnScreen(Object& object) {
  object.textPosition.CentredText(object.text, object.textStyle.font, 640, 0, 0.0);
}

}  // namespace

void ShowStringObject::Draw() const { DrawText(*this); }
void ShowStringObject::CentreHorizontally() { CentreOnScreen(*this); }

void ClickButtonObject::Draw() const { DrawText(*this); }
void ClickButtonObject::CentreHorizontally() { CentreOnScreen(*this); }
void ClickButtonObject::FitWidthToText() {
  size.SetX(KitTextWidth(text.c_str(), static_cast<int>(text.size()), textStyle.font, 0));
}

void StartGameButtonObject::OnClick() {
  SceneManager& scenes = SceneManager::Instance();
  // Forcing the current number to 0 makes the request act even when the
  // stage scene is already current: RETRY GAME rebuilds it.
  scenes.sceneNumber = SCENE_OPENING;
  scenes.nextSceneNumber = SCENE_STAGE;
  // Play resumes before this frame's update, which sees the same release:
  // RETRY GAME also places a mirror in the old game (see docs/quirks.md).
  scenes.isPlaying = true;
}

void EndGameButtonObject::OnClick() { SceneManager::Instance().quitRequested = true; }

void EndingObject::Draw() const {
  for (const auto& line : texts::Current().clearMessage)
    KitDrawText(line.x, line.y, line.text, GetWhite(), GetFont18(), 0, 0);
}

}  // namespace pravonel

#include "scenes/scene.h"

#include <typeinfo>

#include "objects/object_manager.h"
#include "objects/text_objects.h"
#include "platform/kit.h"
#include "scenes/game_texts.h"
#include "scenes/menus/options_page.h"
#include "scenes/scene_objects.h"
#include "services/color_table.h"
#include "services/font_manager.h"
#include "services/cues.h"
#include "services/input_manager.h"
#include "services/session.h"

namespace pravonel {

SceneClass::SceneClass() = default;

SceneClass::~SceneClass() {
  options_.reset();
  for (Object* object : objects) ObjectManager::Instance().Remove(object);
  objects.clear();
}

void SceneClass::HandleInput() {
  if (HandleOptions()) return;
  if (DispatchClick()) return;  // a click that acted ends input for the frame
  if (InputManager::Instance().IsKeyReleased(KIT_KEY_ESCAPE)) TogglePauseMenu();
}

void SceneClass::AddOptionsButton(double y) {
  auto* button = AddSceneText<ActionButtonObject>(*this, texts::kOptions, GetFont24(), GetYellow(), y,
                                                 true);
  button->action = [this] { optionsRequested_ = true; };
}

bool SceneClass::HandleOptions() {
  if (!options_) return false;
  if (!options_->Waiting()) DispatchClick();
  if (options_->HandleInput()) CloseOptions();
  return true;
}

// The menu's own buttons stay where they are, out of reach meanwhile.
void SceneClass::OpenOptions() {
  optionsRequested_ = false;
  for (Object* object : objects) object->clickable = false;
  options_ = std::make_unique<OptionsPage>();
}

void SceneClass::CloseOptions() {
  options_.reset();
  for (Object* object : objects) object->clickable = dynamic_cast<ClickButtonObject*>(object) != nullptr;
}

void SceneClass::DrawOptions() const {
  if (options_) options_->Draw();
}

bool SceneClass::DispatchClick() {
  const InputManager& input = InputManager::Instance();
  Object* clicked = nullptr;
  ObjectManager::Instance().ForEachMain([&](Object& object) {
    if (clicked || object.clickable != 1) return;
    if (PointInRect(object.textPosition, object.size, input.GetMousePos()) &&
        input.GetMouseEvent() == MOUSE_LEFT)
      clicked = &object;
  });
  if (clicked) {
    PostCue(Cue::kButtonPress);
    clicked->OnClick();
  }
  if (optionsRequested_) OpenOptions();  // OPTIONS asked; the button is still in hand above
  return clicked != nullptr;
}

void SceneClass::TogglePauseMenu() {
  Session& session = Session::Instance();
  if (session.isPlaying) {
    session.isPlaying = false;
    AddSceneText<StartGameButtonObject>(*this, texts::kRetryGame, GetFont24(), GetYellow(),
                                        350.0, true);
    AddSceneText<EndGameButtonObject>(*this, texts::kExitGame, GetFont24(), GetYellow(), 400.0,
                                      true);
    AddOptionsButton(kOptionsButtonY);
    return;
  }
  // Closing removes the buttons; the game-clear message stays.
  std::erase_if(objects, [](Object* object) {
    if (typeid(*object) == typeid(EndingObject)) return false;
    ObjectManager::Instance().Remove(object);
    return true;
  });
  session.isPlaying = true;
}

}  // namespace pravonel

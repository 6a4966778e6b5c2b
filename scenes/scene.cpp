/*
 * Runs the menus that scenes share: it finds the clicked button, opens and closes the page over
 * the scene, and builds or removes the pause menu. A page button only stores a request through
 * OnEntry, and DispatchClick opens the page once the click has returned. While a page is open,
 * HandlePage takes the input before anything else.
 */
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

// The copied list still points at the original's objects until Relink runs. The page is left out,
// as it can't be shared; CopyPageInto adds its copy.
SceneClass::SceneClass(const SceneClass& other)
    : MenuListener(other),
      objects(other.objects),
      pageMakers_(other.pageMakers_),
      pageRequested_(other.pageRequested_) {}

void SceneClass::CopyPageInto(SceneClass& copy, Relocation& moved) const {
  if (page_) copy.page_ = page_->Copy(moved);
}

void SceneClass::Relink(const Relocation& moved) {
  for (Object*& object : objects) object = moved.Of(object);
  if (page_) page_->Relink(moved);
}

SceneClass::~SceneClass() {
  page_.reset();
  for (Object* object : objects) ObjectManager::Instance().Remove(object);
  objects.clear();
}

void SceneClass::HandleInput() {
  if (HandlePage()) return;
  if (DispatchClick()) return;  // a click that acted ends input for the frame
  if (InputManager::Instance().IsKeyReleased(KIT_KEY_ESCAPE)) TogglePauseMenu();
}

void SceneClass::AddPageButton(const char* text, double centreX, double y, PageMaker make) {
  auto* button = AddSceneText<ActionButtonObject>(*this, text, GetFont24(), GetYellow(), y, true);
  // Replaces the screen centring done by AddSceneText. A 75 pixel wide text centred on 140 starts
  // at 140 - 37 = 103.
  button->textPosition.SetX(centreX - static_cast<int>(button->size.x) / 2);
  button->listener = this;
  // Taken before the push, so the number is the index of the slot filled next.
  button->entry = static_cast<int>(pageMakers_.size());
  pageMakers_.push_back(make);
}

void SceneClass::OnEntry(int entry) {
  if (entry >= 0 && entry < static_cast<int>(pageMakers_.size())) pageRequested_ = pageMakers_[entry];
}

void SceneClass::AddOptionsButton(double y) {
  AddPageButton(texts::kOptions, kScreenWidth / 2, y,
                [] { return std::unique_ptr<MenuPage>(std::make_unique<OptionsPage>()); });
}

const OptionsPage* SceneClass::Options() const {
  return dynamic_cast<const OptionsPage*>(page_.get());
}

bool SceneClass::HandlePage() {
  if (!page_) return false;
  // Comes before the page's own input, so a choice made by this click can be taken in the same
  // frame.
  if (!page_->Waiting()) DispatchClick();
  if (page_->HandleInput()) ClosePage();
  return true;
}

void SceneClass::OpenPage(std::unique_ptr<MenuPage> page) {
  // Only the scene's listed objects are switched off, so buttons a page keeps outside this list
  // still answer clicks.
  for (Object* object : objects) object->clickable = false;
  page_ = std::move(page);
}

void SceneClass::ClosePage() {
  page_.reset();
  // The earlier flags weren't saved, so the type decides: buttons answer clicks again, while plain
  // texts such as the caption don't.
  for (Object* object : objects) object->clickable = dynamic_cast<ClickButtonObject*>(object) != nullptr;
}

void SceneClass::DrawPage() const {
  if (page_) page_->Draw();
}

bool SceneClass::DispatchClick() {
  const InputManager& input = InputManager::Instance();
  Object* clicked = input.GetMouseEvent() == MOUSE_LEFT
                        ? ObjectManager::Instance().ButtonAt(input.GetMousePos())
                        : nullptr;
  if (clicked) {
    PostCue(Cue::kButtonPress);
    clicked->OnClick();
  }
  if (pageRequested_) {  // asked by a button that was still in hand above
    // Cleared before the page is made, so one click opens one page.
    const PageMaker make = pageRequested_;
    pageRequested_ = nullptr;
    OpenPage(make());
  }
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
    // Compares the exact type, so a class derived from EndingObject would be removed. Anything
    // else in the list goes too, which means a drawable that must outlast the pause menu can't be
    // kept there.
    if (typeid(*object) == typeid(EndingObject)) return false;
    ObjectManager::Instance().Remove(object);
    return true;
  });
  session.isPlaying = true;
}

}  // namespace pravonel

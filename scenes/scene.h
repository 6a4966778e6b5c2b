// The base of every scene: the four operations the frame loop calls each
// frame and the list of drawables that go with the scene.
#pragma once

#include <memory>
#include <vector>

namespace pravonel {

class MenuPage;
class Object;
class OptionsPage;
struct ResultsView;

class SceneClass {
 public:
  SceneClass();
  SceneClass(const SceneClass&) = delete;
  SceneClass& operator=(const SceneClass&) = delete;
  // Removes the listed objects from the object manager.
  virtual ~SceneClass();

  // Click dispatch, then the pause menu on a released Escape.
  virtual void HandleInput();
  virtual void Update() {}
  virtual void DrawOverlay() {}
  virtual void LateUpdate() {}

  // Drawables owned by the object manager that must go with this scene.
  std::vector<Object*> objects;

  // The page open over this scene (the options screen, the results), or
  // nullptr. While one is open it is drawn in place of the scene.
  const MenuPage* Page() const { return page_.get(); }
  // A cleared game's results, for the scene to show in its own time.
  virtual void OfferResults(const ResultsView&) {}
  const OptionsPage* Options() const;
  void DrawPage() const;

 protected:
  // A menu's entry that opens a page: its text centred on `centreX`, at `y`.
  using PageMaker = std::unique_ptr<MenuPage> (*)();
  void AddPageButton(const char* text, double centreX, double y, PageMaker make);
  // The OPTIONS entry of a menu, at `y`.
  void AddOptionsButton(double y);
  // While a page is open it takes the frame's input: true then.
  bool HandlePage();
  // The menu's own buttons stay where they are, out of reach meanwhile.
  void OpenPage(std::unique_ptr<MenuPage> page);
  void ClosePage();

  // The first clickable object under a click acts; true if one did.
  bool DispatchClick();
  void TogglePauseMenu();

 private:
  std::unique_ptr<MenuPage> page_;
  PageMaker pageRequested_ = nullptr;  // a page's entry was clicked this frame
};

}  // namespace pravonel

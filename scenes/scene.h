// The base of every scene: the four operations the frame loop calls each
// frame and the list of drawables that go with the scene.
#pragma once

#include <memory>
#include <vector>

#include "objects/text_objects.h"
#include "services/copied.h"

namespace pravonel {

class MenuPage;
class Object;
class OptionsPage;
struct ResultsView;

// A scene answers the entries of its menus that open a page.
class SceneClass : public MenuListener {
 public:
  SceneClass();
  SceneClass& operator=(const SceneClass&) = delete;
  // Removes the listed objects from the object manager.
  ~SceneClass() override;

  // A copy for a copied world, and its pointers moved to the copies.
  virtual std::unique_ptr<SceneClass> Copy(Relocation& moved) const = 0;
  virtual void Relink(const Relocation& moved);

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
  // For a copied world only: see CopyAs.
  SceneClass(const SceneClass& other);
  // The scene as its own type, with a copy of its page open.
  template <class Type>
  std::unique_ptr<SceneClass> CopyAs(const Type& self, Relocation& moved) const {
    if (typeid(self) != typeid(Type)) CopiedAsAnother(typeid(self).name());
    std::unique_ptr<Type> copy(new Type(self));
    moved.NoteWhole(&self, copy.get(), sizeof(Type));
    CopyPageInto(*copy, moved);
    return copy;
  }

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
  void OnEntry(int entry) override;
  void CopyPageInto(SceneClass& copy, Relocation& moved) const;

  std::unique_ptr<MenuPage> page_;
  std::vector<PageMaker> pageMakers_;  // by entry: what each page entry opens
  PageMaker pageRequested_ = nullptr;  // a page's entry was clicked this frame
};

}  // namespace pravonel

// A page drawn over a scene in its place, taking the frame's input while it
// is open: the options screen, the practice screen, the replays, the
// results. Its entries are invisible buttons in the object manager, so the
// mouse, the pads and the menu keys reach them as they reach every button;
// the page holds them, hears which was clicked, and removes them when it
// goes. Each page adds only its own entries and draws itself.
#pragma once

#include <memory>
#include <vector>

#include "objects/text_objects.h"
#include "services/copied.h"
#include "services/geometry.h"

namespace pravonel {

class Object;

class MenuPage : public MenuListener {
 public:
  static constexpr int kNoEntry = -1;

  MenuPage() = default;
  MenuPage& operator=(const MenuPage&) = delete;
  // Removes its entries from the object manager.
  ~MenuPage() override;

  // A copy for a copied world, and its entries moved to their copies.
  virtual std::unique_ptr<MenuPage> Copy(Relocation& moved) const = 0;
  virtual void Relink(const Relocation& moved);

  // After the scene has dispatched this frame's click: true once the page
  // is to be closed.
  virtual bool HandleInput() = 0;
  virtual void Draw() const = 0;
  // Waiting for a key or pad button: the pads and the menu keys must then
  // leave the game alone.
  virtual bool Waiting() const { return false; }

  void OnEntry(int entry) override { chosen_ = entry; }

  // How wide a text is drawn in a font.
  static int TextWidth(const char* text, int font);

 protected:
  // For a copied world only.
  MenuPage(const MenuPage&) = default;

  // An entry answering `entry`, its click rectangle at `topLeft` of `size`.
  // `text`, when given, is what it says: the page draws it.
  Object* AddEntry(int entry, Vec2 topLeft, Vec2 size, const char* text = "");
  // An entry saying `text` in the buttons' font, as wide as the text.
  Object* AddTextEntry(int entry, Vec2 topLeft, const char* text, int height);
  // Every entry removed from the object manager, to be replaced.
  void RemoveEntries();
  // The entry clicked since the last call, once; kNoEntry when none was.
  int TakeChosen();
  const std::vector<Object*>& Entries() const { return entries_; }

 private:
  std::vector<Object*> entries_;  // owned by the object manager
  int chosen_ = kNoEntry;
};

}  // namespace pravonel

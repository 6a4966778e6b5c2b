/*
 * Puts a page's buttons into the object manager and takes them out again; a click arrives through
 * OnEntry and waits in chosen_ until TakeChosen collects it.
 */
#include "scenes/menus/menu_page.h"

#include <cstring>
#include <utility>

#include "objects/object_manager.h"
#include "platform/kit.h"
#include "services/color_table.h"
#include "services/font_manager.h"

namespace pravonel {

MenuPage::~MenuPage() { RemoveEntries(); }

void MenuPage::RemoveEntries() {
  for (Object* entry : entries_) ObjectManager::Instance().Remove(entry);
  entries_.clear();
  // A click on a removed entry must not be answered by the ones replacing it.
  chosen_ = kNoEntry;
}

void MenuPage::Relink(const Relocation& moved) {
  // A copied page starts with the original's pointers, so each is swapped in place.
  for (Object*& entry : entries_) entry = moved.Of(entry);
}

int MenuPage::TextWidth(const char* text, int font) {
  return KitTextWidth(text, static_cast<int>(std::strlen(text)), font);
}

Object* MenuPage::AddEntry(int entry, Vec2 topLeft, Vec2 size, const char* text) {
  auto button = std::make_unique<ActionButtonObject>();
  button->visible = false;  // the page draws itself
  button->text = text;
  button->textStyle = {GetFont24(), GetYellow()};
  button->textPosition = topLeft;
  button->size = size;
  // A raw pointer back to this page, which is why the destructor takes the entries out.
  button->listener = this;
  button->entry = entry;
  entries_.push_back(ObjectManager::Instance().Add(std::move(button)));
  return entries_.back();
}

Object* MenuPage::AddTextEntry(int entry, Vec2 topLeft, const char* text, int height) {
  return AddEntry(entry, topLeft, Vec2(TextWidth(text, GetFont24()), height), text);
}

int MenuPage::TakeChosen() { return std::exchange(chosen_, kNoEntry); }

}  // namespace pravonel

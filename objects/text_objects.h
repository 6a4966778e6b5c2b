// Words on the screen: a plain text, clickable buttons (the two that start
// or restart a game and quit it, and the entries of menus), and the fixed
// game-clear message.
#pragma once

#include <span>

#include "objects/object.h"

namespace pravonel {

// A line of text at a fixed place on the screen.
struct PlacedText {
  int x, y;
  const char* text;
};

// One string in one font and colour; never clickable.
class ShowStringObject : public Object {
 public:
  ShowStringObject() { layer = 0; }
  void Draw() const override;
  void CentreHorizontally() override;
  PRAVONEL_COPIED_AS(ShowStringObject, Object)
};

// Looks exactly like a text; its click rectangle starts at the text's top
// left, as wide as the text and as high as its creator sets.
class ClickButtonObject : public Object {
 public:
  ClickButtonObject() {
    clickable = true;
    layer = 4;
  }
  void Draw() const override;
  void FitWidthToText() override;
  void CentreHorizontally() override;
};

// START GAME and RETRY GAME: (re)builds the stage scene at the end of the frame.
class StartGameButtonObject : public ClickButtonObject {
 public:
  void OnClick() override;
  PRAVONEL_COPIED_AS(StartGameButtonObject, Object)
};

// EXIT GAME: the program ends after this frame.
class EndGameButtonObject : public ClickButtonObject {
 public:
  void OnClick() override;
  PRAVONEL_COPIED_AS(EndGameButtonObject, Object)
};

// Whoever a menu's entries answer: a scene, for the pages its entries
// open, or a page, for its own.
class MenuListener {
 public:
  virtual ~MenuListener() = default;
  // The entry was clicked. It must not remove the button (the click is
  // still being handled): it notes the choice and acts after the click.
  virtual void OnEntry(int entry) = 0;
};

// Any other entry of a menu: tells its listener which entry it is.
class ActionButtonObject : public ClickButtonObject {
 public:
  void OnClick() override {
    if (listener) listener->OnEntry(entry);
  }
  void Relink(const Relocation& moved) override;
  PRAVONEL_COPIED_AS(ActionButtonObject, Object)

  MenuListener* listener = nullptr;  // the page or scene that made it
  int entry = 0;
};

// While the pads or the menu keys hold the pointer, the button under it is
// marked, so the player sees which one Enter or the pad's A presses.
void DrawMenuMark(Vec2 topLeft, Vec2 size, int font, int colour);

// The game-clear message, the same lines whatever lies behind it.
class EndingObject : public Object {
 public:
  explicit EndingObject(std::span<const PlacedText> lines) : lines_(lines) { layer = 4; }
  void Draw() const override;
  PRAVONEL_COPIED_AS(EndingObject, Object)

 private:
  std::span<const PlacedText> lines_;  // a table that outlives the game
};

}  // namespace pravonel

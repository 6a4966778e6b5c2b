// Words on the screen: a plain text, clickable buttons with the only two
// actions of the game (start or restart a game, quit), and the fixed
// game-clear message.
#pragma once

#include <functional>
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
};

// EXIT GAME: the program ends after this frame.
class EndGameButtonObject : public ClickButtonObject {
 public:
  void OnClick() override;
};

// Any other entry of a menu: runs what its maker gave it. The action must
// not remove the button (a click is still being handled): it asks, and its
// maker acts after the click.
class ActionButtonObject : public ClickButtonObject {
 public:
  void OnClick() override {
    if (action) action();
  }
  std::function<void()> action;
};

// While the pads or the menu keys hold the pointer, the button under it is
// marked, so the player sees which one Enter or the pad's A presses.
void DrawMenuMark(Vec2 topLeft, Vec2 size, int font, int colour);

// The game-clear message, the same lines whatever lies behind it.
class EndingObject : public Object {
 public:
  explicit EndingObject(std::span<const PlacedText> lines) : lines_(lines) { layer = 4; }
  void Draw() const override;

 private:
  std::span<const PlacedText> lines_;  // a table that outlives the game
};

}  // namespace pravonel

// The base of everything the game shows on screen. An object holds no game
// rules: a drawable of a character or bullet reads its owner's position (and
// angle) anew every frame; texts and buttons draw a string.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "services/copied.h"
#include "services/geometry.h"
#include "services/slot_pool.h"

namespace pravonel {

struct TextStyle {
  int font = -1;    // a kit font handle from the font manager
  int colour = 0;   // a kit colour value from the colour table
};

class Object {
 public:
  PRAVONEL_IN_SLOT_POOL
  Object() = default;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  // A copy for a copied world, and its pointers moved to the copies of what
  // they point at.
  virtual std::unique_ptr<Object> Copy(Relocation& moved) const = 0;
  virtual void Relink(const Relocation& moved);

  // Draws the picture at the owner's position, turned by the owner's angle.
  // Drawing never changes anything.
  virtual void Draw() const;
  virtual void OnClick() {}
  virtual void FitWidthToText() {}
  virtual void CentreHorizontally() {}

  int image = -1;                      // kit picture handle; -1 draws nothing
  std::string text;                    // UTF-8
  TextStyle textStyle;
  Vec2 textPosition;                   // top left of the text and of the click rectangle
  const Vec2* ownerPosition = nullptr; // the owner's, never owned here
  double angle = 0.0;                  // draw angle written by the owning bullet
  const double* ownerAngle = nullptr;  // the owner's, never owned here
  bool clickable = false;
  bool visible = true;
  Vec2 size;                           // click rectangle extent; a character's picture size
  Vec2 centre;                         // picture point placed on the draw point
  int layer = 0;                       // -3 drawn first ... 4 drawn last

 protected:
  Object(const Object&) = default;

 private:
  friend class ObjectManager;
  std::size_t slot_ = 0;     // where the manager holds it, for removal without a search
  bool pending_ = false;
  bool managed_ = false;
};

}  // namespace pravonel

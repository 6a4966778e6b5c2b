/*
 * Draws a picture wherever its owner now stands, and repoints the owner links when a world is
 * copied.
 */
#include "objects/object.h"

#include "platform/kit.h"

namespace pravonel {

void Object::Draw() const {
  if (!ownerPosition) return;
  KitDrawRotated(ownerPosition->XAsInt(), ownerPosition->YAsInt(), centre.XAsInt(),
                 centre.YAsInt(), KIT_UNSCALED, ownerAngle ? *ownerAngle : 0.0, image,
                 KIT_NOT_FLIPPED);
}

// Without this, a copied drawable would keep following the original owner.
void Object::Relink(const Relocation& moved) {
  ownerPosition = moved.Of(ownerPosition);
  ownerAngle = moved.Of(ownerAngle);
}

}  // namespace pravonel

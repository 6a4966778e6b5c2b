#include "objects/object.h"

#include "platform/kit.h"

namespace pravonel {

void Object::Draw() const {
  if (!ownerPosition) return;
  KitDrawRotated(ownerPosition->XAsInt(), ownerPosition->YAsInt(), centre.XAsInt(),
                 centre.YAsInt(), 1.0, ownerAngle ? *ownerAngle : 0.0, image, 1, 0);
}

}  // namespace pravonel

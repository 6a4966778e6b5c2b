#include "objects/drawables.h"

#include <cmath>

#include "platform/kit.h"
#include "services/image_table.h"
#include "services/session.h"

namespace pravonel {
namespace {

void DrawAt(const Object& object, double angle) {
  KitDrawRotated(object.ownerPosition->XAsInt(), object.ownerPosition->YAsInt(),
                 object.centre.XAsInt(), object.centre.YAsInt(), KIT_UNSCALED, angle, object.image,
                 KIT_NOT_FLIPPED);
}

// The picture drawn normally, then once more added onto the screen; the
// blend state is restored so whatever is drawn next is not blended.
template <class AngleFn>
void GlowDraw(const Object& object, AngleFn angleNow) {
  if (!object.ownerPosition) return;
  DrawAt(object, angleNow());
  KitSetBlend(KIT_BLEND_ADD, KIT_BLEND_FULL);
  DrawAt(object, angleNow());
  KitSetBlend(KIT_BLEND_NONE, 0);
}

}  // namespace

PlayerCharacterObject::PlayerCharacterObject() {
  image = ImageTable::Instance().player02;
  layer = -1;
}

void EnemyCharacterObject::Draw() const {
  if (ownerPosition) DrawAt(*this, 0.0);
}

void BulletGraphObject::Draw() const {
  GlowDraw(*this, [this] { return angle; });
}

void HomingBulletGraphObject::Draw() const {
  GlowDraw(*this, [this] {
    const Vec2 ship = ShipPosition();
    return std::atan2(ship.y - ownerPosition->y, ship.x - ownerPosition->x);
  });
}

}  // namespace pravonel

/*
 * Holds the Session pointer, null at first, and reaches it through WorldPart.
 */
#include "services/session.h"

namespace pravonel {

Session*& Session::InstanceSlot() {
  static Session* slot = nullptr;
  return slot;
}

Session& Session::Instance() { return WorldPart(InstanceSlot()); }

}  // namespace pravonel

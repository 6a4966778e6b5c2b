/*
 * Holds the one Cues pointer, which Instance passes to WorldPart.
 */
#include "services/cues.h"

namespace pravonel {

Cues*& Cues::InstanceSlot() {
  static Cues* slot = nullptr;
  return slot;
}

Cues& Cues::Instance() { return WorldPart(InstanceSlot()); }

}  // namespace pravonel

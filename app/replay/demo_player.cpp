/*
 * Moves a cursor through frame-sorted events, handing over those now due.
 */
#include "app/replay/demo_player.h"

namespace pravonel {

void DemoPlayer::Feed(std::int64_t frame, DemoInput& input) {
  while (next_ < events_.size() && events_[next_].frame <= frame) input.Apply(events_[next_++]);
}

}  // namespace pravonel

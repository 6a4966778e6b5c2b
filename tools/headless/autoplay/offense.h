// The plan of attack, one step a frame. A bullet must be reflected five
// times before it hurts, and the mirror lies where the ship stands, so:
//   hunt    pick an enemy shot whose path the ship can stand on in time;
//   station stand on its path and lay the mirror along it;
//   ride    the shot is reflected at the mirror's far end and runs along the
//           mirror, reflected again every five frames; meanwhile get ahead;
//   flip    once it has five reflections, lay a mirror across its path that
//           sends it into the enemy;
//   return  keep clear of harm while it flies (a hit on the ship clears the
//           screen, that bullet with it).
#pragma once

#include <cstdint>

#include "tools/headless/autoplay/aiming.h"
#include "tools/headless/autoplay/capture.h"
#include "tools/headless/autoplay/pilot.h"

namespace pravonel::autoplay {

struct Intent {
  Intent() = default;
  explicit Intent(const Goal& g) : goal(g) {}

  Goal goal;
  bool press = false;  // press the left button now, aiming at `pointer`
  Pointer pointer;
};

class Offense {
 public:
  Intent Next(const Situation& s);
  // The press asked for was made (the release follows next frame).
  void Pressed();
  const char* PhaseName() const;

 private:
  enum class Phase { Hunt, Station, Ride, Flip, Return };

  Intent Hunt(const Situation& s);
  Intent Station(const Situation& s);
  Intent Ride(const Situation& s);
  Intent Flip(const Situation& s);
  Intent Return(const Situation& s);
  Intent Dispatch(const Situation& s);
  Intent Enter(Phase phase, const Situation& s);
  Goal Home(const Situation& s) const;
  const Shot* Target(const World& world) const;
  // Our catch: the reflected bullet with the most reflections on the line.
  const Reflected* Catch(const World& world, int minCount) const;
  bool WillHit(const Situation& s, const Reflected& bullet) const;

  Phase phase_ = Phase::Hunt;
  Phase afterPress_ = Phase::Hunt;
  CapturePlan plan_;
  Vec2 lineOrigin_, lineDir_;  // the path the catch runs on
  int frames_ = 0;             // frames in the current phase
  int form_ = -1;
  int hits_ = 0;
  int handovers_ = 0;          // phase changes within this frame
};

}  // namespace pravonel::autoplay

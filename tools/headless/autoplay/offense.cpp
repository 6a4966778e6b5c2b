#include "tools/headless/autoplay/offense.h"

#include <cmath>

#include "tools/headless/autoplay/flip.h"
#include "tools/headless/autoplay/mirror_math.h"

namespace pravonel::autoplay {
namespace {

constexpr double kFlipLead = 22.0;  // how far past the station the ship waits to flip
constexpr double kStationTolerance = 1.0;  // off the shot's path; the catch is checked
constexpr int kStationPatience = 120;  // frames to reach a station before giving up
constexpr int kRidePatience = 400;

Goal PointGoal(Vec2 target, double tolerance) {
  Goal goal;
  goal.target = target;
  goal.tolerance = tolerance;
  return goal;
}

Goal LineGoal(Vec2 target, Vec2 dir, double from, double to, double tolerance) {
  Goal goal;
  goal.target = target;
  goal.slide = dir;
  goal.slideMin = from;
  goal.slideMax = to;
  goal.tolerance = tolerance;
  return goal;
}

Vec2 Offset(Vec2 from, Vec2 dir, double distance) {
  return {from.x + dir.x * distance, from.y + dir.y * distance};
}

}  // namespace

const char* Offense::PhaseName() const {
  static const char* const kNames[] = {"hunt", "station", "ride", "flip", "return"};
  return kNames[static_cast<int>(phase_)];
}

void Offense::Pressed() {
  phase_ = afterPress_;
  frames_ = 0;
}

Intent Offense::Dispatch(const Situation& s) {
  switch (phase_) {
    case Phase::Hunt: return Hunt(s);
    case Phase::Station: return Station(s);
    case Phase::Ride: return Ride(s);
    case Phase::Flip: return Flip(s);
    case Phase::Return: return Return(s);
  }
  return Hunt(s);
}

// A phase that hands over to the next within the same frame; the chain is
// short, and cut off should it ever run in a circle.
Intent Offense::Enter(Phase phase, const Situation& s) {
  phase_ = phase;
  frames_ = 0;
  if (++handovers_ > 4) return Intent(Home(s));
  return Dispatch(s);
}

Intent Offense::Next(const Situation& s) {
  const World& w = s.world;
  const int form = w.enemy ? w.enemy->form : -1;
  if (form != form_ || w.hitCount != hits_) {
    // A new form or a hit on the ship: every bullet has gone.
    form_ = form;
    hits_ = w.hitCount;
    phase_ = Phase::Hunt;
    frames_ = 0;
  }
  ++frames_;
  handovers_ = 0;
  if (!w.enemy) return Intent(Home(s));
  return Dispatch(s);
}

// Where the ship waits for the next shot: below the enemy, as near as the
// catch allows (the stage-2 bombs must be caught clear of the round enemy),
// and in stage 1 between two columns of the falling curtain.
Goal Offense::Home(const Situation& s) const {
  const World& w = s.world;
  if (!w.enemy) return PointGoal(w.ship, 2.0);
  const Vec2 e = s.enemy.At(0);
  switch (w.enemy->Stage()) {
    case 1: return PointGoal(Vec2(e.x + 20.0, 175.0), 2.0);
    case 2: return PointGoal(Vec2(e.x + 20.0, 250.0), 2.0);
    default: return PointGoal(Vec2(e.x, 210.0), 2.0);
  }
}

const Shot* Offense::Target(const World& world) const {
  for (const Shot& shot : world.shots)
    if (shot.id == plan_.shot && shot.kind == plan_.kind) return &shot;
  return nullptr;
}

const Reflected* Offense::Catch(const World& world, int minCount) const {
  const Reflected* best = nullptr;
  for (const Reflected& r : world.reflected) {
    if (r.count < minCount) continue;
    const Vec2 d = Direction(r.angle);
    if (d.x * lineDir_.x + d.y * lineDir_.y < 0.95) continue;
    if (std::fabs(Lateral(lineOrigin_, lineDir_, r.pos)) > 6.0) continue;
    if (!best || r.count > best->count) best = &r;
  }
  return best;
}

bool Offense::WillHit(const Situation& s, const Reflected& bullet) const {
  return Fly(PelletOf(bullet), 1, s.mirrors, s.enemy, 700).Hits();
}

Intent Offense::Hunt(const Situation& s) {
  for (const Reflected& r : s.world.reflected) {
    if (r.count < 5) continue;
    lineOrigin_ = r.pos;
    lineDir_ = Direction(r.angle);
    return Enter(WillHit(s, r) ? Phase::Return : Phase::Flip, s);
  }
  const std::optional<CapturePlan> plan = BestCapture(s);
  if (!plan) return Intent(Home(s));
  plan_ = *plan;
  return Enter(Phase::Station, s);
}

Intent Offense::Station(const Situation& s) {
  const Shot* shot = Target(s.world);
  if (!shot || frames_ > kStationPatience) return Enter(Phase::Hunt, s);
  const Vec2 ship = s.world.ship;
  Intent intent;
  if (shot->kind == ShotKind::Bomb) {
    intent.goal = PointGoal(plan_.station, kStationTolerance);
  } else {
    const Vec2 dir = Direction(shot->angle);
    const double along = Along(shot->pos, dir, plan_.station);
    // At the station or farther from the shot, never nearer: nearer is later.
    intent.goal = LineGoal(shot->pos, dir, along, along + 8.0, kStationTolerance);
  }
  const double off = intent.goal.DistanceFrom(ship);
  const bool there = off <= kStationTolerance;
  const Vec2 at = there ? ship : intent.goal.Nearest(ship);
  if (!ScoreCapture(s, *shot, at, there ? 2 : ArrivalFrames(off) + 2)) {
    phase_ = Phase::Hunt;  // too late for this one: look again next frame
    return Intent(Home(s));
  }
  // While the catch holds, the shot will be taken before it reaches the ship.
  intent.goal.spared = shot->id;
  if (!there) return intent;
  plan_.station = ship;
  plan_.dir = PathDirection(*shot, ship);
  lineOrigin_ = ship;
  lineDir_ = plan_.dir;
  intent.goal = PointGoal(ship, kStationTolerance);
  intent.press = true;
  intent.pointer = AimPointer(ship, AlongAngle(plan_.dir));
  afterPress_ = Phase::Ride;
  return intent;
}

Intent Offense::Ride(const Situation& s) {
  if (frames_ > kRidePatience) return Enter(Phase::Hunt, s);
  const Reflected* caught = Catch(s.world, 1);
  if (caught && caught->count >= 5) return Enter(Phase::Flip, s);
  const Shot* shot = Target(s.world);
  if (!shot && !caught && frames_ > 8) return Enter(Phase::Hunt, s);
  if (shot && shot->kind == ShotKind::Bomb) return Intent(PointGoal(plan_.station, 0.3));
  const Vec2 flip = Offset(plan_.station, plan_.dir, kFlipLead);
  return Intent(LineGoal(flip, plan_.dir, -4.0, 12.0, 2.0));
}

Intent Offense::Flip(const Situation& s) {
  const Reflected* caught = Catch(s.world, 5);
  if (!caught) return Enter(Phase::Hunt, s);
  lineOrigin_ = caught->pos;
  lineDir_ = Direction(caught->angle);
  if (WillHit(s, *caught)) return Enter(Phase::Return, s);
  const Vec2 ship = s.world.ship;
  const double along = Along(caught->pos, lineDir_, ship);
  const double from = std::fmax(along, 20.0);
  Intent intent(LineGoal(caught->pos, lineDir_, from, from + 40.0, 4.0));
  if (!intent.goal.Reached(ship) || along < 14.0) return intent;
  const std::optional<FlipPlan> flip = SolveFlip(s, PelletOf(*caught), ship);
  if (!flip) return intent;
  intent.goal = PointGoal(ship, 4.0);
  intent.press = true;
  intent.pointer = flip->pointer;
  afterPress_ = Phase::Return;
  return intent;
}

Intent Offense::Return(const Situation& s) {
  const Reflected* best = nullptr;
  for (const Reflected& r : s.world.reflected)
    if (r.count >= 5 && (!best || r.count > best->count)) best = &r;
  if (!best) return Enter(Phase::Hunt, s);
  if (frames_ > 3 && !WillHit(s, *best)) {
    lineOrigin_ = best->pos;
    lineDir_ = Direction(best->angle);
    return Enter(Phase::Flip, s);
  }
  return Intent(Home(s));
}

}  // namespace pravonel::autoplay

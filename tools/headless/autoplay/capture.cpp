/*
 * Looks for the shot and the spot that get the enemy hit soonest by a caught shot. BestCapture
 * tries stations along the path of each catchable shot, and ScoreCapture drops bad places before
 * it simulates the rest. TryCapture forecasts the shot up to the new mirror and flies its
 * reflection on, then ReturnFrames estimates the way home from the flip point. Frame numbers count
 * from now, and a score is the frame of the expected hit, so lower is better.
 */
#include "tools/headless/autoplay/capture.h"

#include <cmath>

#include "tools/headless/autoplay/aiming.h"
#include "tools/headless/autoplay/mirror_math.h"

namespace pravonel::autoplay {
namespace {

constexpr double kFlipDistance = 22.0;  // from the station to where the ship flips the catch
// Both are in frames: the first is counted from the mirror's release, the second from the start of
// the way back.
constexpr int kCaptureLookAhead = 420;
constexpr int kFlightLookAhead = 700;

// No station above this line, nor nearer the enemy than this, by stage. In
// stage 1 the catch itself must start below the wide enemy, which the
// simulation of the catch sees to.
double StationTop(int stage) { return stage == 1 ? 165.0 : 130.0; }
double StationRange(int stage) { return stage == 1 ? 0.0 : stage == 2 ? 110.0 : 100.0; }

bool Catchable(ShotKind kind) {
  return kind == ShotKind::Plain || kind == ShotKind::Stream || kind == ShotKind::Bomb;
}

bool Inside(Vec2 p, double left, double top, double right, double bottom) {
  return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
}

Vec2 Offset(Vec2 from, Vec2 dir, double distance) {
  return {from.x + dir.x * distance, from.y + dir.y * distance};
}

// Frames until a pellet with five reflections sent from `from` straight at
// the enemy would hit it; 0 when it would not.
int ReturnFrames(const Situation& s, Vec2 from, int start) {
  // Each pass moves the target to where the enemy will be when a pellet reaches the last guess:
  // 300 pixels at 1.5 a frame look 200 frames past the start.
  Vec2 target = s.enemy.At(start);
  for (int pass = 0; pass < 2; ++pass) {
    const int eta = start + static_cast<int>(Distance(from, target) / kReflectedSpeed);
    target = s.enemy.At(eta);
  }
  // The count of five makes Fly report a hit as Enemy and not as Absorbed.
  Pellet p{from, from, AngleOf(Vec2(target.x - from.x, target.y - from.y)), 5, 5.0};
  const Flight flight = Fly(p, start, {}, s.enemy, start + kFlightLookAhead);
  return flight.Hits() ? flight.frame - start : 0;
}

// The places along a shot's path worth laying the mirror at.
std::vector<Vec2> Stations(const Shot& shot, Vec2 ship) {
  if (shot.kind == ShotKind::Bomb) {
    // Backing away along the bomb's path keeps it coming straight.
    const Vec2 dir = PathDirection(shot, ship);
    return {ship, Offset(ship, dir, 10.0), Offset(ship, dir, 20.0)};
  }
  const Vec2 dir = Direction(shot.angle);
  const double along = Along(shot.pos, dir, ship);
  std::vector<Vec2> stations;
  // A station must lie more than 40 pixels ahead of the shot. With the ship 50 pixels along the
  // path the shifts give 50, 74 and 98, and 26 is dropped.
  for (double shift : {0.0, 24.0, -24.0, 48.0})
    if (along + shift > 40.0) stations.push_back(Offset(shot.pos, dir, along + shift));
  return stations;
}

}  // namespace

// Two pixels a frame, rounded up, then four frames to settle: 15 pixels take 8 + 4 = 12.
int ArrivalFrames(double reach) { return static_cast<int>(std::ceil(reach / 2.0)) + 4; }

Vec2 PathDirection(const Shot& shot, Vec2 station) {
  if (shot.kind != ShotKind::Bomb) return Direction(shot.angle);
  const Vec2 to(station.x - shot.pos.x, station.y - shot.pos.y);
  // A station right on the bomb has no direction from it, so the bomb's present heading is used
  // and nothing is divided by zero.
  const double length = std::hypot(to.x, to.y);
  return length > 0.0 ? Vec2(to.x / length, to.y / length) : Direction(shot.angle);
}

// Going through the pointer and back yields the angle after pixel rounding, so the simulated
// mirror lies as the real one would.
double CaptureAngle(const Shot& shot, Vec2 station) {
  return AimAngle(station, AimPointer(station, AlongAngle(PathDirection(shot, station))));
}

CaptureResult TryCapture(const Situation& s, const Shot& shot, Vec2 station, int release) {
  CaptureResult result;
  const MirrorSpan mirror = NewMirror(station, CaptureAngle(shot, station), release);
  std::vector<MirrorSpan> mirrors = s.MirrorsUntil(release);
  mirrors.push_back(mirror);
  const std::vector<Track> tracks =
      FollowShot(shot, s.world, release + kCaptureLookAhead, mirrors, station);
  // Follow stores a shot ahead of the shots it bursts into, so the front track is the caught shot
  // itself.
  const Track& track = tracks.front();
  const int k = track.reflectedAt;
  // A reflection before the new mirror is there belongs to an older one and is no catch.
  if (k < mirror.from) return result;
  result.reflectFrame = k;
  result.pellet = ReflectionOf(track, k, mirror.segment);
  result.flight = Fly(result.pellet, k + 1, {mirror}, s.enemy, k + 120);
  // The catch counts once the fifth reflection happens, however the flight ends after it.
  result.ok = result.flight.fifthAt > 0;
  return result;
}

std::optional<double> ScoreCapture(const Situation& s, const Shot& shot, Vec2 station,
                                   int release) {
  const Vec2 dir = PathDirection(shot, station);
  const Vec2 flip = Offset(station, dir, kFlipDistance);
  const int stage = s.enemy.Stage();
  if (!Inside(station, 20, StationTop(stage), 620, 445) || !Inside(flip, 15, 15, 625, 466))
    return std::nullopt;
  if (Distance(station, s.enemy.At(0)) < StationRange(stage)) return std::nullopt;
  const CaptureResult capture = TryCapture(s, shot, station, release);
  if (!capture.ok) return std::nullopt;
  // The flip is put 24 frames after the fifth reflection. With that one in frame 80 and 150 frames
  // for the way back, the score is 104 + 150 = 254.
  const int atFlip = capture.flight.fifthAt + 24;
  const int back = ReturnFrames(s, flip, atFlip);
  if (back == 0) return std::nullopt;
  return static_cast<double>(atFlip + back);
}

std::optional<CapturePlan> BestCapture(const Situation& s) {
  std::optional<CapturePlan> best;
  for (const Shot& shot : s.world.shots) {
    if (!Catchable(shot.kind)) continue;
    for (const Vec2& station : Stations(shot, s.world.ship)) {
      const int release = ArrivalFrames(Distance(s.world.ship, station)) + 2;
      const std::optional<double> score = ScoreCapture(s, shot, station, release);
      if (!score || (best && best->score <= *score)) continue;
      best = CapturePlan{shot.id, shot.kind, station, PathDirection(shot, station), *score};
    }
  }
  return best;
}

}  // namespace pravonel::autoplay

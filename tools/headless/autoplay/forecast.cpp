/*
 * Predicts where the enemy's shots will be in the coming frames and whether they would hit the
 * ship. Follow steps a copy of a shot through move, mirror test, screen test and late changes, and
 * records it as a Track. Build does this for the shots of the world, then Index lists for each
 * frame the tracks near enough to matter, so it has to run second. HitAt and FirstHit search those
 * lists alone, and their answers hold for places the ship can reach in time from world.ship.
 */
#include "tools/headless/autoplay/forecast.h"

#include <algorithm>
#include <cmath>

#include "bullets/bullet.h"
#include "tools/headless/autoplay/mirror_math.h"
#include "tools/headless/autoplay/ship_model.h"

namespace pravonel::autoplay {
namespace {

constexpr double kBurstTime = 300.0;

// The flag goes to Catches here and, through the track, to ReflectionStart, so both treat a shot
// alike.
bool Swept(ShotKind kind) { return kind == ShotKind::Curtain || kind == ShotKind::Dart; }

void ScaledMove(Shot& s, double factor) {
  s.prev = s.pos;
  const double step = s.speed * factor;
  s.pos.x += std::cos(s.angle) * step;
  s.pos.y += std::sin(s.angle) * step;
}

void Orbit(Shot& s, double factor) {
  // Until it is anchored and the anchor is older than 300, the shot stands still.
  if (!s.anchored || !(s.anchorAge > 300.0)) return;
  s.prev = s.pos;
  const Vec2 c = s.anchor;
  const double phi = std::atan2(s.pos.y - c.y, s.pos.x - c.x);
  // At a factor of 1 the shot turns half a degree a frame, from 90 to 90.5 degrees for instance,
  // and its place is set anew from the radius, so rounding does not make it drift off the circle.
  const double degrees = factor * 0.5 + phi / kPi * 180.0;
  s.pos.x = c.x + s.orbitRadius * std::cos(degrees * kDegToRad);
  s.pos.y = c.y + s.orbitRadius * std::sin(degrees * kDegToRad);
  s.angle = std::atan2(s.pos.y - s.prev.y, s.pos.x - s.prev.x);
}

// A bomb's 36 shots, made where it stands.
void Burst(const Shot& bomb, std::vector<Shot>& spawned) {
  for (int degrees = 0; degrees < 360; degrees += 10) {
    Shot shot;
    shot.kind = ShotKind::Plain;
    shot.pos = shot.prev = bomb.pos;
    shot.speed = 1.5;
    shot.angle = degrees * kDegToRad;
    shot.radius = 3.0;
    spawned.push_back(shot);
  }
}

// The move of one frame; false when the shot ends in it without moving.
bool MoveShot(Shot& s, double factor, std::vector<Shot>& spawned) {
  switch (s.kind) {
    case ShotKind::Orbit: Orbit(s, factor); return true;
    case ShotKind::Bomb:
      // The timer is tested before the move but grows in LateStep, so a bomb that gets to 300 at
      // the end of frame 10 bursts in frame 11.
      if (s.burstTimer >= kBurstTime) {
        Burst(s, spawned);
        return false;
      }
      ScaledMove(s, factor);
      return true;
    default: ScaledMove(s, factor); return true;
  }
}

// Runs after the move, so a change shows one frame later: at a factor of 1, a curtain shot of
// speed 2 moves 2 pixels and then 2.3.
void LateStep(Shot& s, double factor, Vec2 ship) {
  switch (s.kind) {
    case ShotKind::Curtain: s.speed += 0.3 * factor; break;
    case ShotKind::Dart:
      if (s.age > 120.0 && s.speed < 0.3) s.speed = 10.0;
      s.age += factor;
      break;
    case ShotKind::Bomb:
      // The ship is taken to stay where the caller put it for the whole forecast, so a bomb keeps
      // homing on that one spot.
      s.angle = std::atan2(ship.y - s.pos.y, ship.x - s.pos.x);
      s.burstTimer += factor;
      break;
    case ShotKind::Orbit:
      s.age += factor;
      s.anchorAge += factor;
      break;
    default: break;
  }
}

bool Reflected(const Shot& s, int k, const std::vector<MirrorSpan>& mirrors) {
  for (const MirrorSpan& m : mirrors)
    if (k >= m.from && k <= m.until && Catches(m.segment, s.prev, s.pos, s.radius, Swept(s.kind)))
      return true;
  return false;
}

Track Start(const Shot& s, int begin) {
  Track t;
  t.kind = s.kind;
  t.radius = s.radius;
  t.swept = Swept(s.kind);
  t.begin = begin;
  t.id = s.id;
  t.pos.push_back(s.pos);
  t.angle.push_back(s.angle);
  return t;
}

// Follows one shot from frame `begin` on; shots it makes (a bomb's burst)
// are followed in turn.
void Follow(Shot s, int begin, const World& world, int horizon,
            const std::vector<MirrorSpan>& mirrors, Vec2 ship, std::vector<Track>& out) {
  Track track = Start(s, begin);
  std::vector<Shot> spawned;
  int spawnedAt = 0;
  for (int k = begin + 1; k <= horizon; ++k) {
    if (!MoveShot(s, world.UpdateFactor(k), spawned)) {
      // No position is recorded for the frame of the burst; the track stops at the one before.
      track.end = k;
      spawnedAt = k;
      break;
    }
    track.pos.push_back(s.pos);
    track.angle.push_back(s.angle);
    if (Reflected(s, k, mirrors)) {
      track.end = track.reflectedAt = k;
      break;
    }
    if (s.kind != ShotKind::Orbit && Bullet::OffScreen(s.pos)) {
      // One frame later than for a reflected shot, which stops counting in the very frame the
      // mirror takes it.
      track.end = k + 1;
      break;
    }
    LateStep(s, world.LateFactor(k), ship);
  }
  out.push_back(std::move(track));
  // The children start at the bomb's place and first move in the frame after the burst. They are
  // plain shots, which make no others, so the recursion goes one level deep.
  for (const Shot& child : spawned) Follow(child, spawnedAt, world, horizon, mirrors, ship, out);
}

}  // namespace

std::vector<Track> FollowShot(const Shot& shot, const World& world, int frames,
                              const std::vector<MirrorSpan>& mirrors, Vec2 ship) {
  std::vector<Track> tracks;
  Follow(shot, 0, world, frames, mirrors, ship, tracks);
  return tracks;
}

Vec2 Track::At(int k) const {
  // Frames before the track begins give its first position, frames after its end the last one.
  const int i = std::clamp(k - begin, 0, static_cast<int>(pos.size()) - 1);
  return pos[static_cast<std::size_t>(i)];
}

Forecast::Forecast(const World& world, int horizon, const std::vector<MirrorSpan>& mirrors)
    : horizon_(horizon) {
  Build(world, mirrors);
  Index(world.ship);
}

void Forecast::Build(const World& world, const std::vector<MirrorSpan>& mirrors) {
  for (const Shot& shot : world.shots) Follow(shot, 0, world, horizon_, mirrors, world.ship, tracks_);
}

void Forecast::Index(Vec2 ship) {
  // One list more than the horizon lets a frame number be the index; list 0 stays empty.
  near_.assign(static_cast<std::size_t>(horizon_) + 1, {});
  for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) {
    const Track& t = tracks_[static_cast<std::size_t>(i)];
    for (int k = 1; k <= horizon_; ++k) {
      if (!t.Threatens(k)) continue;
      // As far as the ship can get in k frames, plus the shot's radius and 16 pixels. Those 16
      // must cover the ship's radius and the margin given to HitAt, or a real hit could be absent
      // from the list.
      const double reach = kShipSpeed * k + t.radius + 16.0;
      const Segment path(t.At(k - 1).x, t.At(k - 1).y, t.At(k).x, t.At(k).y);
      if (SegmentHitsCircle(path, ship, 0.0, reach)) near_[static_cast<std::size_t>(k)].push_back(i);
    }
  }
}

bool Forecast::HitAt(int k, Vec2 at, double margin, const void* spared) const {
  // Outside the forecast the answer is no hit, which here means unknown.
  if (k < 1 || k > horizon_) return false;
  for (int i : near_[static_cast<std::size_t>(k)]) {
    const Track& t = tracks_[static_cast<std::size_t>(i)];
    // A spared shot is one the caller means to meet, such as the one to be caught; null spares
    // none.
    if (spared && t.id == spared) continue;
    if (SegmentHitsCircle(t.At(k - 1), t.At(k), at, t.radius + margin, kShipRadius)) return true;
  }
  return false;
}

int Forecast::FirstHit(const std::vector<Vec2>& path, double margin, const void* spared) const {
  const int frames = std::min(horizon_, static_cast<int>(path.size()));
  for (int k = 1; k <= frames; ++k)
    if (HitAt(k, path[static_cast<std::size_t>(k - 1)], margin, spared)) return k;
  return INT_MAX;
}

}  // namespace pravonel::autoplay

// Where the enemy shots will be in the coming frames, and which of them the
// mirror will take before they reach the ship. Each kind moves as the game
// moves it: straight, accelerating, homing, hovering then dashing, circling.
#pragma once

#include <climits>
#include <optional>
#include <vector>

#include "tools/headless/autoplay/world.h"

namespace pravonel::autoplay {

// A mirror over a span of frames ahead (both ends included).
struct MirrorSpan {
  Segment segment;
  int from = 1;
  int until = INT_MAX;
};

struct Track {
  ShotKind kind = ShotKind::Plain;
  double radius = 3.0;
  bool swept = false;
  int begin = 0;              // the frame ahead at whose end it is on the field (0: now)
  std::vector<Vec2> pos;      // pos[i]: after the move of frame begin + i
  std::vector<double> angle;  // its heading at the same moments
  int end = INT_MAX;          // the first frame in which it can no longer hit
  int reflectedAt = -1;       // the frame a mirror takes it, if one does
  const void* id = nullptr;

  // Whether its move in frame k (ahead) can hit the ship.
  bool Threatens(int k) const {
    return k > begin && k < end && k - begin < static_cast<int>(pos.size());
  }
  Vec2 At(int k) const;  // after the move of frame k (clamped to what is known)
};

// Follows one shot `frames` frames ahead past the given mirrors; a homing
// bomb steers to `ship`. The first track is the shot's own.
std::vector<Track> FollowShot(const Shot& shot, const World& world, int frames,
                              const std::vector<MirrorSpan>& mirrors, Vec2 ship);

class Forecast {
 public:
  // Homing bombs are taken to steer for the ship where it stands now.
  Forecast(const World& world, int horizon, const std::vector<MirrorSpan>& mirrors);

  const std::vector<Track>& Tracks() const { return tracks_; }
  int Horizon() const { return horizon_; }
  // The first frame (1..) in which a ship following `path` (path[k-1] is its
  // place in frame k) is hit, with `margin` pixels to spare; INT_MAX if none.
  // The shot `spared` (a game bullet) is left out.
  int FirstHit(const std::vector<Vec2>& path, double margin, const void* spared = nullptr) const;
  // Whether the ship standing at `at` in frame k is hit then.
  bool HitAt(int k, Vec2 at, double margin, const void* spared = nullptr) const;

 private:
  void Build(const World& world, const std::vector<MirrorSpan>& mirrors);
  void Index(Vec2 ship);

  int horizon_;
  std::vector<Track> tracks_;
  std::vector<std::vector<int>> near_;  // per frame: tracks that can reach the ship
};

}  // namespace pravonel::autoplay

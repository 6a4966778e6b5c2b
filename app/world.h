// One game's state, held as one value: the scene, object, character and
// bullet managers, the session, the cues, the input snapshot, the pads'
// state, what the title shows of the player's records, and the random
// numbers. The run's services (the kit, colours, fonts, pictures, sound)
// stay outside and serve every world.
//
// Any number of worlds may live at once; one is current, and the managers'
// Instance accessors answer with its parts. A world is built one way for
// every user (BuildWorld), stepped through the one frame loop while it is
// current, copied whole (a copy taken at frame N goes on exactly as its
// source from N) and thrown away with everything it made.
#pragma once

#include <cstdint>
#include <memory>
#include <random>

#include "services/world_parts.h"

namespace pravonel {

class World {
 public:
  explicit World(std::uint32_t seed);
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  // Made current for its parts' ends; another world current before is
  // current again after.
  ~World();

  // Its parts answer the accessors and KitRandom draws its numbers; the
  // world current before is left.
  void Enter();
  // No world is current any more (nothing happens when it is not the
  // current one).
  void Leave();
  bool Current() const { return parts_.Current(); }

  // A world that goes on exactly as this one from here, sharing nothing
  // with it. This world need not be current; whichever is stays so.
  std::unique_ptr<World> Copy() const;

  // Its parts made so far.
  std::size_t Parts() const { return parts_.Count(); }

 private:
  World() = default;

  WorldParts parts_;
  std::mt19937 random_;
};

// Enters a world for a while, and the world current before again when it
// goes.
class EnteredWorld {
 public:
  explicit EnteredWorld(World& world);
  ~EnteredWorld();
  EnteredWorld(const EnteredWorld&) = delete;
  EnteredWorld& operator=(const EnteredWorld&) = delete;

 private:
  World* before_;
  World& world_;
};

// The one way a game's world is made, for the game, the browser, the
// headless runner, the tests and the benchmarks alike: a world of random
// numbers seeded with `seed`, current, with its input snapshot and its
// title scene, as the program starts. The run's services must be started.
std::unique_ptr<World> BuildWorld(std::uint32_t seed);

// The seed of a world whose run names none: the kit's first numbers.
inline constexpr std::uint32_t kFirstSeed = 1;

}  // namespace pravonel

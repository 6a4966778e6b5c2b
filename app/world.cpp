/*
 * Keeps at most one world current through a single static pointer, switching the current parts and
 * the kit's random numbers along with it. Enter replaces whichever world was current, while Leave
 * does nothing for a world that is not. The destructor and EnteredWorld remember the earlier world
 * to enter it again.
 */
#include "app/world.h"

#include "app/scene_manager.h"
#include "platform/kit.h"
#include "services/input_manager.h"

namespace pravonel {
namespace {

World*& Entered() {
  static World* entered = nullptr;
  return entered;
}

}  // namespace

World::World(std::uint32_t seed) : random_(seed) {}

World::~World() {
  // Read before Enter overwrites it, and null if this world was current, so a destroyed world is
  // not entered again.
  World* before = Entered() == this ? nullptr : Entered();
  Enter();
  parts_.Clear();
  Leave();
  if (before != nullptr) before->Enter();
}

void World::Enter() {
  WorldParts::MakeCurrent(&parts_);
  KitUseRandom(&random_);
  Entered() = this;
}

void World::Leave() {
  if (Entered() != this) return;
  WorldParts::MakeCurrent(nullptr);
  KitUseRandom(nullptr);
  Entered() = nullptr;
}

std::unique_ptr<World> World::Copy() const {
  std::unique_ptr<World> copy(new World());
  copy->random_ = random_;
  Relocation moved;
  parts_.CopyInto(copy->parts_, moved);
  return copy;
}

EnteredWorld::EnteredWorld(World& world) : before_(Entered()), world_(world) { world_.Enter(); }

EnteredWorld::~EnteredWorld() {
  world_.Leave();
  if (before_ != nullptr && before_ != &world_) before_->Enter();
}

std::unique_ptr<World> BuildWorld(std::uint32_t seed) {
  auto world = std::make_unique<World>(seed);
  // Entered first, so that the Instance calls below make their parts in this world.
  world->Enter();
  // As the program starts: the input before the title, whose scene makes
  // the object manager and the session on its way.
  InputManager::Instance();
  SceneManager::Instance();
  return world;
}

}  // namespace pravonel

/*
 * Runs one frame by hand, passing each stage of it to a timer as a lambda and storing the
 * milliseconds in the returned parts. The order is input, update, draw, overlay, late update with
 * scene change, sound, flip. The stages flagged as drawing also add to one allocation total,
 * copied out after the flip.
 */
#include "bench/support/frame_parts.h"

#include "app/scene_manager.h"
#include "app/sound/sound_director.h"
#include "bench/support/timing.h"
#include "objects/object_manager.h"
#include "platform/kit.h"
#include "scenes/scene.h"
#include "services/input_manager.h"

namespace bench {
namespace {

// Times one part and counts what it allocates while it draws.
class PartTimer {
 public:
  explicit PartTimer(std::uint64_t (*allocations)()) : allocations_(allocations) {}
  template <class F>
  double Run(F&& part, bool drawing) {
    const std::uint64_t before = allocations_ ? allocations_() : 0;
    const Clock::time_point start = Clock::now();
    part();
    const double ms = MsSince(start);
    // With a null counter the total stays 0 and only the time is measured.
    if (drawing && allocations_) drawAllocations += allocations_() - before;
    return ms;
  }
  std::uint64_t drawAllocations = 0;

 private:
  std::uint64_t (*allocations_)();
};

}  // namespace

FrameParts TimedFrame(std::uint64_t (*allocations)()) {
  using pravonel::SceneManager;
  SceneManager& scenes = SceneManager::Instance();
  PartTimer timer(allocations);
  FrameParts parts;
  parts.input = timer.Run([] { KitProcessMessages(); }, false);
  // Timed apart from its neighbours, though added to the same sum, so that its allocations count
  // as drawing while those of messages and input do not.
  parts.input += timer.Run([] { KitClearScreen(); }, true);
  parts.input += timer.Run([&scenes] {
    pravonel::InputManager::Instance().Update();
    scenes.scene->HandleInput();
  }, false);
  const double cpuBefore = CpuMs();
  parts.update = timer.Run([&scenes] { scenes.scene->Update(); }, false);
  // Processor time is taken in two spans, here and around the late update, which leaves the
  // drawing between them out of the step.
  parts.stepCpu = CpuMs() - cpuBefore;
  // A page covers the scene, as in the frame loop.
  const bool options = scenes.scene->Page() != nullptr;
  parts.draw = timer.Run([&scenes, options] {
    if (options) scenes.scene->DrawPage();
    else pravonel::ObjectManager::Instance().Draw();
  }, true);
  parts.overlay = timer.Run([&scenes, options] {
    if (!options) scenes.scene->DrawOverlay();
  }, true);
  const double cpuLate = CpuMs();
  parts.late = timer.Run([&scenes] {
    scenes.scene->LateUpdate();
    scenes.ChangeScene();
  }, false);
  parts.stepCpu += CpuMs() - cpuLate;
  parts.sound = timer.Run([] { pravonel::SoundDirector::Instance().Listen(); }, false);
  parts.flip = timer.Run([] { KitFlip(); }, true);
  parts.drawAllocations = timer.drawAllocations;
  return parts;
}

}  // namespace bench

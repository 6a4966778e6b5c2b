#include "platform/kit.h"
#include "tools/headless/autoplay/autoplayer.h"

#include <algorithm>
#include <cstdio>

#include "objects/object.h"
#include "scenes/game_texts.h"
#include "tools/headless/autoplay/forecast.h"
#include "tools/headless/autoplay/situation.h"
#include "tools/headless/game_view.h"
#include "tools/headless/input_port.h"

namespace pravonel::autoplay {
namespace {

constexpr int kHorizon = 40;
constexpr int kEnemyHorizon = 800;
constexpr int kArrowKeys[] = {KIT_KEY_UP, KIT_KEY_LEFT, KIT_KEY_RIGHT, KIT_KEY_DOWN};
constexpr int kFacesUpFrames = 60;

}  // namespace

void Autoplayer::Act(std::int64_t frame, runner::InputPort& port) {
  if (TakeOver(port)) return;
  if (view::SceneNumber() == 0) {
    ClickStart(port);
    return;
  }
  if (!view::Playing()) {
    // The pause menu is open: Escape closes it when released.
    port.SetKey(KIT_KEY_ESCAPE, !port.KeyDown(KIT_KEY_ESCAPE));
    return;
  }
  port.SetKey(KIT_KEY_ESCAPE, false);
  Play(frame, port);
}

// Whatever was held before the autoplayer took over is let go first, a
// frame for it. A held left button is first dragged off whatever it pressed,
// so that letting go of it clicks nothing. True while this takes the frame.
bool Autoplayer::TakeOver(runner::InputPort& port) {
  if (!tookOver_) {
    tookOver_ = true;
    if (port.ButtonDown(demo::kLeftButton)) {
      // To the far corner of the screen.
      port.SetPointer(port.PointerX() < kScreenWidth / 2 ? kScreenWidth - 1 : 0,
                      port.PointerY() < kScreenHeight / 2 ? kScreenHeight - 1 : 0);
      return true;
    }
  }
  if (letGo_) return false;
  letGo_ = true;
  return port.ReleaseAll();
}

// A still click in the middle of START GAME: press, then release.
void Autoplayer::ClickStart(runner::InputPort& port) {
  const Object* start = view::Button(texts::kStartGame);
  if (!start) return;
  if (startPressed_) {
    port.SetButton(demo::kLeftButton, false);
    startPressed_ = false;
    return;
  }
  port.SetPointer(static_cast<int>(start->textPosition.x + start->size.x / 2),
                  static_cast<int>(start->textPosition.y + start->size.y / 2));
  port.SetButton(demo::kLeftButton, true);
  startPressed_ = true;
}

void Autoplayer::Steer(runner::InputPort& port, Move move) {
  const std::array<int, 2> keys = KeysFor(move.dir);
  for (int key : kArrowKeys) port.SetKey(key, key == keys[0] || key == keys[1]);
  port.SetButton(demo::kRightButton, move.slow);
}

// Standing still now, with the new mirror there from the frame after next.
bool Autoplayer::SafeToPress(const World& world, const std::vector<MirrorSpan>& mirrors,
                             const Intent& intent) const {
  std::vector<MirrorSpan> planned = mirrors;
  for (MirrorSpan& span : planned) span.until = std::min(span.until, 2);
  planned.push_back(NewMirror(world.ship, AimAngle(world.ship, intent.pointer), 2));
  const Forecast forecast(world, kHorizon, planned);
  return Pilot(forecast).CanHold(world.ship, intent.goal, 1);
}

void Autoplayer::Log(const World& world, const Intent& intent) const {
  if (!log_) return;
  char line[160];
  std::snprintf(line, sizeof line,
                "%lld %s ship=%.2f,%.2f off=%.2f press=%d shots=%zu reflected=%zu\n",
                static_cast<long long>(world.frame), offense_.PhaseName(), world.ship.x,
                world.ship.y, intent.goal.DistanceFrom(world.ship), intent.press ? 1 : 0,
                world.shots.size(), world.reflected.size());
  *log_ << line;
}

// The left button goes up: the mirror pressed for comes in this frame, and
// the old one reflects in this frame only.
void Autoplayer::Release(runner::InputPort& port, std::vector<MirrorSpan>& mirrors) {
  port.SetButton(demo::kLeftButton, false);
  releasing_ = false;
  for (MirrorSpan& span : mirrors) span.until = 1;
  mirrors.push_back(NewMirror(pressedAt_, pressedAngle_, 1));
}

// The left button goes down with the pointer where the plan aims; the ship
// stands still so that it faces exactly there.
void Autoplayer::Press(runner::InputPort& port, const World& world, const Intent& intent) {
  port.SetPointer(intent.pointer.x, intent.pointer.y);
  port.SetButton(demo::kLeftButton, true);
  Steer(port, Move{Dir::Stay, port.ButtonDown(demo::kRightButton)});
  releasing_ = true;
  pressedAt_ = world.ship;
  pressedAngle_ = AimAngle(world.ship, intent.pointer);
  offense_.Pressed();
}

void Autoplayer::Play(std::int64_t frame, runner::InputPort& port) {
  const World world = Observe(frame);
  if (!world.hasShip) return;
  std::vector<MirrorSpan> mirrors = CurrentMirror(world);
  const bool release = releasing_;
  if (release) Release(port, mirrors);
  const EnemyModel enemy(world, kEnemyHorizon);
  const Forecast forecast(world, kHorizon, mirrors);
  const Intent intent = offense_.Next(Situation{world, enemy, forecast, mirrors});
  Log(world, intent);
  // In the first 61 frames of play after start-up the ship faces up
  // whatever the pointer does, so no mirror is laid then.
  const bool canAim = world.stageFrames > kFacesUpFrames;
  if (intent.press && !release && canAim && SafeToPress(world, mirrors, intent)) {
    Press(port, world, intent);
    return;
  }
  Move move = Pilot(forecast).Choose(world.ship, intent.goal).move;
  // The right button keeps its state while the left is released, or the
  // release would not count.
  if (release) move.slow = port.ButtonDown(demo::kRightButton);
  Steer(port, move);
}

}  // namespace pravonel::autoplay

// The autoplayer: it looks at the game as a player would (the game's state,
// read only) and plays it through the inputs a person has: the arrow keys,
// the pointer and the two mouse buttons. From the title it clicks START
// GAME, then fights every form with the mirror. It can take over a game at
// any point: on the title, paused, in the middle of a fight, after a clear.
#pragma once

#include <cstdint>
#include <ostream>

#include "tools/headless/autoplay/aiming.h"
#include "tools/headless/autoplay/offense.h"
#include "tools/headless/autoplay/ship_model.h"
#include "tools/headless/autoplay/situation.h"

namespace pravonel::runner {
class InputPort;
}

namespace pravonel::autoplay {

class Autoplayer {
 public:
  // Sets the input of frame `frame` from what the game shows now.
  void Act(std::int64_t frame, runner::InputPort& port);
  // A line per frame of play on `log` (none when null): the phase of the
  // attack, the ship, how far it is from where it wants to be, the shots.
  void SetLog(std::ostream* log) { log_ = log; }

 private:
  bool TakeOver(runner::InputPort& port);
  void ClickStart(runner::InputPort& port);
  void Play(std::int64_t frame, runner::InputPort& port);
  void Steer(runner::InputPort& port, Move move);
  void Release(runner::InputPort& port, std::vector<MirrorSpan>& mirrors);
  void Press(runner::InputPort& port, const World& world, const Intent& intent);
  bool SafeToPress(const World& world, const std::vector<MirrorSpan>& mirrors,
                   const Intent& intent) const;

  void Log(const World& world, const Intent& intent) const;

  Offense offense_;
  std::ostream* log_ = nullptr;
  bool releasing_ = false;  // the left button was pressed last frame
  Vec2 pressedAt_;          // where the ship stood then
  double pressedAngle_ = 0.0;
  bool startPressed_ = false;
  bool tookOver_ = false;    // the left button dragged off, if it was held
  bool letGo_ = false;      // every key and button let go
};

}  // namespace pravonel::autoplay

// The trace of a run: one line per event seen after a frame, and a summary.
//
//   <frame> scene <number>          a scene was built (START GAME, RETRY GAME)
//   <frame> form <class name>       an enemy form came into play
//   <frame> form none               the enemy is gone: the game is cleared
//   <frame> hit <hit count>         the ship was hit
//   <frame> clear                   the game-clear message joined the screen
//   <frame> state ship=... enemy=... bullets=... mirror=... factor=...
//                                   every K frames with --trace-every K
//   <frame> sound <name>            an effect started (with --sounds)
//   <frame> music <name>            a piece of music started (with --sounds)
//   summary frames=<n> hits=<n> forms=<n> cleared=<yes|no> bullets=<n>
//
// The summary speaks of the game on screen at the end: its hit count, the
// forms it has defeated, whether it is cleared, its live bullets.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace pravonel::runner {

// One enemy form's time in a game.
struct FormRecord {
  std::string name;
  std::int64_t firstFrame = 0;  // the frame it came into play
  std::int64_t endFrame = -1;   // the frame it was defeated; -1 while it lives
  int hits = 0;                 // hits the ship took while it was in play
};

class Tracer {
 public:
  // `out` may be null: the run is then only observed. `every` 0: no state lines.
  Tracer(std::ostream* out, int every, bool sounds = false)
      : out_(out), every_(every), sounds_(sounds) {}

  // After each frame, with that frame's number.
  void Observe(std::int64_t frame);
  // The lines from now on go to `out` (a copy of a tracer follows a copied
  // world).
  void WriteTo(std::ostream* out) { out_ = out; }
  // The summary line after the last frame.
  void Finish(std::int64_t framesRun);

  bool Cleared() const { return cleared_; }
  int Hits() const { return hits_; }
  // The forms of the game on screen, in order.
  const std::vector<FormRecord>& Forms() const { return forms_; }

 private:
  void NewGame();
  void SeeScene(std::int64_t frame);
  void SeeForm(std::int64_t frame);
  void SeeHits(std::int64_t frame);
  void SeeClear(std::int64_t frame);
  void HearSounds(std::int64_t frame);
  void Line(std::int64_t frame, const std::string& text);
  int FormsDefeated() const;

  std::ostream* out_;
  int every_;
  bool sounds_;
  std::size_t soundsHeard_ = 0;  // the headless backend's sound starts already traced
  int scene_ = 0;
  std::string form_;  // "" before the first form of a game
  int hits_ = 0;
  bool cleared_ = false;
  int bullets_ = 0;  // live bullets after the last frame seen
  std::vector<FormRecord> forms_;
};

// The state line's text after "state ": ship, enemy, bullets, mirror, factor.
std::string StateText();

}  // namespace pravonel::runner

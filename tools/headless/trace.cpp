/*
 * Turns what the frame loop shows after each frame into trace lines. Observe compares the current
 * view of the game with what the tracer remembers and writes a line when the two differ, so it has
 * to run once per frame, in frame order. The same memory feeds the form records and the closing
 * summary, and it is kept up even when there is no stream to write to.
 */
#include "tools/headless/trace.h"

#include <cstdio>

#include "bullets/bullet.h"
#include "characters/enemy_character.h"
#include "characters/player_character.h"
#include "platform/headless/headless.h"
#include "tools/headless/game_view.h"

namespace pravonel::runner {
namespace {

// The format must consume exactly two doubles; text beyond 95 characters is cut off.
std::string Format(const char* format, double a, double b) {
  char text[96];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

std::string ShipText() {
  const PlayerCharacter* ship = view::Ship();
  if (!ship) return "ship=none";
  return Format("ship=%.2f,%.2f", ship->position.x, ship->position.y);
}

std::string EnemyText() {
  const EnemyCharacter* enemy = view::Enemy();
  if (!enemy) return "enemy=none";
  return std::string("enemy=") + view::FormName(*enemy) +
         Format("@%.2f,%.2f", enemy->position.x, enemy->position.y);
}

std::string MirrorText() {
  const Bullet* mirror = view::Mirror();
  if (!mirror) return "mirror=none";
  char text[96];
  std::snprintf(text, sizeof text, "mirror=%.2f,%.2f,%.4f", mirror->position.x,
                mirror->position.y, mirror->angle);
  return text;
}

std::string FactorText() {
  const PlayerCharacter* ship = view::Ship();
  if (!ship) return "factor=none";
  char text[32];
  std::snprintf(text, sizeof text, "factor=%.4f", ship->BulletSpeedFactor());
  return text;
}

}  // namespace

std::string StateText() {
  return ShipText() + " " + EnemyText() + " bullets=" + std::to_string(view::LiveBullets()) +
         " " + MirrorText() + " " + FactorText();
}

void Tracer::Line(std::int64_t frame, const std::string& text) {
  if (out_) *out_ << frame << ' ' << text << '\n';
}

void Tracer::NewGame() {
  form_.clear();
  hits_ = 0;
  cleared_ = false;
  forms_.clear();
}

void Tracer::SeeScene(std::int64_t frame) {
  const int scene = view::SceneNumber();
  const bool rebuilt = view::StageBuiltThisFrame();
  // A retry can rebuild the same scene number, so a rebuild counts as an event by itself.
  if (scene == scene_ && !rebuilt) return;
  scene_ = scene;
  Line(frame, "scene " + std::to_string(scene));
  if (rebuilt) NewGame();
}

void Tracer::SeeForm(std::int64_t frame) {
  const EnemyCharacter* enemy = view::Enemy();
  if (!enemy && form_.empty()) return;  // no game yet
  const std::string name = enemy ? view::FormName(*enemy) : "none";
  if (name == form_) return;
  // The old form ends on the frame the next one is seen: A seen at 10 and B at 250 gives A 10 to
  // 250, with B open from 250.
  if (!forms_.empty() && forms_.back().endFrame < 0) forms_.back().endFrame = frame;
  form_ = name;
  Line(frame, "form " + name);
  if (enemy) forms_.push_back({name, frame, -1, 0});
}

void Tracer::SeeHits(std::int64_t frame) {
  const PlayerCharacter* ship = view::Ship();
  if (!ship || ship->hitCount <= hits_) return;
  // The count can jump within a frame: from 2 to 4 adds 2 to the open form but writes the single
  // line "hit 4". With no form open, only the total grows.
  const int more = ship->hitCount - hits_;
  hits_ = ship->hitCount;
  if (!forms_.empty() && forms_.back().endFrame < 0) forms_.back().hits += more;
  Line(frame, "hit " + std::to_string(hits_));
}

void Tracer::SeeClear(std::int64_t frame) {
  if (cleared_ || !view::ClearShown()) return;
  cleared_ = true;
  Line(frame, "clear");
}

void Tracer::Observe(std::int64_t frame) {
  // The scene goes first because a rebuild wipes the game's records; forms precede hits, so a hit
  // on the frame of a change is charged to the new form.
  SeeScene(frame);
  SeeForm(frame);
  SeeHits(frame);
  SeeClear(frame);
  if (sounds_) HearSounds(frame);
  bullets_ = view::LiveBullets();
  // The test for a positive interval also keeps the modulo from dividing by zero.
  if (every_ > 0 && frame % every_ == 0) Line(frame, "state " + StateText());
}

void Tracer::HearSounds(std::int64_t frame) {
  const auto& started = headless::SoundsStarted();
  // The position carries over between frames and new games, so each start is traced once.
  for (; soundsHeard_ < started.size(); ++soundsHeard_) {
    const headless::SoundStart& start = started[soundsHeard_];
    Line(frame, (start.music ? "music " : "sound ") + start.name);
  }
}

int Tracer::FormsDefeated() const {
  int defeated = 0;
  for (const FormRecord& form : forms_)
    if (form.endFrame >= 0) ++defeated;
  return defeated;
}

void Tracer::Finish(std::int64_t framesRun) {
  if (!out_) return;
  *out_ << "summary frames=" << framesRun << " hits=" << hits_ << " forms=" << FormsDefeated()
        << " cleared=" << (cleared_ ? "yes" : "no") << " bullets=" << bullets_ << '\n';
}

}  // namespace pravonel::runner

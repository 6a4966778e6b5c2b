#include "app/replay/theatre.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>

#include "app/replay/watcher.h"
#include "app/scene_manager.h"
#include "characters/character_manager.h"
#include "characters/forms.h"
#include "platform/kit.h"
#include "scenes/game_texts.h"
#include "scenes/title_record.h"
#include "services/color_table.h"
#include "services/font_manager.h"

namespace pravonel {
namespace {

// Frames a display frame runs at each speed; the fastest runs as many as
// fit in kFastestBudgetMs.
constexpr std::array<double, Theatre::kSpeedCount> kSpeeds = {0.25, 0.5, 1.0, 2.0, 4.0, 8.0, 0.0};
constexpr std::array<const char*, Theatre::kSpeedCount> kSpeedNames = {
    "0.25×", "0.5×", "1×", "2×", "4×", "8×", "max"};
constexpr int kFastestBudgetMs = 10;
constexpr int kFastestMostFrames = 1000;  // where the clock does not run (the headless kit)
// Effects are heard from ½ to 2×: beyond, they would only garble.
constexpr int kSlowestHeard = 1, kFastestHeard = 3;

// The bar, over the bottom of the picture: the timeline, then a row of
// play or pause, the speed, the time, and "Play from here" while paused.
constexpr int kBarTop = 430, kBarHeight = kScreenHeight - kBarTop, kBarAlpha = 200;
constexpr int kLineLeft = 12, kLineRight = kScreenWidth - 12, kLineTop = 438, kLineHeight = 8;
constexpr int kLineGrip = 8;  // a click this near the line is on it
constexpr int kMarkOver = 3;  // marks stand out of the line by this much
constexpr int kKnobWidth = 4, kKnobOver = 4;
constexpr int kRowY = 454, kRowHeight = 22;
constexpr int kPlayX = 12, kPlayWidth = 28;
constexpr int kSpeedX = 48, kSpeedWidth = 72;
constexpr int kTimeX = 130;
constexpr int kTakeOverX = 420;

bool In(int x, int left, int width) { return x >= left && x < left + width; }

// Key codes of the controls (the kit's, as placed on a US keyboard).
enum WatchKey : int {
  kKeyMinus = 0x0C, kKeyEquals = 0x0D, kKeyComma = 0x33, kKeyPeriod = 0x34,
  kKeyPadMinus = 0x4A, kKeyPadPlus = 0x4E,
  kKeyHome = 0xC7, kKeyPageUp = 0xC9, kKeyEnd = 0xCF, kKeyPageDown = 0xD1,
};

// Which form is on screen now, -1 none; the hits the ship has taken.
int FormNow() {
  if (!CharacterManager::Exists() || !CharacterManager::Instance().enemy) return -1;
  return FormIndex(*CharacterManager::Instance().enemy);
}
int HitsNow() {
  if (!CharacterManager::Exists() || !CharacterManager::Instance().player) return 0;
  return CharacterManager::Instance().player->hitCount;
}

}  // namespace

Theatre::Theatre(RunWorld& shown, const Watcher& watcher)
    : shown_(shown), watcher_(watcher), aheadWatcher_(watcher.Fresh()) {
  SoundDirector& director = SoundDirector::Instance();
  const SoundDirector::Following shownSound = director.Followed();
  RunWorld::Setup setup;
  setup.seed = watcher.Seed();
  setup.watcher = aheadWatcher_.get();
  ahead_ = std::make_unique<RunWorld>(setup);
  director.SetFollowed(aheadSound_);
  moments_.push_back(ahead_->Take());
  director.SetFollowed(shownSound);
  aheadLength_ = 0;
  shown_.Enter();
  barUntilMs_ = KitTickMs() + kBarShowsMs;
}

Theatre::~Theatre() {
  ahead_.reset();
  shown_.Enter();
}

std::int64_t Theatre::Length() const {
  if (aheadDone_) return aheadLength_;
  return std::max(aheadLength_, aheadWatcher_->Length());
}

// The world ahead runs on unseen, its sound followed apart from the one on
// screen, noting the marks and keeping a moment every kMomentEvery frames.
void Theatre::RunAhead() {
  if (aheadDone_) return;
  const auto started = std::chrono::steady_clock::now();
  const auto budget = std::chrono::duration<double, std::milli>(kAheadBudgetMs);
  SoundDirector& director = SoundDirector::Instance();
  const SoundDirector::Following shownSound = director.Followed();
  director.SetFollowed(aheadSound_);
  ahead_->Enter();
  for (int i = 0; i < kAheadMostFrames && !aheadDone_; ++i) {
    if (std::chrono::steady_clock::now() - started > budget) break;
    if (!ahead_->StepUnseen()) {
      aheadDone_ = true;
      break;
    }
    ahead_->AfterFrame();
    NoteMarks();
    aheadLength_ = ahead_->Frame();
    if (EndReached(*ahead_, *aheadWatcher_)) aheadDone_ = true;
    if (aheadLength_ % kMomentEvery == 0) moments_.push_back(ahead_->Take());
  }
  aheadSound_ = director.Followed();
  director.SetFollowed(shownSound);
  shown_.Enter();
}

// A demo with frames on its run line ends there by itself; one without
// ends once its input is all given and its game is over, or some time
// after its last input when the game never ends (docs/quirks.md).
bool Theatre::EndReached(const RunWorld& world, const Watcher& watcher) const {
  if (watcher.Frames() >= 0 || !watcher.Fed()) return false;
  const GameFollower& games = world.Games();
  if (games.Started() > 0 && !games.Playing()) return true;
  const std::vector<demo::Event>& events = watcher.Events();
  const std::int64_t last = events.empty() ? 0 : events.back().frame;
  return world.Frame() > last + kOpenEndFrames;
}

// After a frame of the world ahead: a game begun (its first stage), a form
// fallen (and a new stage begun), a hit taken.
void Theatre::NoteMarks() {
  const std::int64_t frame = ahead_->Frame() - 1;
  const int stages = SceneManager::Instance().stagesBuilt;
  const int form = FormNow(), hits = HitsNow();
  if (stages != lastStages_) {
    marks_.push_back({frame, MarkKind::kStage});
  } else if (form != lastForm_) {
    if (lastForm_ >= 0) marks_.push_back({frame, MarkKind::kDefeat});
    if (form >= 0 && form / kFormsPerStage != lastForm_ / kFormsPerStage)
      marks_.push_back({frame, MarkKind::kStage});
  }
  if (hits > lastHits_ && stages == lastStages_) marks_.push_back({frame, MarkKind::kHit});
  lastStages_ = stages;
  lastForm_ = form;
  lastHits_ = hits;
}

bool Theatre::Step(bool paced) {
  ReadControls();
  RunAhead();
  if (seekTo_) {
    const std::int64_t to = *seekTo_;
    seekTo_.reset();
    return ShowFrame(to, paced);
  }
  if (shownFrame_ < 0) return ShowFrame(0, paced);
  if (paused_) return shown_.ShowAgain(paced);
  return RunOwed(paced);
}

// The frames the speed owes this display frame, the last one seen.
bool Theatre::RunOwed(bool paced) {
  const int piece = SoundDirector::Instance().Followed().piece;
  const int startedMs = KitTickMs();
  int owed = 0;
  if (speed_ == kFastest) {
    int unseen = 0;
    while (KitTickMs() - startedMs < kFastestBudgetMs && unseen < kFastestMostFrames) {
      if (!RunUnseen()) return false;
      ++unseen;
    }
    owed = unseen + 1;
    reached_ = owed;
  } else {
    carry_ += kSpeeds[speed_];
    owed = static_cast<int>(carry_);
    carry_ -= owed;
    if (owed == 0) return shown_.ShowAgain(paced);
    for (int i = 1; i < owed; ++i)
      if (!RunUnseen()) return false;
  }
  const bool heard = speed_ >= kSlowestHeard && speed_ <= kFastestHeard;
  shown_.SetHearing(heard ? SoundDirector::Hearing::kAll : SoundDirector::Hearing::kMusicOnly);
  if (EndReached(shown_, watcher_) || !shown_.Step(paced)) return false;
  shown_.AfterFrame();
  shownFrame_ = shown_.Frame() - 1;
  // A new piece began among the frames run unseen: it plays from its point.
  if (owed > 1 && SoundDirector::Instance().Followed().piece != piece) ResumeMusic();
  return true;
}

// A frame of the world on screen run unseen; false at the replay's end.
bool Theatre::RunUnseen() {
  if (EndReached(shown_, watcher_) || !shown_.StepUnseen()) return false;
  shown_.AfterFrame();
  return true;
}

// The world stood before `frame` (from the nearest moment kept, or from
// where it is when that is nearer), then `frame` run and seen.
bool Theatre::ShowFrame(std::int64_t frame, bool paced) {
  frame = std::clamp<std::int64_t>(frame, 0, std::max<std::int64_t>(0, Length() - 1));
  const RunWorld::Moment* from = nullptr;
  for (const RunWorld::Moment& moment : moments_)
    if (moment.frame <= frame) from = &moment;
  const std::int64_t now = shown_.Frame();
  if (from && (now > frame || from->frame > now)) shown_.Restore(*from);
  while (shown_.Frame() < frame)
    if (!RunUnseen()) return false;
  shown_.SetHearing(SoundDirector::Hearing::kMusicOnly);  // a seek's frame blips nothing
  if (!shown_.Step(paced)) return false;
  shown_.AfterFrame();
  shownFrame_ = frame;
  carry_ = 0.0;
  ResumeMusic();
  return true;
}

void Theatre::ResumeMusic() {
  if (paused_) KitPlayMusic(-1, 0, 0);
  else SoundDirector::Instance().Resume(SoundDirector::Instance().Followed());
}

void Theatre::Seek(std::int64_t frame) {
  seekTo_ = std::max<std::int64_t>(frame, 0);
  ShowBar();
}

void Theatre::Pause(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  carry_ = 0.0;
  ResumeMusic();
  ShowBar();
}

void Theatre::StepFrame(int direction) {
  Pause(true);
  Seek(shownFrame_ + direction);
}

void Theatre::SetSpeed(int index) {
  speed_ = std::clamp(index, 0, kFastest);
  carry_ = 0.0;
  ShowBar();
}

void Theatre::Jump(int direction) { Seek(shownFrame_ + direction * kJumpFrames); }

// The next mark after the frame shown, or the last before it.
void Theatre::JumpToMark(int direction) {
  std::optional<std::int64_t> to;
  for (const Mark& mark : marks_) {
    if (direction > 0 && mark.frame > shownFrame_ && !to) to = mark.frame;
    if (direction < 0 && mark.frame < shownFrame_) to = mark.frame;
  }
  if (to) Seek(*to);
  else Seek(direction > 0 ? Length() - 1 : 0);
}

std::optional<std::int64_t> Theatre::TakeOverAsked() {
  std::optional<std::int64_t> asked;
  asked.swap(takeOver_);
  return asked;
}

void Theatre::ShowBar() { barUntilMs_ = KitTickMs() + kBarShowsMs; }

bool Theatre::BarShown() const { return KitTickMs() - barUntilMs_ < 0; }

// The watcher's keys, pointer and pads: the game reads only the replay.
void Theatre::ReadControls() {
  KitWatcher in;
  KitReadWatcher(&in);
  const bool keyed = std::any_of(std::begin(in.pressed), std::end(in.pressed), [](auto k) { return k; });
  const bool barWasShown = BarShown();
  if (keyed || in.moved || in.pressedButtons || in.padPressed) ShowBar();
  const auto pressed = [&in](int code) { return in.pressed[code] != 0; };
  if (pressed(KIT_KEY_SPACE) || (in.padPressed & KIT_PAD_A)) Pause(!paused_);
  if (pressed(KIT_KEY_LEFT) || (in.padPressed & KIT_PAD_DPAD_LEFT)) Jump(-1);
  if (pressed(KIT_KEY_RIGHT) || (in.padPressed & KIT_PAD_DPAD_RIGHT)) Jump(+1);
  if (pressed(kKeyComma) && paused_) StepFrame(-1);
  if (pressed(kKeyPeriod) && paused_) StepFrame(+1);
  if (pressed(kKeyMinus) || pressed(kKeyPadMinus) || (in.padPressed & KIT_PAD_LEFT_SHOULDER))
    SetSpeed(speed_ - 1);
  if (pressed(kKeyEquals) || pressed(kKeyPadPlus) || (in.padPressed & KIT_PAD_RIGHT_SHOULDER))
    SetSpeed(speed_ + 1);
  if (pressed(kKeyHome)) Seek(0);
  if (pressed(kKeyEnd)) Seek(Length() - 1);
  if (pressed(kKeyPageUp)) JumpToMark(-1);
  if (pressed(kKeyPageDown)) JumpToMark(+1);
  if ((pressed(KIT_KEY_ENTER) || pressed(KIT_KEY_KEYPAD_ENTER)) && paused_) takeOver_ = shownFrame_ + 1;
  if (!(in.buttons & KIT_MOUSE_LEFT)) dragging_ = false;
  if ((in.pressedButtons & KIT_MOUSE_LEFT) && barWasShown) Click(in.x, in.y);
  if (dragging_) {
    const int width = kLineRight - kLineLeft;
    const double along = std::clamp(static_cast<double>(in.x - kLineLeft) / width, 0.0, 1.0);
    const auto frame = static_cast<std::int64_t>(along * static_cast<double>(Length()));
    if (frame != shownFrame_) Seek(frame);
  }
}

// A click on the bar: on the timeline (and a drag along it), play or
// pause, the speed, or "Play from here".
void Theatre::Click(int x, int y) {
  if (y >= kLineTop - kLineGrip && y < kLineTop + kLineHeight + kLineGrip) {
    dragging_ = true;
    return;
  }
  if (y < kRowY || y >= kRowY + kRowHeight) return;
  if (In(x, kPlayX, kPlayWidth)) Pause(!paused_);
  else if (In(x, kSpeedX, kSpeedWidth)) SetSpeed(speed_ == kFastest ? 0 : speed_ + 1);
  else if (paused_ && x >= kTakeOverX) takeOver_ = shownFrame_ + 1;
}

void Theatre::DrawOver() {
  KitKeepFrame();
  if (!BarShown()) return;
  KitFillRect(0, kBarTop, kScreenWidth, kBarHeight, KitColor(12, 12, 24), kBarAlpha);
  const std::int64_t length = std::max<std::int64_t>(1, Length());
  const auto xOf = [length](std::int64_t frame) {
    return kLineLeft + static_cast<int>((kLineRight - kLineLeft) * frame / length);
  };
  KitFillRect(kLineLeft, kLineTop, kLineRight - kLineLeft, kLineHeight, KitColor(90, 90, 100), 255);
  const int at = xOf(std::max<std::int64_t>(0, shownFrame_));
  KitFillRect(kLineLeft, kLineTop, at - kLineLeft, kLineHeight, GetLightBlue(), 255);
  for (const Mark& mark : marks_) {
    const int colour = mark.kind == MarkKind::kHit      ? GetRed()
                       : mark.kind == MarkKind::kDefeat ? GetYellow()
                                                        : GetWhite();
    KitFillRect(xOf(mark.frame), kLineTop - kMarkOver, 2, kLineHeight + 2 * kMarkOver, colour, 255);
  }
  KitFillRect(at - kKnobWidth / 2, kLineTop - kKnobOver, kKnobWidth, kLineHeight + 2 * kKnobOver,
              GetWhite(), 255);
  const int font = GetFont18();
  KitDrawText(kPlayX, kRowY, paused_ ? ">" : "||", GetWhite(), font);
  char text[96];
  if (speed_ == kFastest) std::snprintf(text, sizeof text, "max %d×", reached_);
  else std::snprintf(text, sizeof text, "%s", kSpeedNames[speed_]);
  KitDrawText(kSpeedX, kRowY, text, GetWhite(), font);
  char shown[32], whole[32];
  FormatPlayTime(std::max<std::int64_t>(0, shownFrame_), shown, sizeof shown);
  FormatPlayTime(Length(), whole, sizeof whole);
  std::snprintf(text, sizeof text, "%s / %s", shown, whole);
  KitDrawText(kTimeX, kRowY, text, GetWhite(), font);
  if (paused_) KitDrawText(kTakeOverX, kRowY, texts::kPlayFromHere, GetYellow(), font);
}

}  // namespace pravonel

// The soak: the real frame loop over the headless backend for a million
// frames from the title, played by turns by random hands (keys, pointer,
// both buttons, the wheel, Escape, RETRY GAME) and by the autoplayer, which
// takes over wherever the random hands left the game. Nothing is drawn.
// It prints what the run went through, and the resident memory and the heap
// at checkpoints, and fails when the loop ends early, when the run never got
// through the whole game, or when memory keeps growing after the warm-up.
// Under the sanitizers every error aborts the run.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/splitmix.h"
#include "app/game.h"
#include "bullets/bullet_manager.h"
#include "characters/enemy_character.h"
#include "characters/player_character.h"
#include "objects/object.h"
#include "objects/object_manager.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "platform/process_stats.h"
#include "scenes/game_texts.h"
#include "services/input_manager.h"
#include "tools/headless/autoplay/autoplayer.h"
#include "tools/headless/game_view.h"
#include "tools/headless/input_port.h"

// AddressSanitizer keeps freed blocks in a quarantine of 256 MiB by default.
// The autoplayer's scratch fills it within some 40,000 frames and the
// allocator's caches then swing the resident memory by a hundred MiB and more
// from one checkpoint to the next, which hid what the soak measures. A
// quarantine of 16 MiB still holds some thousand frames of frees; options
// given in ASAN_OPTIONS take precedence over these.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }

namespace {

using pravonel::autoplay::Autoplayer;
using pravonel::runner::InputPort;
namespace demo = pravonel::demo;
namespace view = pravonel::view;
namespace texts = pravonel::texts;

constexpr std::array<int, 8> kMoveKeys = {KIT_KEY_W,  KIT_KEY_A,    KIT_KEY_S,     KIT_KEY_D,
                                          KIT_KEY_UP, KIT_KEY_LEFT, KIT_KEY_RIGHT, KIT_KEY_DOWN};
constexpr int kForms = 9;
constexpr double kMiB = 1024.0 * 1024.0;

struct Options {
  std::int64_t frames = 1'000'000;
  std::uint64_t seed = 1;
  std::int64_t warmUp = 100'000;  // memory is compared from here on
  // How far the last checkpoint may lie above the first after the warm-up:
  // the heap the game holds, and the resident memory (negative: 8 MiB, or
  // 32 MiB under AddressSanitizer, whose quarantine and allocator caches
  // swing the resident memory by some MiB between checkpoints while the
  // heap it counts, which leaves the quarantine out, stays put).
  double maxHeapGrowthMiB = 1.0;
  double maxResidentGrowthMiB = -1.0;
  // The lengths of the turns, in frames: the random hands play far cheaper
  // frames than the autoplayer, which looks 40 frames ahead every frame.
  std::int64_t randomMin = 5'000, randomMax = 50'000;
  std::int64_t autoplayMin = 4'000, autoplayMax = 8'000;
  bool quiet = false;
  // Fold every draw call and every bullet of every frame into one hash: two
  // builds that print the same hash played the same game.
  bool hash = false;
};

const char* const kUsage =
    "usage: pravonel-soak [--frames N] [--seed N] [--warm-up N]\n"
    "                     [--max-heap-growth-mib M] [--max-resident-growth-mib M]\n"
    "                     [--random-turns MIN MAX] [--autoplay-turns MIN MAX] [--quiet]\n"
    "                     [--hash]\n";

bool ParseNumber(const char* text, std::int64_t& value) {
  char* end = nullptr;
  const long long parsed = std::strtoll(text, &end, 10);
  if (!*text || *end || parsed < 0) return false;
  value = parsed;
  return true;
}

bool ParseMiB(const char* text, double& value) {
  char* end = nullptr;
  value = std::strtod(text, &end);
  return *text && !*end && value >= 0;
}

bool ParseTurns(char** argv, int& i, int argc, std::int64_t& low, std::int64_t& high) {
  if (i + 2 >= argc) return false;
  if (!ParseNumber(argv[i + 1], low) || !ParseNumber(argv[i + 2], high)) return false;
  i += 2;
  return low >= 1 && high >= low;
}

bool ParseArgs(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--quiet") {
      options.quiet = true;
      continue;
    }
    if (arg == "--hash") {
      options.hash = true;
      continue;
    }
    if (arg == "--random-turns") {
      if (!ParseTurns(argv, i, argc, options.randomMin, options.randomMax)) return false;
      continue;
    }
    if (arg == "--autoplay-turns") {
      if (!ParseTurns(argv, i, argc, options.autoplayMin, options.autoplayMax)) return false;
      continue;
    }
    if (i + 1 >= argc) return false;
    const char* value = argv[++i];
    if (arg == "--max-heap-growth-mib") {
      if (!ParseMiB(value, options.maxHeapGrowthMiB)) return false;
      continue;
    }
    if (arg == "--max-resident-growth-mib") {
      if (!ParseMiB(value, options.maxResidentGrowthMiB)) return false;
      continue;
    }
    std::int64_t number = 0;
    if (!ParseNumber(value, number)) return false;
    if (arg == "--frames") options.frames = number;
    else if (arg == "--seed") options.seed = static_cast<std::uint64_t>(number);
    else if (arg == "--warm-up") options.warmUp = number;
    else return false;
  }
  return true;
}

// The soak's own choices, the same on every platform and library.
class Rng : public pravonel::testing::SplitMix {
 public:
  using SplitMix::SplitMix;
  // [low, high]
  std::int64_t Between(std::int64_t low, std::int64_t high) {
    return low + static_cast<std::int64_t>(Next() % static_cast<std::uint64_t>(high - low + 1));
  }
  bool OneIn(int n) { return Next() % static_cast<std::uint64_t>(n) == 0; }
};

// What happens in a frame's input that takes more than one frame: a click,
// an Escape tap. Each step is one frame.
using Step = std::function<void(InputPort&)>;

bool Inside(const pravonel::Object& button, int x, int y, int margin) {
  return x >= button.textPosition.x - margin &&
         x <= button.textPosition.x + button.size.x + margin &&
         y >= button.textPosition.y - margin && y <= button.textPosition.y + button.size.y + margin;
}

// A still click in the middle of the button showing `text`, if there is one
// when the click begins: both buttons let go, the pointer there, press,
// release.
void QueueClick(std::deque<Step>& steps, const char* text) {
  auto found = std::make_shared<bool>(false);
  steps.push_back([=](InputPort& port) {
    const pravonel::Object* button = view::Button(text);
    *found = button != nullptr;
    if (!button) return;
    port.SetButton(demo::kRightButton, false);
    port.SetPointer(static_cast<int>(button->textPosition.x + button->size.x / 2),
                    static_cast<int>(button->textPosition.y + button->size.y / 2));
    port.SetButton(demo::kLeftButton, false);
  });
  steps.push_back([=](InputPort& port) {
    if (*found) port.SetButton(demo::kLeftButton, true);
  });
  steps.push_back([=](InputPort& port) {
    if (*found) port.SetButton(demo::kLeftButton, false);
  });
}

void QueueEscapeTap(std::deque<Step>& steps, int held) {
  steps.push_back([](InputPort& port) { port.SetKey(KIT_KEY_ESCAPE, true); });
  for (int i = 1; i < held; ++i) steps.push_back([](InputPort&) {});
  steps.push_back([](InputPort& port) { port.SetKey(KIT_KEY_ESCAPE, false); });
}

// Whatever the hands do, the pointer never rests on EXIT GAME while it is
// shown, so no click and no release of a held button can end the program:
// neither the mouse's nor the game's, which the menu keys (Up, Down, Enter)
// may have moved there. A moving mouse takes the pointer back from them.
void KeepOffExit(InputPort& port, Rng& rng) {
  const pravonel::Object* exit = view::Button(texts::kExitGame);
  if (!exit) return;
  const pravonel::Vec2 game = pravonel::InputManager::Exists()
                                  ? pravonel::InputManager::Instance().GetMousePos()
                                  : pravonel::Vec2(port.PointerX(), port.PointerY());
  if (!Inside(*exit, port.PointerX(), port.PointerY(), 6) &&
      !Inside(*exit, game.XAsInt(), game.YAsInt(), 6))
    return;
  port.SetPointer(port.PointerX(), static_cast<int>(rng.Between(120, 280)));
}

// A person mashing the controls: movement keys and now and then any key,
// the pointer jittering and jumping (off the drawing area too), both buttons,
// the wheel, Escape taps that open and close the pause menu, START GAME on
// the title and RETRY GAME in the menu.
class RandomHands {
 public:
  explicit RandomHands(Rng& rng) : rng_(rng) {}

  // A new turn: nothing left over from the last one.
  void Begin() { steps_.clear(); }

  void Act(InputPort& port) {
    if (!steps_.empty()) {
      steps_.front()(port);
      steps_.pop_front();
      KeepOffExit(port, rng_);
      return;
    }
    if (view::SceneNumber() == 0) {
      if (rng_.OneIn(150)) QueueClick(steps_, texts::kStartGame);
    } else if (!view::Playing()) {
      if (rng_.OneIn(150)) QueueClick(steps_, texts::kRetryGame);
      else if (rng_.OneIn(250)) QueueEscapeTap(steps_, static_cast<int>(rng_.Between(1, 4)));
    } else if (rng_.OneIn(1500)) {
      QueueEscapeTap(steps_, static_cast<int>(rng_.Between(1, 4)));
    }
    for (int key : kMoveKeys)
      if (rng_.OneIn(40)) port.SetKey(key, !port.KeyDown(key));
    if (rng_.OneIn(500)) {
      const int key = static_cast<int>(rng_.Between(2, 255));  // Escape only taps
      port.SetKey(key, !port.KeyDown(key));
    }
    if (rng_.OneIn(8)) {
      port.SetPointer(port.PointerX() + static_cast<int>(rng_.Between(-15, 15)),
                      port.PointerY() + static_cast<int>(rng_.Between(-15, 15)));
    }
    if (rng_.OneIn(60))
      port.SetPointer(static_cast<int>(rng_.Between(-40, 680)),
                      static_cast<int>(rng_.Between(-40, 520)));
    if (rng_.OneIn(20000))
      port.SetPointer(static_cast<int>(rng_.Between(-100'000, 100'000)),
                      static_cast<int>(rng_.Between(-100'000, 100'000)));
    if (rng_.OneIn(30)) port.SetButton(demo::kLeftButton, !port.ButtonDown(demo::kLeftButton));
    if (rng_.OneIn(50)) port.SetButton(demo::kRightButton, !port.ButtonDown(demo::kRightButton));
    if (rng_.OneIn(150)) {
      const int amount = static_cast<int>(rng_.Between(1, rng_.OneIn(50) ? 100'000 : 5));
      port.Wheel(rng_.OneIn(2) ? amount : -amount);
    }
    KeepOffExit(port, rng_);
  }

 private:
  Rng& rng_;
  std::deque<Step> steps_;
};

// The autoplayer, and after each clear, a short wait, Escape and RETRY GAME,
// and a fresh autoplayer for the new game.
class AutoHands {
 public:
  void Act(std::int64_t frame, InputPort& port) {
    if (!steps_.empty()) {
      steps_.front()(port);
      steps_.pop_front();
      if (steps_.empty()) player_ = std::make_unique<Autoplayer>();
      KeepOffExit(port, *rng_);
      return;
    }
    if (view::ClearShown() && view::Playing()) {
      if (clearSeenAt_ < 0) clearSeenAt_ = frame;
      if (frame - clearSeenAt_ >= 120) {
        clearSeenAt_ = -1;
        steps_.push_back([](InputPort& p) { p.ReleaseAll(); });
        QueueEscapeTap(steps_, 1);
        QueueClick(steps_, texts::kRetryGame);
        steps_.push_back([](InputPort&) {});
        steps_.front()(port);
        steps_.pop_front();
        return;
      }
    }
    player_->Act(frame, port);
  }
  void Begin(Rng& rng) {
    rng_ = &rng;
    player_ = std::make_unique<Autoplayer>();
    steps_.clear();
    clearSeenAt_ = -1;
  }

 private:
  std::unique_ptr<Autoplayer> player_ = std::make_unique<Autoplayer>();
  std::deque<Step> steps_;
  std::int64_t clearSeenAt_ = -1;
  Rng* rng_ = nullptr;
};

// What the run went through, seen after each frame.
struct Tally {
  std::int64_t games = 0;  // START GAME and every RETRY GAME
  std::int64_t clears = 0;
  std::int64_t hits = 0;
  std::int64_t pauses = 0;
  std::array<std::int64_t, kForms> formsReached{};
  std::int64_t randomFrames = 0, autoplayFrames = 0;
  std::int64_t randomPhases = 0, autoplayPhases = 0;
  int peakBullets = 0;
  std::size_t peakObjects = 0;

  int form = -1;
  int shipHits = 0;
  bool cleared = false;
  bool playing = true;

  void Observe() {
    if (view::StageBuiltThisFrame()) {
      ++games;
      form = -1;
      shipHits = 0;
      cleared = false;
    }
    if (const pravonel::EnemyCharacter* enemy = view::Enemy()) {
      const int index = view::FormIndex(*enemy);
      if (index != form && index >= 0) ++formsReached[index];
      form = index;
    }
    if (const pravonel::PlayerCharacter* ship = view::Ship()) {
      if (ship->hitCount > shipHits) hits += ship->hitCount - shipHits;
      shipHits = ship->hitCount;
    }
    if (!cleared && view::ClearShown()) {
      cleared = true;
      ++clears;
    }
    const bool nowPlaying = view::Playing();
    if (playing && !nowPlaying) ++pauses;
    playing = nowPlaying;
    peakBullets = std::max(peakBullets, view::LiveBullets());
    if (pravonel::ObjectManager::Exists())
      peakObjects = std::max(peakObjects, pravonel::ObjectManager::Instance().MainCount());
  }
};

// FNV-1a over the exact bits of what a frame drew and of every live bullet.
class FrameHash {
 public:
  void Frame() {
    for (const headless::DrawCall& call : headless::Calls()) {
      Add(static_cast<int>(call.type));
      Add(call.x), Add(call.y), Add(call.cx), Add(call.cy), Add(call.angle);
      Add(call.handle), Add(call.blendMode), Add(call.blendParam);
      Add(call.font), Add(call.colour);
      Bytes(call.text.data(), call.text.size());
    }
    if (!pravonel::BulletManager::Exists()) return;
    pravonel::BulletManager::Instance().ForEach([this](const pravonel::Bullet& bullet) {
      Add(bullet.kind), Add(bullet.position.x), Add(bullet.position.y);
      Add(bullet.angle), Add(bullet.age), Add(static_cast<int>(bullet.removeFlag));
    });
  }
  std::uint64_t Value() const { return value_; }

 private:
  template <class T>
  void Add(const T& value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    Bytes(bytes, sizeof(T));
  }
  void Bytes(const void* data, std::size_t size) {
    const auto* byte = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ byte[i]) * 0x100000001b3ull;
  }
  std::uint64_t value_ = 0xcbf29ce484222325ull;
};

struct Checkpoint {
  std::int64_t frame;
  std::int64_t resident;
  std::int64_t heap;
  double seconds;
};

bool IsCheckpoint(std::int64_t frame) {
  return frame == 1'000 || frame == 10'000 || frame == 50'000 ||
         (frame > 0 && frame % 100'000 == 0);
}

double MiB(std::int64_t bytes) { return static_cast<double>(bytes) / kMiB; }

}  // namespace

// The last checkpoint against the first one after the warm-up; false when
// `bytes` of the one grew more than `bound` MiB over the other.
bool Flat(const char* what, const std::vector<Checkpoint>& checkpoints, std::int64_t warmUp,
          std::int64_t Checkpoint::*bytes, double bound) {
  const Checkpoint* base = nullptr;
  for (const Checkpoint& c : checkpoints)
    if (!base && c.frame >= warmUp) base = &c;
  if (!base || checkpoints.back().frame < 2 * base->frame || base->*bytes < 0) {
    std::printf("soak: %s: the run is too short to judge (it needs twice %lld frames)\n", what,
                static_cast<long long>(warmUp));
    return true;
  }
  const Checkpoint& last = checkpoints.back();
  const double growth = MiB(last.*bytes - base->*bytes);
  std::printf("soak: %s from frame %lld to %lld: %.1f to %.1f MiB, %+.2f MiB (at most %+.1f)\n",
              what, static_cast<long long>(base->frame), static_cast<long long>(last.frame),
              MiB(base->*bytes), MiB(last.*bytes), growth, bound);
  return growth <= bound;
}

int main(int argc, char** argv) {
  Options options;
  if (!ParseArgs(argc, argv, options)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const bool asan = process_stats::UnderAddressSanitizer();
  if (options.maxResidentGrowthMiB < 0) options.maxResidentGrowthMiB = asan ? 32.0 : 8.0;
  std::printf("soak: %lld frames, seed %llu, random turns of %lld to %lld frames, autoplay "
              "turns of %lld to %lld%s\n",
              static_cast<long long>(options.frames),
              static_cast<unsigned long long>(options.seed),
              static_cast<long long>(options.randomMin), static_cast<long long>(options.randomMax),
              static_cast<long long>(options.autoplayMin),
              static_cast<long long>(options.autoplayMax),
              asan ? ", under AddressSanitizer" : "");
  std::fflush(stdout);

  Rng rng(options.seed);
  RandomHands randomHands(rng);
  AutoHands autoHands;
  auto port = std::make_unique<InputPort>();
  port->SetReleasesCount(false);  // the frame hash's reference (input_port.h)
  bool autoplay = false;
  std::int64_t phaseEnd = 0;
  Tally tally;
  std::vector<Checkpoint> checkpoints;
  checkpoints.reserve(64);
  std::int64_t framesRun = 0;
  const auto start = std::chrono::steady_clock::now();
  auto seconds = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };

  headless::Reset();
  KitSeedRandom(static_cast<std::uint32_t>(options.seed));
  headless::SetRecording(options.hash);
  headless::RecordSounds(false);  // a million frames of them would only grow
  FrameHash frameHash;
  pravonel::GameOptions game;
  game.startupDirectory = PRAVONEL_SOURCE_DIR;
  game.hooks.beforeFrame = [&](std::int64_t frame) {
    if (frame >= options.frames) return false;
    if (frame == phaseEnd) {
      // The random hands begin, then the two take turns.
      autoplay = frame != 0 && !autoplay;
      if (autoplay) {
        phaseEnd = frame + rng.Between(options.autoplayMin, options.autoplayMax);
        autoHands.Begin(rng);
        ++tally.autoplayPhases;
      } else {
        phaseEnd = frame + rng.Between(options.randomMin, options.randomMax);
        randomHands.Begin();
        ++tally.randomPhases;
      }
    }
    if (autoplay) {
      autoHands.Act(frame, *port);
      ++tally.autoplayFrames;
    } else {
      randomHands.Act(*port);
      ++tally.randomFrames;
    }
    return true;
  };
  game.hooks.afterFrame = [&](std::int64_t frame) {
    framesRun = frame + 1;
    tally.Observe();
    if (options.hash) frameHash.Frame();
    if (IsCheckpoint(framesRun) || framesRun == options.frames) {
      checkpoints.push_back({framesRun, process_stats::ResidentBytes(),
                             process_stats::LiveHeapBytes(), seconds()});
      if (!options.quiet) {
        const Checkpoint& c = checkpoints.back();
        std::printf("soak: frame %8lld  resident %7.1f MiB  heap %6.2f MiB  %6.1f s  games %lld"
                    "  clears %lld  hits %lld\n",
                    static_cast<long long>(framesRun), MiB(c.resident), MiB(c.heap), c.seconds,
                    static_cast<long long>(tally.games), static_cast<long long>(tally.clears),
                    static_cast<long long>(tally.hits));
        std::fflush(stdout);
      }
    }
  };
  const int status = pravonel::GameMain(game);
  const double elapsed = seconds();
  const std::int64_t peak = process_stats::PeakResidentBytes();

  std::printf("soak: %lld frames in %.1f s (%.1f us a frame): %lld random in %lld turns, "
              "%lld autoplay in %lld turns\n",
              static_cast<long long>(framesRun), elapsed,
              framesRun ? elapsed * 1e6 / static_cast<double>(framesRun) : 0.0,
              static_cast<long long>(tally.randomFrames),
              static_cast<long long>(tally.randomPhases),
              static_cast<long long>(tally.autoplayFrames),
              static_cast<long long>(tally.autoplayPhases));
  std::printf("soak: games %lld (retries %lld), cleared %lld, hits %lld, pauses %lld\n",
              static_cast<long long>(tally.games),
              static_cast<long long>(std::max<std::int64_t>(0, tally.games - 1)),
              static_cast<long long>(tally.clears), static_cast<long long>(tally.hits),
              static_cast<long long>(tally.pauses));
  std::printf("soak: forms reached");
  int formsSeen = 0;
  for (int i = 0; i < kForms; ++i) {
    std::printf(" %d:%lld", i + 1, static_cast<long long>(tally.formsReached[i]));
    if (tally.formsReached[i] > 0) ++formsSeen;
  }
  std::printf("\nsoak: most live bullets %d, most drawn objects %zu\n", tally.peakBullets,
              tally.peakObjects);
  std::printf("soak: peak resident memory %.1f MiB\n", MiB(peak));
  if (options.hash)
    std::printf("soak: hash %016llx\n", static_cast<unsigned long long>(frameHash.Value()));

  bool failed = false;
  auto fail = [&](const std::string& why) {
    std::printf("soak: FAILED: %s\n", why.c_str());
    failed = true;
  };
  if (status != 0) fail("the game did not start (status " + std::to_string(status) + ")");
  if (framesRun != options.frames)
    fail("the frame loop ended after " + std::to_string(framesRun) + " frames, not " +
         std::to_string(options.frames));
  if (!headless::Messages().empty())
    fail("the game showed a message: " + headless::Messages().front());
  if (options.frames >= 20'000 && tally.games == 0) fail("no game was ever started");
  if (options.frames >= 200'000 && (formsSeen < kForms || tally.clears == 0))
    fail("the run did not go through the whole game (" + std::to_string(formsSeen) +
         " forms, " + std::to_string(tally.clears) + " clears)");
  if (!checkpoints.empty()) {
    if (!Flat("heap", checkpoints, options.warmUp, &Checkpoint::heap, options.maxHeapGrowthMiB))
      fail("the heap kept growing after the warm-up");
    if (!Flat("resident memory", checkpoints, options.warmUp, &Checkpoint::resident,
              options.maxResidentGrowthMiB))
      fail("resident memory kept growing after the warm-up");
  }
  std::printf("soak: %s\n", failed ? "FAILED" : "clean");
  return failed ? 1 : 0;
}

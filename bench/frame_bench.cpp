// Whole frames with the real SDL2 backend: the floor (clear and flip only)
// and the title frame side by side, then the game's heaviest moments, each
// frame as the game runs it (clear, input, update, the draw pass with every
// bullet's double glow draw, texts, flip) but without the pacing sleep. Then
// the heap allocations of the drawing once everything has been drawn once.
//
//   frame_bench [--root DIR] [--quick]
//
// Runs under the video driver and renderer the environment names
// (scripts/bench.sh: Xvfb and the software renderer).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bench/support/alloc_count.h"
#include "bench/support/frame_parts.h"
#include "bench/support/peaks.h"
#include "bench/support/timing.h"
#include "bench/support/world.h"
#include "app/scene_manager.h"
#include "objects/object.h"
#include "platform/kit.h"
#include "objects/object_manager.h"
#include "scenes/game_texts.h"
#include "scenes/menus/options_page.h"
#include "scenes/scene.h"
#include "platform/sdl/sdl_probe.h"

namespace {

using bench::Clock;

constexpr double kBudgetMs = 16.0;

double EmptyFrame() {
  const Clock::time_point start = Clock::now();
  KitClearScreen();
  KitFlip();
  return bench::MsSince(start);
}

double GameFrame() { return bench::TimedFrame().Total(); }

struct Floors {
  bench::Summary empty, title;
};

// Empty and title frames in alternating blocks, so a change in the
// machine's load falls on both alike.
Floors MeasureFloors(int blocks) {
  std::vector<double> empty, title;
  bench::Frame();  // the title's first frame renders its texts
  for (int block = 0; block < blocks; ++block) {
    for (int i = 0; i < 20; ++i) empty.push_back(EmptyFrame());
    for (int i = 0; i < 20; ++i) title.push_back(GameFrame());
  }
  return {bench::Summarise(empty), bench::Summarise(title)};
}

struct Moment {
  bench::Summary frames;
  double worst = 0.0;  // the median over the runs of each run's slowest frame
  int bullets = 0;  // the most alive at the end of a frame
};

// Builds the moment `runs` times and times `frames` frames from each,
// after one run untimed: in a game, a moment's pictures and most of their
// turns have been drawn long before it comes.
Moment MeasureMoment(const std::function<void()>& build, int runs, int frames) {
  Moment moment;
  std::vector<double> all, worsts;
  build();
  for (int f = 0; f < frames; ++f) GameFrame();
  for (int run = 0; run < runs; ++run) {
    build();
    double worst = 0.0;
    for (int f = 0; f < frames; ++f) {
      const double ms = GameFrame();
      all.push_back(ms);
      worst = ms > worst ? ms : worst;
      moment.bullets = std::max(moment.bullets, bench::LiveBullets());
    }
    worsts.push_back(worst);
  }
  moment.frames = bench::Summarise(all);
  moment.worst = bench::Median(worsts);
  return moment;
}

void PrintMoment(const char* name, const Moment& m, double floor) {
  bench::PrintSummary(std::string(name) + " (" + std::to_string(m.bullets) + " bullets)", m.frames);
  std::printf("%-34s worst %.3f ms = %.1f %% of 16 ms (goal 25 %%), %.2f x the floor (goal 3)\n",
              "", m.worst, 100.0 * m.worst / kBudgetMs, m.worst / floor);
}

// OPTIONS pressed on the title: the screen opens in the next frame.
void OpenOptions() {
  pravonel::SceneClass& title = *pravonel::SceneManager::Instance().scene;
  for (pravonel::Object* object : title.objects)
    if (object->text == pravonel::texts::kOptions) object->OnClick();
  GameFrame();
}

// BACK pressed: the title is back after the next frame.
void CloseOptions() {
  const pravonel::OptionsPage* page = pravonel::SceneManager::Instance().scene->Options();
  const pravonel::Vec2 back = page->Spots().back().topLeft;
  pravonel::Object* button = nullptr;
  pravonel::ObjectManager::Instance().ForEachMain([&](pravonel::Object& object) {
    if (object.clickable && object.textPosition.x == back.x && object.textPosition.y == back.y)
      button = &object;
  });
  button->OnClick();
  GameFrame();
}

void BuildDefeat() {
  bench::BuildPeak2c();
  bench::PlaceDefeatingBullet();
}

// Where the time of a peak frame goes.
void PrintBreakdown(const char* name, const std::function<void()>& build, int runs, int frames) {
  std::vector<double> input, update, draw, overlay, late, sound, flip;
  for (int i = 0; i < runs * frames; ++i) {
    if (i % frames == 0) build();
    const bench::FrameParts p = bench::TimedFrame();
    input.push_back(p.input);
    update.push_back(p.update);
    draw.push_back(p.draw);
    overlay.push_back(p.overlay);
    late.push_back(p.late);
    sound.push_back(p.sound);
    flip.push_back(p.flip);
  }
  std::printf("%s, medians: input %.3f  update %.3f  draw %.3f  overlay %.3f  late %.3f  "
              "sound %.3f  flip %.3f ms\n",
              name, bench::Median(input), bench::Median(update), bench::Median(draw),
              bench::Median(overlay), bench::Median(late), bench::Median(sound),
              bench::Median(flip));
}

// Allocations per frame while drawing, once every picture and text of the
// moment has been drawn once: the moment is played through once first, then
// built again and counted.
void PrintDrawAllocations(const char* name, const std::function<void()>& build, int frames) {
  build();
  for (int f = 0; f < frames; ++f) bench::TimedFrame();
  build();
  std::uint64_t total = 0;
  const std::uint64_t cxxBefore = bench::CxxAllocations();
  const std::uint64_t sdlBefore = KitSdlAllocations();
  for (int f = 0; f < frames; ++f)
    total += bench::TimedFrame(bench::AllAllocations).drawAllocations;
  std::printf("%-34s %llu allocations while drawing in %d frames (%.1f a frame; whole frames: "
              "%llu C++, %llu SDL)\n",
              name, static_cast<unsigned long long>(total), frames,
              static_cast<double>(total) / frames,
              static_cast<unsigned long long>(bench::CxxAllocations() - cxxBefore),
              static_cast<unsigned long long>(KitSdlAllocations() - sdlBefore));
}

}  // namespace

int main(int argc, char** argv) {
  bool quick = false;
  for (int i = 1; i < argc; ++i) quick |= std::strcmp(argv[i], "--quick") == 0;
  KitSdlCountAllocations();
  if (!bench::StartWorld(bench::DataRoot(argc, argv))) return 1;
  int rate = 0, buffer = 0;
  const bool sound = KitSdlSoundFormat(&rate, &buffer);
  std::printf("== full frames: video driver %s, renderer %s, %s\n", KitSdlVideoDriver(),
              KitSdlRendererName(), sound ? "the mixer playing beside them" : "no sound device");
  const Floors floors = MeasureFloors(quick ? 5 : 25);
  const double floor = floors.empty.median;
  bench::PrintSummary("empty frame (clear + flip)", floors.empty);
  bench::PrintSummary("title frame", floors.title);
  std::printf("%-34s title / empty %.2f (goal 1.5)\n", "", floors.title.median / floor);
  PrintDrawAllocations("title", [] {}, 100);
  PrintBreakdown("title", [] {}, 1, 100);
  OpenOptions();
  std::vector<double> options;
  for (int i = 0; i < (quick ? 100 : 500); ++i) options.push_back(GameFrame());
  bench::PrintSummary("options screen frame", bench::Summarise(options));
  std::printf("%-34s options / empty %.2f (goal 1.5)\n", "",
              bench::Summarise(options).median / floor);
  PrintDrawAllocations("options screen", [] {}, 100);
  CloseOptions();

  const int runs = quick ? 2 : 7;
  PrintMoment("2c peak", MeasureMoment(bench::BuildPeak2c, runs, 60), floor);
  PrintMoment("3c peak", MeasureMoment(bench::BuildPeak3c, runs, 60), floor);
  PrintMoment("stage-2 defeat frame", MeasureMoment(BuildDefeat, runs * 3, 1), floor);
  PrintMoment("defeat and 30 frames on", MeasureMoment(BuildDefeat, runs, 31), floor);

  std::printf("== where the time goes\n");
  PrintBreakdown("2c peak", bench::BuildPeak2c, 1, 60);
  PrintBreakdown("3c peak", bench::BuildPeak3c, 1, 60);
  PrintBreakdown("stage-2 defeat frame", BuildDefeat, runs * 3, 1);
  PrintBreakdown("the 30 frames after it", [] {
    BuildDefeat();
    bench::TimedFrame();
  }, 1, 30);

  std::printf("== heap allocations in the draw path\n");
  PrintDrawAllocations("2c peak", bench::BuildPeak2c, 60);
  PrintDrawAllocations("3c peak", bench::BuildPeak3c, 60);
  PrintDrawAllocations("stage-2 defeat and 30 frames on", BuildDefeat, 31);
  bench::EndWorld();
  return 0;
}

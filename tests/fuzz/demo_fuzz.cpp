// The fuzz target: any bytes, as a demo or as a little program of input and
// autoplay turns, played from the title in a fresh game for a bounded
// number of frames.
//
//   Demo mode (the first byte is not 0): the bytes go to the demo parser.
//   A malformed demo must give one line naming the file and the line; a demo
//   that parses must write back to the same events, and is played.
//
//   Input mode (the first byte is 0): the bytes after it are a program of
//   input steps (keys, the pointer, both buttons, the wheel, Escape, clicks
//   on the buttons, a closed window) and autoplay turns, in which a fresh
//   autoplayer takes over from whatever the steps left.
//
//   Link mode (the first byte is 1): the bytes after it are the replay a
//   link carries, unpacked (its check added), and also a link's data as
//   written; either must read as a demo or give one line. A demo that
//   parses in demo mode must also come back from its link as the same
//   events.
//
// Either way the input the run took is played again in a fresh game, and the
// two traces must be the same: a game that depends on anything but its input
// and its seed shows up here. A broken promise aborts, so that libFuzzer (or
// the replay driver) reports the input.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/game.h"
#include "services/singletons.h"
#include "objects/object.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "scenes/game_texts.h"
#include "tests/fuzz/demo_fuzz.h"
#include "tools/headless/autoplay/autoplayer.h"
#include "app/replay/demo.h"
#include "app/replay/demo_writer.h"
#include "app/replay/input_recorder.h"
#include "app/replay/link_payload.h"
#include "app/replay/replay_link.h"
#include "services/base64url.h"
#include "services/raw_deflate.h"
#include "tools/headless/game_view.h"
#include "tools/headless/input_port.h"
#include "tools/headless/trace.h"

namespace pravonel::fuzz {
namespace {
Tally tally;
Limits limits;
}  // namespace
const Tally& Seen() { return tally; }
void SetLimits(const Limits& newLimits) { limits = newLimits; }
}  // namespace pravonel::fuzz

namespace {

using pravonel::fuzz::limits;
using pravonel::fuzz::tally;
using pravonel::runner::InputPort;
namespace demo = pravonel::demo;
namespace view = pravonel::view;
namespace texts = pravonel::texts;

constexpr const char* kFileName = "fuzz-input.dem";
constexpr int kTraceEvery = 20;

[[noreturn]] void Broken(const std::string& what) {
  std::fprintf(stderr, "demo fuzz: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

// What drives one frame's input; false ends the run before that frame.
using Driver = std::function<bool(std::int64_t frame, InputPort& port)>;

struct Played {
  std::string trace;
  std::vector<demo::Event> input;  // what really changed, frame by frame
  std::int64_t frames = 0;
};

// A fresh game from the title, as the program starts it, driven for at most
// `limit` frames.
Played Play(const Driver& drive, std::int64_t limit) {
  pravonel::DestroyAllSingletons();
  headless::Reset();
  KitSeedRandom(1);
  headless::SetRecording(false);
  headless::RecordSounds(false);
  Played played;
  std::ostringstream trace;
  pravonel::runner::Tracer tracer(&trace, kTraceEvery);
  InputPort port;
  pravonel::InputRecorder recorder;  // the game's own recorder, as in the window
  pravonel::GameOptions game;
  game.startupDirectory = PRAVONEL_SOURCE_DIR;
  game.hooks.beforeFrame = [&](std::int64_t frame) {
    if (frame >= limit) return false;
    return drive(frame, port);
  };
  game.hooks.afterFrame = [&](std::int64_t frame) {
    tracer.Observe(frame);
    recorder.Observe(frame);
    played.frames = frame + 1;
  };
  if (pravonel::GameMain(game) != 0) Broken("the game did not start");
  tracer.Finish(played.frames);
  tally.frames += played.frames;
  played.trace = trace.str();
  played.input = recorder.Events();
  if (port.Closed())
    played.input.push_back({.frame = played.frames, .type = demo::EventType::Close});
  headless::Reset();
  return played;
}

// `asRead`: the events are what a game read (its recorded input), played as
// the game's own replays play them: the key bindings and the menu keys do
// not act on them again (else a menu key the game read, recorded beside the
// pointer it moved, would move the pointer a second time).
Played PlayEvents(std::vector<demo::Event> events, std::int64_t limit, bool asRead = false) {
  auto player = std::make_shared<pravonel::DemoPlayer>(std::move(events));
  return Play(
      [player, asRead](std::int64_t frame, InputPort& port) {
        if (asRead && frame == 0) KitReplayInput(1);
        player->Feed(frame, port);
        return true;
      },
      limit);
}

// The events written as a demo must read back as the same events.
void ExpectRoundTrip(const std::vector<demo::Event>& events, const char* what) {
  const std::string text = demo::Text(events, {"fuzz"});
  const demo::ParseResult again = demo::Parse(text, kFileName);
  if (const auto* error = std::get_if<demo::Error>(&again))
    Broken(std::string(what) + " written as a demo does not read back: " + error->Describe());
  if (std::get<std::vector<demo::Event>>(again) != events)
    Broken(std::string(what) + " written as a demo reads back as other events");
}

// The input the run took, played again in a fresh game, gives the same trace.
void ExpectSameReplay(const Played& first, const char* what) {
  ExpectRoundTrip(first.input, what);
  const Played second = PlayEvents(first.input, first.frames, true);
  if (second.trace != first.trace)
    Broken(std::string(what) + ": the recorded input played again gives another trace:\n" +
           first.trace + "---- against ----\n" + second.trace);
}

// One line: "fuzz-input.dem:LINE: what", LINE within the text.
void ExpectGoodMessage(const demo::Error& error, std::string_view text) {
  const std::string message = error.Describe();
  if (message.find('\n') != std::string::npos || message.find('\r') != std::string::npos)
    Broken("the message of a malformed demo is not one line: " + message);
  std::size_t lines = 1;
  for (char c : text) lines += c == '\n';
  if (error.file != kFileName || error.line < 1 || static_cast<std::size_t>(error.line) > lines)
    Broken("the message of a malformed demo does not name the file and a line: " + message);
  const std::string prefix = std::string(kFileName) + ":" + std::to_string(error.line) + ": ";
  if (message.rfind(prefix, 0) != 0 || message.size() == prefix.size())
    Broken("the message of a malformed demo does not start with file and line: " + message);
}

// ---- Links ------------------------------------------------------------------

// One line, naming the link.
void ExpectGoodLinkMessage(const std::string& problem) {
  if (problem.find('\n') != std::string::npos || problem.find('\r') != std::string::npos)
    Broken("the message of a bad link is not one line: " + problem);
  if (problem.rfind("link", 0) != 0) Broken("the message of a bad link does not name it: " + problem);
}

// A demo's link comes back as its events, unless no link can carry it (a
// header a link refuses), which is said in one line.
void ExpectLinkRoundTrip(std::string_view text, const std::vector<demo::Event>& events) {
  if (text.empty()) return;
  std::string problem;
  const std::optional<std::string> link = pravonel::LinkOfDemoText(text, kFileName, problem);
  if (!link) {
    if (problem.rfind(kFileName, 0) != 0 || problem.find('\n') != std::string::npos)
      Broken("a demo that no link carries is not named in one line: " + problem);
    return;
  }
  const std::optional<std::string> back = pravonel::DemoTextOfLink(*link, problem);
  if (!back) Broken("a demo's own link does not read: " + problem);
  const demo::ParseResult again = demo::Parse(*back, kFileName);
  if (!std::holds_alternative<std::vector<demo::Event>>(again) ||
      std::get<std::vector<demo::Event>>(again) != events)
    Broken("a demo's link reads back as other events");
}

void RunLink(std::string_view bytes) {
  ++tally.links;
  std::string problem;
  // The bytes as a link's data, whatever they hold.
  if (!pravonel::DemoTextOfLink("r1." + std::string(bytes), problem)) ExpectGoodLinkMessage(problem);
  // The bytes as what a link unpacks to, its check added, so that the
  // reading goes past it.
  std::string unpacked(bytes);
  const std::uint32_t crc = pravonel::Crc32(unpacked);
  for (int shift = 24; shift >= 0; shift -= 8) unpacked += static_cast<char>((crc >> shift) & 0xFF);
  const std::string link = "r1." + pravonel::Base64UrlEncode(pravonel::Deflate(unpacked));
  const std::optional<std::string> text = pravonel::DemoTextOfLink(link, problem);
  if (!text) return ExpectGoodLinkMessage(problem);
  ++tally.linksRead;
  const std::optional<pravonel::link::Linked> linked = pravonel::link::Unpack(unpacked, problem);
  if (!linked) Broken("a link that reads does not unpack: " + problem);
  const demo::ParseResult parsed = demo::Parse(*text, kFileName);
  if (!std::holds_alternative<std::vector<demo::Event>>(parsed) ||
      std::get<std::vector<demo::Event>>(parsed) != linked->events)
    Broken("a link's demo does not read as the events it unpacked to");
  // Packed again, the same replay.
  const std::optional<pravonel::link::Linked> again =
      pravonel::link::Unpack(pravonel::link::Pack(*linked), problem);
  if (!again || !(*again == *linked)) Broken("a link's replay packed again is another: " + problem);
}

void RunDemo(std::string_view text) {
  demo::ParseResult parsed = demo::Parse(text, kFileName);
  if (const auto* error = std::get_if<demo::Error>(&parsed)) {
    ExpectGoodMessage(*error, text);
    ++tally.malformed;
    if (tally.messages.size() < 4) tally.messages.push_back(error->Describe());
    return;
  }
  std::vector<demo::Event>& events = std::get<std::vector<demo::Event>>(parsed);
  for (std::size_t i = 1; i < events.size(); ++i)
    if (events[i].frame < events[i - 1].frame) Broken("the parser let unsorted events through");
  ExpectRoundTrip(events, "the demo");
  ExpectLinkRoundTrip(text, events);
  ++tally.demos;
  const std::int64_t last = events.empty() ? 0 : events.back().frame;
  // Two seconds past the last event, within the limit.
  const std::int64_t limit = std::min(last, limits.demoFrames - 120) + 120;
  ExpectSameReplay(PlayEvents(std::move(events), limit), "the demo");
}

// ---- Input mode -----------------------------------------------------------

// The steps of a program, read a byte at a time (zeros after the end).
class Program {
 public:
  Program(const std::uint8_t* data, std::size_t size) : at_(data), end_(data + size) {}

  // The input of one frame; false once the program is done.
  bool Frame(std::int64_t frame, InputPort& port) {
    for (int instant = 0;; ++instant) {
      if (!steps_.empty()) {
        steps_.front()(port);
        steps_.pop_front();
        return true;
      }
      if (autoplayFrames_ > 0) {
        --autoplayFrames_;
        player_->Act(frame, port);
        return true;
      }
      if (waitFrames_ > 0) {
        --waitFrames_;
        return true;
      }
      if (at_ == end_) return false;
      // Instant steps share the frame; a long run of them still moves on.
      if (instant >= 64) return true;
      Step(port);
    }
  }

 private:
  int Byte() { return at_ < end_ ? *at_++ : 0; }

  void Click(const char* text) {
    steps_.push_back([text](InputPort& port) {
      if (const pravonel::Object* button = view::Button(text)) {
        port.SetButton(demo::kRightButton, false);
        port.SetPointer(static_cast<int>(button->textPosition.x + button->size.x / 2),
                        static_cast<int>(button->textPosition.y + button->size.y / 2));
        port.SetButton(demo::kLeftButton, false);
      }
    });
    steps_.push_back([](InputPort& port) { port.SetButton(demo::kLeftButton, true); });
    steps_.push_back([](InputPort& port) { port.SetButton(demo::kLeftButton, false); });
  }

  // A turn of the wheel. The two extreme bytes are a storm instead: as many
  // of the largest turns a demo line may bring as carry the sum past the int
  // range before the game reads it.
  static void Spin(InputPort& port, int turns) {
    constexpr int kStormEvents = 2200;
    if (turns != INT8_MAX && turns != INT8_MIN) {
      port.Wheel(turns);
      return;
    }
    for (int i = 0; i < kStormEvents; ++i)
      port.Wheel(turns > 0 ? demo::kMaxWheel : -demo::kMaxWheel);
  }

  void Step(InputPort& port) {
    const int op = Byte();
    switch (op % 13) {
      case 0: waitFrames_ = Byte() + 1; break;
      case 1: {
        const int key = Byte();
        port.SetKey(key, !port.KeyDown(key));
        break;
      }
      case 2: {
        const int x = Byte() * 3 - 64, y = Byte() * 2 - 16;
        port.SetPointer(x, y);
        break;
      }
      case 3: port.SetButton(demo::kLeftButton, !port.ButtonDown(demo::kLeftButton)); break;
      case 4: port.SetButton(demo::kRightButton, !port.ButtonDown(demo::kRightButton)); break;
      case 5: Spin(port, static_cast<std::int8_t>(Byte())); break;
      case 6:
        port.SetKey(KIT_KEY_ESCAPE, true);
        steps_.push_back([](InputPort& p) { p.SetKey(KIT_KEY_ESCAPE, false); });
        break;
      case 7: Click(texts::kStartGame); break;
      case 8: Click(texts::kRetryGame); break;
      case 9:
        // EXIT GAME ends the run, as it ends the program; rarely, or every
        // program would soon stop there.
        if (op >= 0xF0) Click(texts::kExitGame);
        break;
      case 10:
        // A fresh autoplayer takes over for up to 1024 frames.
        player_ = std::make_unique<pravonel::autoplay::Autoplayer>();
        autoplayFrames_ = (Byte() + 1) * 4;
        break;
      case 11: {
        const int x = Byte(), y = Byte();
        port.SetPointer(port.PointerX() + static_cast<std::int8_t>(x),
                        port.PointerY() + static_cast<std::int8_t>(y));
        break;
      }
      case 12:
        if (op >= 0xF0) port.Close();  // as rarely as EXIT GAME
        break;
    }
  }

  const std::uint8_t* at_;
  const std::uint8_t* end_;
  std::deque<std::function<void(InputPort&)>> steps_;
  std::unique_ptr<pravonel::autoplay::Autoplayer> player_;
  int autoplayFrames_ = 0;
  int waitFrames_ = 0;
};

void RunProgram(const std::uint8_t* data, std::size_t size) {
  ++tally.programs;
  auto program = std::make_shared<Program>(data, size);
  const Played played = Play(
      [program](std::int64_t frame, InputPort& port) { return program->Frame(frame, port); },
      limits.programFrames);
  ExpectSameReplay(played, "the input program");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 0 && data[0] == 0) RunProgram(data + 1, size - 1);
  else if (size > 0 && data[0] == 1) RunLink(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  else RunDemo(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}

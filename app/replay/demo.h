// Demos: recorded input, one event a line, sorted by frame. Every input
// holds until it is changed; frame 0 is the first frame of a run.
//
//   <frame> key <code> down|up
//   <frame> pointer <x> <y>
//   <frame> button left|right down|up
//   <frame> wheel <n>
//   <frame> close
//   <frame> pad added|removed
//   <frame> pad stick left|right <x> <y>
//   <frame> pad button <name> down|up
//   <frame> pad trigger left|right <value>
//   <frame> digest <16 hex digits>   the game's state before frame <frame>
//                                    runs, as the recording game saw it
//
// '#' starts a comment that runs to the end of the line. Two comment lines
// of the header carry meaning: "# run: <options>" (what a headless replay
// needs: --seed, --frames ...) and "# version: <version>" (the game that
// recorded it).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/kit.h"

namespace pravonel::demo {

enum class EventType {
  Key, Pointer, Button, Wheel, Close,
  PadAdded, PadRemoved, PadStick, PadButton, PadTrigger,
  Digest,
};
enum MouseButton { kLeftButton = KIT_MOUSE_LEFT, kRightButton = KIT_MOUSE_RIGHT };
enum PadSide { kPadLeft = 0, kPadRight = 1 };            // a pad's stick or trigger

// The pad buttons by name, SDL's names; index i is the kit's bit 1 << i.
constexpr const char* kPadButtonNames[] = {
    "a",          "b",           "x",            "y",             "back",
    "guide",      "start",       "leftstick",    "rightstick",    "leftshoulder",
    "rightshoulder", "dpup",     "dpdown",       "dpleft",        "dpright",
};

struct Event {
  std::int64_t frame = 0;
  EventType type = EventType::Close;
  int a = 0;          // key code, pointer or stick x, button bit, wheel amount,
                      // pad button index or trigger value
  int b = 0;          // pointer or stick y
  bool down = false;  // key, button and pad button
  int side = kPadLeft;  // pad stick and trigger
  std::uint64_t digest = 0;  // the state digest of a checkpoint

  bool operator==(const Event&) const = default;
};

// What is wrong with a demo, and where.
struct Error {
  std::string file;
  int line = 0;  // 0 when the file as a whole is at fault
  std::string what;

  // "FILE:LINE: what" (or "FILE: what"), one line.
  std::string Describe() const;
};

using ParseResult = std::variant<std::vector<Event>, Error>;

// The largest values a demo may hold.
constexpr std::int64_t kMaxFrame = 1'000'000'000'000;
constexpr int kMaxCoordinate = 100'000;
constexpr int kMaxWheel = 1'000'000;
constexpr int kPadAxisLow = -32768, kPadAxisHigh = 32767, kPadTriggerHigh = 32767;
constexpr std::size_t kMaxLineLength = 4096;
constexpr std::size_t kMaxFileBytes = 64u << 20;
constexpr std::size_t kDigestDigits = 16;

// The words of a line: the runs of characters between spaces and tabs.
std::vector<std::string_view> Tokens(std::string_view line);
// Text from a demo as it can be shown in a one-line message on a terminal:
// printable ASCII as it is, every other byte as \xNN (an escape code never
// reaches the terminal), cut after `longest` bytes with "...".
std::string Printable(std::string_view text, std::size_t longest = 32);
// Parses demo text; `file` only names the source in errors.
ParseResult Parse(std::string_view text, const std::string& file);
// Reads and parses a demo file.
ParseResult Load(const std::string& path);
// Reads a demo file's text (the checks Load makes before it parses).
std::variant<std::string, Error> ReadText(const std::string& path);
// Reads at most `bytes` of a demo file's start, after the same checks: what
// a list needs of a demo's header without reading it whole.
std::variant<std::string, Error> ReadHead(const std::string& path, std::size_t bytes);

// The header is the comment lines before the first event, within this much
// of the file's start.
inline constexpr std::size_t kMaxHeaderBytes = 64u << 10;
// The value of the first header comment "# <key>: <value>" ("" when there is
// none): HeaderValue(text, "run") gives the run line's options.
std::string HeaderValue(std::string_view text, std::string_view key);

}  // namespace pravonel::demo

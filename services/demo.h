// Demos: recorded input, one event a line, sorted by frame. Every input
// holds until it is changed; frame 0 is the first frame of a run.
//
//   <frame> key <code> down|up
//   <frame> pointer <x> <y>
//   <frame> button left|right down|up
//   <frame> wheel <n>
//   <frame> close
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

namespace pravonel::demo {

enum class EventType { Key, Pointer, Button, Wheel, Close, Digest };
enum MouseButton { kLeftButton = 1, kRightButton = 2 };  // the kit's button bits

struct Event {
  std::int64_t frame = 0;
  EventType type = EventType::Close;
  int a = 0;          // key code, pointer x, button bit or wheel amount
  int b = 0;          // pointer y
  bool down = false;  // key and button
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
constexpr std::size_t kMaxLineLength = 4096;
constexpr std::size_t kMaxFileBytes = 64u << 20;
constexpr std::size_t kDigestDigits = 16;

// Parses demo text; `file` only names the source in errors.
ParseResult Parse(std::string_view text, const std::string& file);
// Reads and parses a demo file.
ParseResult Load(const std::string& path);
// Reads a demo file's text (the checks Load makes before it parses).
std::variant<std::string, Error> ReadText(const std::string& path);

// The value of the first header comment "# <key>: <value>" ("" when there is
// none): HeaderValue(text, "run") gives the run line's options.
std::string HeaderValue(std::string_view text, std::string_view key);

}  // namespace pravonel::demo

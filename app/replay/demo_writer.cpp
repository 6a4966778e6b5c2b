/*
 * Turns events into demo lines and puts the finished text in a file. Format makes one line, Text
 * joins header and event lines, and Write passes that text to WriteText, which reports a failure
 * through `problem`. Events come out in the order given, without sorting or range checks, so the
 * caller must supply them sorted by frame.
 */
#include "app/replay/demo_writer.h"

#include <cstdio>
#include <iterator>

#include "services/atomic_file.h"

namespace pravonel::demo {
namespace {

const char* Side(const Event& event) { return event.side == kPadRight ? "right" : "left"; }

const char* ButtonName(const Event& event) {
  // The table has 15 names, so 0 to 14 are known; another index falls back to "a" instead of
  // reading past the array.
  const bool known = event.a >= 0 && event.a < static_cast<int>(std::size(kPadButtonNames));
  return known ? kPadButtonNames[event.a] : "a";
}

}  // namespace

std::string Format(const Event& event) {
  const std::string frame = std::to_string(event.frame);
  // Only the key, button and pad button lines append this.
  const char* state = event.down ? " down" : " up";
  switch (event.type) {
    case EventType::Key: return frame + " key " + std::to_string(event.a) + state;
    case EventType::Pointer:
      return frame + " pointer " + std::to_string(event.a) + " " + std::to_string(event.b);
    case EventType::Button:
      return frame + " button " + (event.a == kRightButton ? "right" : "left") + state;
    case EventType::Wheel: return frame + " wheel " + std::to_string(event.a);
    case EventType::Close: return frame + " close";
    case EventType::PadAdded: return frame + " pad added";
    case EventType::PadRemoved: return frame + " pad removed";
    case EventType::PadStick:
      return frame + " pad stick " + Side(event) + " " + std::to_string(event.a) + " " +
             std::to_string(event.b);
    case EventType::PadButton:
      return frame + " pad button " + ButtonName(event) + state;
    case EventType::PadTrigger:
      return frame + " pad trigger " + Side(event) + " " + std::to_string(event.a);
    case EventType::Digest: {
      // One byte more than the digits, for the terminating zero. Zero padding keeps the width
      // fixed: 255 becomes 00000000000000ff.
      char hex[kDigestDigits + 1];
      std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(event.digest));
      return frame + " digest " + hex;
    }
  }
  // Reached only when `type` holds none of the enumerators.
  return frame + " close";
}

std::string Text(const std::vector<Event>& events, const std::vector<std::string>& header) {
  std::string text;
  for (const std::string& line : header) text += "# " + line + "\n";
  for (const Event& event : events) text += Format(event) + "\n";
  return text;
}

bool Write(const std::string& path, const std::vector<Event>& events,
           const std::vector<std::string>& header, std::string& problem) {
  return WriteText(path, Text(events, header), problem);
}

bool WriteText(const std::string& path, std::string_view text, std::string& problem) {
  // Through a temporary file: a full disk never leaves a cut demo behind.
  problem = WriteFileAtomically(path, text);
  // An empty string means success, which also clears an older message in `problem`.
  if (problem.empty()) return true;
  problem = DescribeWriteError(problem, path, "the demo");
  return false;
}

}  // namespace pravonel::demo

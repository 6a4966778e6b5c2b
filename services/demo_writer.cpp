/*
 * Turns recorded events into demo text and saves it. Write takes the whole text from Text, which
 * calls Format once per event. Events keep the order given, since nothing here sorts them.
 */
#include "services/demo_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace pravonel::demo {

std::string Format(const Event& event) {
  const std::string frame = std::to_string(event.frame);
  const char* state = event.down ? " down" : " up";
  switch (event.type) {
    case EventType::Key: return frame + " key " + std::to_string(event.a) + state;
    case EventType::Pointer:
      return frame + " pointer " + std::to_string(event.a) + " " + std::to_string(event.b);
    case EventType::Button:
      return frame + " button " + (event.a == kRightButton ? "right" : "left") + state;
    case EventType::Wheel: return frame + " wheel " + std::to_string(event.a);
    case EventType::Close: return frame + " close";
    case EventType::Digest: {
      // Room for sixteen digits and the terminating zero; shorter values are padded, so 255
      // becomes 00000000000000ff.
      char hex[kDigestDigits + 1];
      std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(event.digest));
      return frame + " digest " + hex;
    }
  }
  // Reached only when type holds a value outside the enum.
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
  // Binary mode keeps each line end a single \n on every platform, and an old file's content is
  // dropped.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out << Text(events, header);
  if (!out) {
    problem = path + ": cannot write the demo: " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace pravonel::demo

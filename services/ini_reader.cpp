/*
 * Walks the text once, cutting off one line at a time by shrinking the view, and hands each
 * trimmed key and value to the callback together with the latest section name. Keys and values are
 * views into the caller's text, not copies.
 */
#include "services/ini_reader.h"

#include <string>

namespace pravonel {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kSpaces = " \t\r\f\v";

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kSpaces);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpaces) - first + 1);
}

// A value ends at a ';' that follows a space: "60 ; the default".
std::string_view WithoutComment(std::string_view value) {
  // Starting at 1 keeps a ';' that opens the value, and "a;b" stays whole because no space
  // precedes its ';'.
  for (std::size_t i = 1; i < value.size(); ++i)
    if (value[i] == ';' && kSpaces.find(value[i - 1]) != std::string_view::npos)
      return Trimmed(value.substr(0, i));
  return value;
}

}  // namespace

int ReadIni(std::string_view text, const IniTaker& take) {
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  std::string section;
  int firstBad = 0;
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = Trimmed(text.substr(0, end));
    // Without the npos case, end + 1 would wrap to 0 and the last line would be read forever.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    bool good = false;
    if (line.front() == '[') {
      const std::size_t close = line.find(']');
      good = close != std::string_view::npos;
      // A header without ']' leaves the preceding section in force for the values after it.
      if (good) section = std::string(Trimmed(line.substr(1, close - 1)));
    } else if (const std::size_t split = line.find_first_of("=:"); split != std::string_view::npos) {
      const std::string_view key = Trimmed(line.substr(0, split));
      good = !key.empty();
      if (good) take(section, key, WithoutComment(Trimmed(line.substr(split + 1))));
    }
    if (!good && firstBad == 0) firstBad = number;
  }
  return firstBad;
}

}  // namespace pravonel

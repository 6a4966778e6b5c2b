#include "services/say.h"

#include <cstdio>

namespace pravonel {
namespace {

constexpr unsigned char kDelete = 0x7F;

// The length of the good UTF-8 character at the start of `text` that is not
// a control character (C1 controls are U+0080 to U+009F), or 0.
std::size_t PrintableCharacter(std::string_view text) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead >= 0x20 && lead < kDelete) return 1;
  std::size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  if (length == 0 || text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i)
    if ((byte(i) & 0xC0) != 0x80) return 0;
  if (lead == 0xC2 && byte(1) < 0xA0) return 0;                // a C1 control
  if (lead == 0xE0 && byte(1) < 0xA0) return 0;                // an overlong form
  if (lead == 0xED && byte(1) >= 0xA0) return 0;               // a surrogate
  if (lead == 0xF0 && byte(1) < 0x90) return 0;                // an overlong form
  if (lead == 0xF4 && byte(1) >= 0x90) return 0;               // beyond Unicode
  return length;
}

}  // namespace

std::string ShownText(std::string_view text, std::size_t longest) {
  std::string shown;
  std::size_t i = 0;
  while (i < text.size() && i < longest) {
    const std::size_t length = PrintableCharacter(text.substr(i));
    if (length > 0) {
      shown.append(text.substr(i, length));
      i += length;
      continue;
    }
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(text[i]));
    shown += escaped;
    ++i;
  }
  if (i < text.size()) shown += "...";
  return shown;
}

// Built by appending: GCC 12's -Wrestrict misreads a chain of string + at -O3.
std::string Quoted(std::string_view text, std::size_t longest) {
  std::string quoted(1, '\'');
  quoted += ShownText(text, longest);
  quoted += '\'';
  return quoted;
}

void Say(std::string_view line) {
  std::fprintf(stderr, "pravonel: %s\n", ShownText(line, line.size()).c_str());
}

}  // namespace pravonel

#include "services/base64url.h"

#include <array>
#include <cstdint>
#include <cstdio>

namespace pravonel {
namespace {

constexpr char kAlphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr int kNotInAlphabet = -1;
constexpr int kBitsPerChar = 6;

constexpr std::array<int, 256> Values() {
  std::array<int, 256> values{};
  for (int& value : values) value = kNotInAlphabet;
  for (int i = 0; i < 64; ++i) values[static_cast<unsigned char>(kAlphabet[i])] = i;
  return values;
}
constexpr std::array<int, 256> kValues = Values();

// The character as a message shows it: itself when printable, else its code.
std::string Shown(unsigned char c) {
  char text[16];
  if (c > 0x20 && c < 0x7F) std::snprintf(text, sizeof text, "'%c'", c);
  else std::snprintf(text, sizeof text, "byte 0x%02X", c);
  return text;
}

}  // namespace

std::string Base64UrlEncode(std::string_view bytes) {
  std::string text;
  text.reserve((bytes.size() * 4 + 2) / 3);
  std::uint32_t bits = 0;
  int held = 0;
  for (const char byte : bytes) {
    bits = (bits << 8) | static_cast<unsigned char>(byte);
    held += 8;
    while (held >= kBitsPerChar) {
      held -= kBitsPerChar;
      text += kAlphabet[(bits >> held) & 0x3F];
    }
  }
  if (held > 0) text += kAlphabet[(bits << (kBitsPerChar - held)) & 0x3F];
  return text;
}

std::optional<std::string> Base64UrlDecode(std::string_view text, std::string& problem) {
  // Four characters hold three bytes; one character left over holds none.
  if (text.size() % 4 == 1) {
    problem = "it is cut short (" + std::to_string(text.size()) +
              " characters cannot be whole bytes)";
    return std::nullopt;
  }
  std::string bytes;
  bytes.reserve(text.size() * 3 / 4);
  std::uint32_t bits = 0;
  int held = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const int value = kValues[c];
    if (value == kNotInAlphabet) {
      problem = "character " + std::to_string(i + 1) + " is " + Shown(c) +
                ", which no link holds (only letters, digits, - and _)";
      return std::nullopt;
    }
    bits = (bits << kBitsPerChar) | static_cast<std::uint32_t>(value);
    held += kBitsPerChar;
    if (held >= 8) {
      held -= 8;
      bytes += static_cast<char>((bits >> held) & 0xFF);
    }
  }
  // The bits left over belong to no byte and are written as zeros: a last
  // character with any of them set was changed, and would else go unseen.
  if (held > 0 && (bits & ((1u << held) - 1)) != 0) {
    problem = "it is cut short or changed (character " + std::to_string(text.size()) + ", " +
              Shown(static_cast<unsigned char>(text.back())) + ", cannot end a link)";
    return std::nullopt;
  }
  return bytes;
}

}  // namespace pravonel

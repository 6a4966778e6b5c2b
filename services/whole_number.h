// A whole decimal number read from text, within bounds: the one reading of
// numbers for the command lines, the demo format and the settings file.
#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace pravonel {

// The number `text` spells in full (a leading '-' allowed for signed types),
// when it lies within [low, high]; nullopt for anything else, including
// blanks, signs of '+', trailing characters and overflow.
template <class Number>
std::optional<Number> WholeNumber(std::string_view text, Number low, Number high) {
  Number value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace pravonel

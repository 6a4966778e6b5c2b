// The lines of a text, each without its line end ("\n"; a "\r" before it
// stays): the one way the demo header and the settings file are walked.
#pragma once

#include <string_view>
#include <vector>

namespace pravonel {

// A last line without a line end counts; an empty text has no lines.
inline std::vector<std::string_view> TextLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace pravonel

// Writing demos: the text form of events, and a file of them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/replay/demo.h"

namespace pravonel::demo {

// One line without its line end, as Parse reads it back.
std::string Format(const Event& event);
// The whole demo text: the comment lines of `header` (each prefixed with
// "# "), then one event a line.
std::string Text(const std::vector<Event>& events, const std::vector<std::string>& header);
// Writes the demo; false (and `problem` set) when the file cannot be written.
bool Write(const std::string& path, const std::vector<Event>& events,
           const std::vector<std::string>& header, std::string& problem);
// Writes a demo's whole text, as Write does.
bool WriteText(const std::string& path, std::string_view text, std::string& problem);

}  // namespace pravonel::demo

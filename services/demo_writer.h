// Writing demos: the text form of events, and a file of them.
#pragma once

#include <string>
#include <vector>

#include "services/demo.h"

namespace pravonel::demo {

// One line without its line end, as Parse reads it back.
std::string Format(const Event& event);
// The whole demo text: the comment lines of `header` (each prefixed with
// "# "), then one event a line.
std::string Text(const std::vector<Event>& events, const std::vector<std::string>& header);
// Writes the demo; false (and `problem` set) when the file cannot be written.
bool Write(const std::string& path, const std::vector<Event>& events,
           const std::vector<std::string>& header, std::string& problem);

}  // namespace pravonel::demo

// The settings file's shape, read line by line: "[section]" lines, "key =
// value" (or "key: value") lines, blank lines and comments (a line starting
// with ';' or '#', and from a ';' after a space to the end of a value).
// Spaces around names and values do not count, nor a UTF-8 byte order
// mark at the start or a '\r' before a line's end.
#pragma once

#include <functional>
#include <string_view>

namespace pravonel {

// Calls `take` for every value in order, with its section ("" before the
// first). Returns 0, or the number (from 1) of the first line that is none
// of the above; the lines after it are still read.
using IniTaker = std::function<void(std::string_view section, std::string_view key,
                                    std::string_view value)>;
int ReadIni(std::string_view text, const IniTaker& take);

}  // namespace pravonel

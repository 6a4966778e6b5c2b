// A small file read whole: the settings, the progress and the demos read
// theirs so, after looking at what the file is (file_kind.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace pravonel {

// Appends the bytes of the regular file `file`, of at most `maxBytes`, to
// `text`. False with `why` when it is not one (WhyNotReadable's words), it
// cannot be opened ("it cannot be read (<reason>)"), a read fails, or it grew
// past `maxBytes` while it was read.
bool ReadWholeFile(const std::filesystem::path& file, std::uintmax_t maxBytes, std::string& text,
                   std::string& why);

}  // namespace pravonel

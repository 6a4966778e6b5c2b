// A small file read whole: the settings and the progress read theirs so,
// once they know it is a regular file of a size they accept.
#pragma once

#include <filesystem>
#include <string>

namespace pravonel {

// Appends the file's bytes to `text`. False with `why` ("cannot be read
// (<reason>)") when it cannot be opened or a read fails.
bool ReadWholeFile(const std::filesystem::path& file, std::string& text, std::string& why);

}  // namespace pravonel

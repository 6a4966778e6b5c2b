// What a file is, in the words a message to the player uses: a settings file
// or a replay is only ever a regular file, and anything else is named.
#pragma once

#include <filesystem>
#include <string>

namespace pravonel {

// "a folder", "a FIFO", "a device", "a socket", "a regular file", "missing",
// "an unknown kind of file"; a link is followed.
std::string FileKind(const std::filesystem::file_status& status);

// A file that is there and is not a regular one: a device, a pipe, a
// folder (/dev/null, /dev/stdout). A link is followed.
bool IsSpecialFile(const std::filesystem::file_status& status);
bool IsSpecialFile(const std::filesystem::path& path);

}  // namespace pravonel

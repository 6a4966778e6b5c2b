// What a file is, in the words a message to the player uses: a settings file
// or a replay is only ever a regular file, and anything else is named.
#pragma once

#include <cstdint>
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

// "" when `path` leads (a link followed) to a regular file of at most
// `maxBytes`, else why it is not to be read, in a message's words: the
// system's reason ("No such file or directory"), "it is a FIFO", "it is
// larger than 64 MB". Every file the game reads is looked at so before it
// is opened: opening a FIFO blocks until a writer comes, and a device such
// as /dev/zero never ends.
std::string WhyNotReadable(const std::filesystem::path& path, std::uintmax_t maxBytes);

// A size as a message gives it: "64 MB", "64 KB", "100 bytes".
std::string SizeText(std::uintmax_t bytes);

// Whether two names lead to one file (an output that is its own input would
// destroy what it is made from). Compares the files, not the names: an
// existing file by its identity (a symbolic or hard link, "./name"), a file
// still to be made by where its name leads. Special files, which are never
// truncated and may take several outputs, are never the same file.
bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace pravonel

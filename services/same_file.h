// Whether two names lead to one file: an output that is its own input would
// destroy what it is made from.
#pragma once

#include <filesystem>

namespace pravonel {

// True for a device, a pipe or another file that is neither absent nor
// regular (/dev/null, /dev/stdout): it is never truncated and may take
// several outputs.
bool IsSpecialFile(const std::filesystem::path& path);

// Compares the files, not the names: an existing file by its identity (a
// symbolic or hard link, "./name"), a file still to be made by where its
// name leads. Special files are never the same file.
bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace pravonel

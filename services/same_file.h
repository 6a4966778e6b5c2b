// Whether two names lead to one file: an output that is its own input would
// destroy what it is made from.
#pragma once

#include <filesystem>

namespace pravonel {

// Compares the files, not the names: an existing file by its identity (a
// symbolic or hard link, "./name"), a file still to be made by where its
// name leads. Special files (IsSpecialFile: a device or a pipe, which is
// never truncated and may take several outputs) are never the same file.
bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace pravonel

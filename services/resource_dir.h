// The start-up directory: where the program was started, recorded once at
// start-up. Every data path is built from it, so nothing depends on the
// working directory the process happens to stand in later. An installed
// game started from a directory without data/ reads the data installed
// beside it instead.
#pragma once

#include <filesystem>

namespace pravonel {

void RecordStartupDirectory(const std::filesystem::path& directory);
const std::filesystem::path& StartupDirectory();
// The directory that holds data/: the start-up directory when it has one,
// else the installed data directory found from the executable.
const std::filesystem::path& DataRoot();
// A path below the data root ("data/graph" + "player02.png").
std::filesystem::path DataPath(const std::filesystem::path& relative);

// Where the installed data lies, seen from the executable's directory.
std::filesystem::path InstalledDataRoot(const std::filesystem::path& executableDirectory);

}  // namespace pravonel

// The start-up directory: where the program was started, recorded once at
// start-up. Every data path is built from it, so nothing depends on the
// working directory the process happens to stand in later.
#pragma once

#include <filesystem>

namespace pravonel {

void RecordStartupDirectory(const std::filesystem::path& directory);
const std::filesystem::path& StartupDirectory();
// A path below the start-up directory ("data/graph" + "player02.png").
std::filesystem::path DataPath(const std::filesystem::path& relative);

}  // namespace pravonel

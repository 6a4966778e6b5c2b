// The start-up directory: where the program was started, recorded once at
// start-up, and the data root chosen from it. Every data path is built from
// the data root, so nothing depends on the working directory the process
// happens to stand in later. The data root is, in this order: the folder
// PRAVONEL_DATA names, the start-up directory, the data installed beside the
// executable; each only when it holds the game's data.
#pragma once

#include <filesystem>

namespace pravonel {

void RecordStartupDirectory(const std::filesystem::path& directory);
const std::filesystem::path& StartupDirectory();
// The directory that holds data/.
const std::filesystem::path& DataRoot();
// A path below the data root ("data/graph" + "player02.png").
std::filesystem::path DataPath(const std::filesystem::path& relative);

// Where the installed data lies, seen from the executable's directory.
std::filesystem::path InstalledDataRoot(const std::filesystem::path& executableDirectory);

// The environment variable that names the data root.
inline constexpr const char* kDataVariable = "PRAVONEL_DATA";
// Whether `root`'s data/graph holds at least one of the game's pictures.
bool HoldsGameData(const std::filesystem::path& root);
// The data root from the start-up directory, the value of PRAVONEL_DATA (null
// when unset) and the installed data root (empty when unknown). An override
// without the game's data is reported on stderr and passed over.
std::filesystem::path ChooseDataRoot(const std::filesystem::path& startup, const char* override,
                                     const std::filesystem::path& installed);

}  // namespace pravonel

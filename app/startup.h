// Starting and stopping the kit and the services every frame needs.
#pragma once

#include <filesystem>
#include <string>

namespace pravonel {

// Starts the kit, chooses the back buffer, records the start-up directory
// and makes the colours, the fonts and the input. 0 on success; -1 when the
// kit could not start, in which case nothing else was made;
// kStartShortOfResources when the data could not be looked at for want of
// system resources (`shortage` then says why; ShutDown still ends the kit).
constexpr int kStartShortOfResources = -2;
int StartUp(const std::filesystem::path& startupDirectory, std::string* shortage = nullptr);
// Unregisters the game's font and ends the kit.
void ShutDown();

}  // namespace pravonel

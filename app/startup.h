// Starting and stopping the kit and the run's services: what every world of
// a run shares. The game, the tests and the benchmarks start them the one
// way, StartServices; BuildWorld (world.h) then makes a game's world.
#pragma once

#include <filesystem>
#include <string>

namespace pravonel {

// The window's title of a run.
inline constexpr const char* kGameTitle = "Pravonel";

// Starts the kit, chooses the back buffer, records the start-up directory
// and makes the colours and the fonts. 0 on success; -1 when the kit could
// not start, in which case nothing else was made; kStartShortOfResources
// when the data could not be looked at for want of system resources
// (`shortage` then says why; ShutDown still ends the kit).
constexpr int kStartShortOfResources = -2;
int StartUp(const std::filesystem::path& startupDirectory, std::string* shortage = nullptr);
// Unregisters the game's font and ends the kit.
void ShutDown();

// The kit configured as the game runs it (the drawing area's size, no log
// file, the window's title; the window's mode and place as the caller set
// them before), StartUp, the pointer confined to the window and text drawn
// anti-aliased. StartUp's result.
int StartServices(const std::filesystem::path& startupDirectory, const char* title = kGameTitle,
                  std::string* shortage = nullptr);
// ShutDown, and the services go.
void EndServices();

}  // namespace pravonel

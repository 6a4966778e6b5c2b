// What the SDL backend asks of the host it runs on: a desktop
// (sdl_host.cpp, sdl_message_box.cpp) or a browser page (platform/web/).
// Everything else of the backend is the same on both.
#pragma once

#include <string>

namespace kitsdl {

// Hints and variables the host wants set before SDL starts.
void PrepareHost();
// Before SDL starts: false, with the reason, when no display can be there.
bool HostMayHaveDisplay(std::string* why);
// Once SDL's video has started: false (with SDL's error set) when the
// display found is not one a player sees.
bool HostDisplayFound();
// True: the window opens where the desktop's screens allow, and the player
// moves, resizes and fills the screen with it. False: it is exactly the
// drawing area, and the host shows it scaled (the browser page).
bool HostPlacesWindow();
// Once the window and its renderer are open.
void HostWindowOpened();
// Shows a message where the player sees it (the line on stderr is already
// written).
void HostMessageBox(const char* caption, const char* text);
// Whether a person plays here whose games are kept as replays.
bool HostKeepsReplays();
// The sound was muted or unmuted (the page shows it on its Sound button).
void HostSoundMuted(bool muted);
// True: an inactive window (unfocused, minimised, hidden) holds the game
// in a wait for the events that bring it back. False: the host's own loop
// stops calling a hidden game (the browser), and a wait could only spin,
// as the events that would end it reach the page once the frame returns.
bool HostWaitsWhileInactive();
// True: the pads start once the first frame is shown, not with the window
// (the browser page, where no pad is seen before the player presses one).
bool HostStartsPadsLater();

// Puts the text on the clipboard; false when it could not.
bool HostCopyText(const char* text);
// The page's address, or "" where there is no page (the desktop).
std::string HostPageAddress();

}  // namespace kitsdl

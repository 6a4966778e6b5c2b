// The SDL backend's sound (sdl_sound.cpp), as the event pump and the end of
// the kit reach it.
#pragma once

#include <SDL.h>

namespace kitsdl {

// An audio device went away: the default one takes its place.
void HandleSoundEvent(const SDL_Event& event);
// Silences everything while the window is inactive, if the game asked so.
void SoundFollowWindow(bool active);
// Frees every sound and closes the device (before SDL stops).
void CloseSound();
// The samples of one buffer while a device plays, else 0.
int SoundBufferFrames();
// Devices opened since the kit started (a replaced one counts again).
int SoundDeviceOpens();

}  // namespace kitsdl

// The headless backend's sound, between its own files.
#pragma once

namespace headless {

void ResetSound();  // nothing loaded, started or failing; the device closed
void EndSound();    // KitEnd: the loaded sounds are gone

}  // namespace headless

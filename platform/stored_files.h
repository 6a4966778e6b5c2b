// The game's own files (settings, progress, kept replays) made to last after
// each change. In a browser they live in memory and the page copies them to
// its persistent storage when told (the browser's host installs the keeper
// that tells it); elsewhere the file system keeps them already.
#pragma once

namespace stored_files {

// A file of the game's was written, renamed or removed.
void Changed();
// What Changed calls; nullptr (the start): nothing.
void SetKeeper(void (*keeper)());

}  // namespace stored_files

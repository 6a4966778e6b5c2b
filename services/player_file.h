// A file the game keeps for the player (the settings, the progress), looked
// at before it is read and again before it is written: the game reads and
// replaces only a regular file of its own that it may write. A link to a
// missing file, a FIFO, a device or a folder is the player's own doing and
// is never replaced; a read-only file is read and left as it is.
#pragma once

#include <filesystem>
#include <string>

namespace pravonel {

enum class PlayerFileStanding {
  kMissing,   // nothing there: the game makes it
  kWritable,  // a regular file the game may read and replace
  kReadOnly,  // a regular file the game may read, and leaves as it is
  kForeign,   // anything else, left as it is: `why` says what it is
};

struct PlayerFileLook {
  PlayerFileStanding standing = PlayerFileStanding::kMissing;
  std::string why;  // for kForeign: "a link to a missing file", "a FIFO", ...
};

PlayerFileLook LookAtPlayerFile(const std::filesystem::path& file);

}  // namespace pravonel

/*
 * Sorts a path into a standing from its metadata alone, without opening the file.
 */
#include "services/player_file.h"

#include <system_error>

#include "services/file_kind.h"

namespace pravonel {

PlayerFileLook LookAtPlayerFile(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  std::error_code error;
  // symlink_status sees a dangling link where status finds nothing, which tells a broken link from
  // an empty place.
  const fs::file_status link = fs::symlink_status(file, error);
  const fs::file_status status = fs::status(file, error);
  if (!fs::exists(link)) return {PlayerFileStanding::kMissing, {}};
  // Writing would replace the link the player made with a file.
  if (!fs::exists(status)) return {PlayerFileStanding::kForeign, "a link to a missing file"};
  if (!fs::is_regular_file(status)) return {PlayerFileStanding::kForeign, FileKind(status)};
  constexpr fs::perms kWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  // One write bit of any class is enough: 0644 counts as writable, 0444 as read-only.
  if ((status.permissions() & kWrite) == fs::perms::none) return {PlayerFileStanding::kReadOnly, {}};
  return {PlayerFileStanding::kWritable, {}};
}

}  // namespace pravonel

/*
 * Names file kinds and sizes for messages, and checks whether a path may be read or two paths lead
 * to one file. Disk lookups report failure through an error code, not an exception. WhyNotReadable
 * takes its words from FileKind and SizeText.
 */
#include "services/file_kind.h"

#include <system_error>

namespace pravonel {

std::string FileKind(const std::filesystem::file_status& status) {
  using std::filesystem::file_type;
  switch (status.type()) {
    case file_type::regular: return "a regular file";
    case file_type::directory: return "a folder";
    case file_type::fifo: return "a FIFO";
    case file_type::block:
    case file_type::character: return "a device";
    case file_type::socket: return "a socket";
    case file_type::not_found: return "missing";
    default: return "an unknown kind of file";
  }
}

bool IsSpecialFile(const std::filesystem::file_status& status) {
  return std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
}

bool IsSpecialFile(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  return !error && IsSpecialFile(status);
}

std::string SizeText(std::uintmax_t bytes) {
  constexpr std::uintmax_t kKilo = 1024, kMega = kKilo * kKilo;
  // Only whole multiples get the larger unit: 65536 gives "64 KB", 1536 stays "1536 bytes", and
  // the lower bound keeps 0 from reading "0 MB".
  if (bytes >= kMega && bytes % kMega == 0) return std::to_string(bytes / kMega) + " MB";
  if (bytes >= kKilo && bytes % kKilo == 0) return std::to_string(bytes / kKilo) + " KB";
  return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

std::string WhyNotReadable(const std::filesystem::path& path, std::uintmax_t maxBytes) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (error) return error.message();
  if (!std::filesystem::is_regular_file(status)) return "it is " + FileKind(status);
  // Asked only once the file is known to be regular; exactly maxBytes still passes.
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return error.message();
  if (size > maxBytes) return "it is larger than " + SizeText(maxBytes);
  return {};
}

bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  if (IsSpecialFile(a) || IsSpecialFile(b)) return false;
  std::error_code error;
  if (std::filesystem::equivalent(a, b, error)) return true;
  // No match by identity, perhaps because a file is not made yet: compare where the names lead,
  // with links in the existing part resolved.
  const std::filesystem::path left = std::filesystem::weakly_canonical(a, error);
  if (error) return false;
  const std::filesystem::path right = std::filesystem::weakly_canonical(b, error);
  return !error && left == right;
}

}  // namespace pravonel

#include "services/same_file.h"

#include <system_error>

namespace pravonel {

namespace fs = std::filesystem;

bool IsSpecialFile(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  return !error && fs::exists(status) && !fs::is_regular_file(status);
}

bool IsSameFile(const fs::path& a, const fs::path& b) {
  if (IsSpecialFile(a) || IsSpecialFile(b)) return false;
  std::error_code error;
  if (fs::equivalent(a, b, error)) return true;
  const fs::path left = fs::weakly_canonical(a, error);
  if (error) return false;
  const fs::path right = fs::weakly_canonical(b, error);
  return !error && left == right;
}

}  // namespace pravonel

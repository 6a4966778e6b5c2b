/*
 * Tests identity on disk first, then falls back to resolved paths.
 */
#include "services/same_file.h"

#include <system_error>

#include "services/file_kind.h"

namespace pravonel {

namespace fs = std::filesystem;

bool IsSameFile(const fs::path& a, const fs::path& b) {
  if (IsSpecialFile(a) || IsSpecialFile(b)) return false;
  std::error_code error;
  if (fs::equivalent(a, b, error)) return true;
  // equivalent fails when a file is missing; weakly_canonical resolves the part that exists and
  // normalises the rest.
  const fs::path left = fs::weakly_canonical(a, error);
  if (error) return false;
  const fs::path right = fs::weakly_canonical(b, error);
  return !error && left == right;
}

}  // namespace pravonel

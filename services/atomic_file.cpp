#include "services/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <system_error>

namespace pravonel {
namespace {

// How many temporary names are tried beside the target before giving up;
// names left by a crashed run are skipped, never reused.
constexpr int kTemporaryNameTries = 100;

std::filesystem::path TemporaryName(const std::filesystem::path& target, int attempt) {
  std::filesystem::path name = target;
  name.replace_filename("." + target.filename().string() + ".tmp" + std::to_string(attempt));
  return name;
}

// The file the output really goes to: a symbolic link is followed so that
// renaming replaces the file it names, not the link.
std::filesystem::path ResolvedTarget(const std::filesystem::path& target) {
  std::error_code error;
  const std::filesystem::path resolved = std::filesystem::canonical(target, error);
  return error ? target : resolved;
}

bool IsSpecialFile(const std::filesystem::path& target) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(target, error);
  return !error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
}

// A replaced file keeps the permissions it had.
void CopyPermissions(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(from, error);
  if (!error && std::filesystem::is_regular_file(status))
    std::filesystem::permissions(to, status.permissions(), error);
}

}  // namespace

AtomicFile::~AtomicFile() { Abandon(); }

bool AtomicFile::Fail(const std::filesystem::path& path, int errorNumber) {
  if (!failed_) error_ = path.string() + ": " + std::strerror(errorNumber);
  failed_ = true;
  return false;
}

void AtomicFile::Abandon() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  if (!temporary_.empty()) {
    std::error_code ignored;
    std::filesystem::remove(temporary_, ignored);
  }
  temporary_.clear();
}

bool AtomicFile::Open(const std::filesystem::path& target) {
  Abandon();
  target_ = target;
  error_.clear();
  failed_ = false;
  if (target.empty()) return Fail(target, ENOENT);
  const std::filesystem::path real = ResolvedTarget(target);
  if (IsSpecialFile(real)) {
    file_ = std::fopen(real.c_str(), "wb");
    return file_ != nullptr || Fail(target, errno);
  }
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    const std::filesystem::path candidate = TemporaryName(real, attempt);
    // "x": create the file only if no file of that name exists yet.
    file_ = std::fopen(candidate.c_str(), "wbx");
    if (file_ != nullptr) {
      temporary_ = candidate;
      renameTo_ = real;
      CopyPermissions(real, temporary_);
      return true;
    }
    if (errno != EEXIST) return Fail(target, errno);
  }
  return Fail(target, EEXIST);
}

bool AtomicFile::Write(std::string_view bytes) {
  if (failed_) return false;
  if (file_ == nullptr) return Fail(target_, EBADF);
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    const int reason = errno;
    Abandon();
    return Fail(target_, reason);
  }
  return true;
}

bool AtomicFile::Commit() {
  if (failed_) return false;
  if (file_ == nullptr) return Fail(target_, EBADF);
  int reason = 0;
  if (std::fflush(file_) != 0) reason = errno;
  if (std::fclose(file_) != 0 && reason == 0) reason = errno;
  file_ = nullptr;
  if (reason != 0) {
    Abandon();
    return Fail(target_, reason);
  }
  if (temporary_.empty()) return true;
  std::error_code error;
  std::filesystem::rename(temporary_, renameTo_, error);
  if (error) {
    Abandon();
    return Fail(target_, error.value());
  }
  temporary_.clear();
  return true;
}

std::string WriteFileAtomically(const std::filesystem::path& target, std::string_view contents) {
  AtomicFile file;
  if (file.Open(target) && file.Write(contents) && file.Commit()) return {};
  return file.Error();
}

}  // namespace pravonel

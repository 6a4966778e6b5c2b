#include "services/atomic_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <random>
#include <system_error>

#include "platform/processes.h"
#include "platform/stored_files.h"
#include "services/file_kind.h"

namespace pravonel {
namespace {

// How many temporary names are tried beside the target before giving up; a
// name is random, so a taken one is only ever a rare coincidence.
constexpr int kTemporaryNameTries = 100;
// ".pravonel-PID-XXXXXX.tmp": short whatever the target's name.
constexpr std::string_view kTemporaryPrefix = ".pravonel-";
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::size_t kRandomLetters = 6;
constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";

std::string RandomLetters() {
  // One engine a thread: two threads writing at once need no lock.
  thread_local std::mt19937 engine(std::random_device{}());
  std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
  std::string letters;
  for (std::size_t i = 0; i < kRandomLetters; ++i) letters += kLetters[pick(engine)];
  return letters;
}

std::filesystem::path TemporaryName(const std::filesystem::path& target) {
  std::filesystem::path name = target;
  name.replace_filename(std::string(kTemporaryPrefix) + std::to_string(processes::OwnId()) + "-" +
                        RandomLetters() + std::string(kTemporarySuffix));
  return name;
}

// The writer's process id in a temporary name; -1 when it is not one.
long WriterOf(std::string_view name) {
  if (!IsTemporaryName(name)) return -1;
  name.remove_prefix(kTemporaryPrefix.size());
  long id = 0;
  for (std::size_t i = 0; i < name.size() && name[i] != '-'; ++i) id = id * 10 + (name[i] - '0');
  return id;
}

std::filesystem::path FolderOf(const std::filesystem::path& target) {
  return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

// Temporary files of crashed writers would pile up beside the target.
void ClearStaleTemporaries(const std::filesystem::path& folder) {
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    std::error_code ignored;
    if (IsStaleTemporary(it->path())) std::filesystem::remove(it->path(), ignored);
  }
}

// The file the output really goes to: a symbolic link is followed so that
// renaming replaces the file it names, not the link.
std::filesystem::path ResolvedTarget(const std::filesystem::path& target) {
  std::error_code error;
  const std::filesystem::path resolved = std::filesystem::canonical(target, error);
  return error ? target : resolved;
}

std::filesystem::file_status StatusOf(const std::filesystem::path& target) {
  std::error_code error;
  return std::filesystem::status(target, error);
}

// A replaced file keeps the permissions it had.
void CopyPermissions(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(from, error);
  if (!error && std::filesystem::is_regular_file(status))
    std::filesystem::permissions(to, status.permissions(), error);
}

// A file system without hard links (FAT) says so with one of these; the
// browser's (Emscripten's) says "too many links" to every link. A new
// temporary file has one link, far from any real limit.
bool LinksUnsupported(const std::error_code& error) {
  return error == std::errc::operation_not_permitted || error == std::errc::not_supported ||
         error == std::errc::operation_not_supported || error == std::errc::function_not_supported ||
         error == std::errc::too_many_links;
}

}  // namespace

bool IsTemporaryName(std::string_view name) {
  const std::size_t fixed = kTemporaryPrefix.size() + 1 + kRandomLetters + kTemporarySuffix.size();
  if (name.size() <= fixed || name.substr(0, kTemporaryPrefix.size()) != kTemporaryPrefix ||
      name.substr(name.size() - kTemporarySuffix.size()) != kTemporarySuffix)
    return false;
  const std::string_view id = name.substr(kTemporaryPrefix.size(), name.size() - fixed);
  const std::string_view letters =
      name.substr(name.size() - kTemporarySuffix.size() - kRandomLetters, kRandomLetters);
  const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
  const auto letter = [](char c) { return kLetters.find(c) != std::string_view::npos; };
  return id.size() <= 19 && std::all_of(id.begin(), id.end(), digit) &&
         name[name.size() - kTemporarySuffix.size() - kRandomLetters - 1] == '-' &&
         std::all_of(letters.begin(), letters.end(), letter);
}

bool IsStaleTemporary(const std::filesystem::path& file) {
  const long writer = WriterOf(file.filename().string());
  if (writer < 0 || !processes::IsGone(writer)) return false;
  std::error_code error;
  const std::filesystem::file_time_type written = std::filesystem::last_write_time(file, error);
  return !error && std::filesystem::file_time_type::clock::now() - written > kStaleTemporaryAge;
}

AtomicFile::~AtomicFile() { Abandon(); }

bool AtomicFile::Fail(const std::filesystem::path& path, int errorNumber) {
  return Fail(path, std::string(std::strerror(errorNumber)));
}

bool AtomicFile::Fail(const std::filesystem::path& path, const std::string& why) {
  if (!failed_) error_ = path.string() + ": " + why;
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

bool AtomicFile::Open(const std::filesystem::path& target, Kinds kinds) {
  Abandon();
  target_ = target;
  error_.clear();
  failed_ = closed_ = taken_ = false;
  if (target.empty()) return Fail(target, ENOENT);
  const std::filesystem::path real = ResolvedTarget(target);
  const std::filesystem::file_status status = StatusOf(real);
  if (IsSpecialFile(status)) {
    // Opening a FIFO would block until a reader came; only the runner's
    // outputs (/dev/stdout) are written in place.
    if (kinds == Kinds::kRegularOnly)
      return Fail(target, FileKind(status) + ", not a regular file; it is left as it is");
    file_ = std::fopen(real.c_str(), "wb");
    return file_ != nullptr || Fail(target, errno);
  }
  ClearStaleTemporaries(FolderOf(real));
  return OpenTemporary(real);
}

bool AtomicFile::OpenTemporary(const std::filesystem::path& real) {
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    const std::filesystem::path candidate = TemporaryName(real);
    // "x": create the file only if no file of that name exists yet.
    file_ = std::fopen(candidate.c_str(), "wbx");
    if (file_ != nullptr) {
      temporary_ = candidate;
      renameTo_ = real;
      CopyPermissions(real, temporary_);
      return true;
    }
    if (errno != EEXIST) return Fail(target_, errno);
  }
  return Fail(target_, EEXIST);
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

// Flushes and closes the file once; a second call finds it closed.
bool AtomicFile::Close() {
  if (failed_) return false;
  if (closed_) return true;
  if (file_ == nullptr) return Fail(target_, EBADF);
  int reason = 0;
  if (std::fflush(file_) != 0) reason = errno;
  if (std::fclose(file_) != 0 && reason == 0) reason = errno;
  file_ = nullptr;
  if (reason != 0) {
    Abandon();
    return Fail(target_, reason);
  }
  closed_ = true;
  return true;
}

bool AtomicFile::Commit() {
  if (!Close()) return false;
  if (temporary_.empty()) return true;
  std::error_code error;
  std::filesystem::rename(temporary_, renameTo_, error);
  if (error) {
    Abandon();
    return Fail(target_, error.value());
  }
  temporary_.clear();
  stored_files::Changed();
  return true;
}

bool AtomicFile::CommitAsNew(const std::filesystem::path& name) {
  taken_ = false;
  if (!Close()) return false;
  if (temporary_.empty()) return Fail(name, EEXIST);  // a special file was written in place
  const std::error_code error = LinkAsNew(temporary_, name);
  // Moved rather than linked (no hard links): nothing is left to remove.
  std::error_code looking;
  if (!error && !std::filesystem::exists(temporary_, looking)) temporary_.clear();
  if (error == std::errc::file_exists) {
    taken_ = true;
    error_ = name.string() + ": " + error.message();
    return false;
  }
  if (error) {
    Abandon();
    return Fail(name, error.value());
  }
  Abandon();  // the temporary name goes; the file stays under `name`
  stored_files::Changed();
  return true;
}

std::error_code LinkAsNew(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code error;
  // A hard link is made only under a free name, in one step.
  std::filesystem::create_hard_link(from, to, error);
  if (!error || !LinksUnsupported(error)) return error;
  // Without hard links two writers at once could still meet under one
  // name; one at a time, no file is ever replaced. A name not found is
  // free (libc++ also sets the error code to say it was not found).
  std::error_code looking;
  const std::filesystem::file_status there = std::filesystem::symlink_status(to, looking);
  error.clear();
  if (there.type() == std::filesystem::file_type::not_found) std::filesystem::rename(from, to, error);
  else if (!looking) error = std::make_error_code(std::errc::file_exists);
  else error = looking;
  return error;
}

std::string WriteFileAtomically(const std::filesystem::path& target, std::string_view contents) {
  AtomicFile file;
  if (file.Open(target) && file.Write(contents) && file.Commit()) return {};
  return file.Error();
}

std::string DescribeWriteError(const std::string& error, const std::filesystem::path& target,
                               std::string_view what) {
  const std::string prefix = target.string() + ": ";
  if (error.rfind(prefix, 0) != 0) return error;
  return prefix + "cannot write " + std::string(what) + ": " + error.substr(prefix.size());
}

}  // namespace pravonel

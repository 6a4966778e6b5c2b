// Output files that are either written completely or not at all. A run that
// fails half way (a full disk, a signal, an error of its own) must never leave
// a cut file where a good one was, nor a file that looks finished but is not.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace pravonel {

// Writes a file through a temporary file beside it that is renamed over the
// target only when every write, the flush and the close succeeded; a failed or
// abandoned write leaves the target untouched and no temp file.
//
// A target that already exists and is not a regular file (a device such as
// /dev/null or /dev/full, a pipe) cannot be replaced by renaming; it is written
// in place, and every failure is still reported. A symbolic link is followed,
// so the file it names is replaced and the link stays.
class AtomicFile {
 public:
  AtomicFile() = default;
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  ~AtomicFile();  // not committed: removes the temporary file

  bool Open(const std::filesystem::path& target);  // false: Error() says why
  bool Write(std::string_view bytes);               // false after any failure
  bool Commit();                                    // flush, close, rename; false: Error() says why
  const std::string& Error() const { return error_; }  // "<path>: <system error text>", one line

 private:
  bool Fail(const std::filesystem::path& path, int errorNumber);
  void Abandon();

  std::FILE* file_ = nullptr;
  std::filesystem::path target_;     // as given, for messages
  std::filesystem::path renameTo_;   // the file the temporary file replaces
  std::filesystem::path temporary_;  // empty: the target is written in place
  std::string error_;
  bool failed_ = false;
};

// One-shot form; "" on success, else the one-line reason.
std::string WriteFileAtomically(const std::filesystem::path& target, std::string_view contents);

}  // namespace pravonel

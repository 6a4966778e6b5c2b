// Output files that are either written completely or not at all. A run that
// fails half way (a full disk, a signal, an error of its own) must never leave
// a cut file where a good one was, nor a file that looks finished but is not.
#pragma once

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>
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
// so the file it names is replaced and the link stays. Files kept for the
// player (settings, replays) are regular files only: for them a target of
// any other kind is refused, named and left as it is.
//
// The temporary file has a short name of its own, ".pravonel-PID-XXXXXX.tmp",
// so a target of the longest legal name still has room beside it. Opening
// clears away temporary files of that shape beside the target whose writer
// has gone (see IsStaleTemporary).
class AtomicFile {
 public:
  enum class Kinds { kAny, kRegularOnly };

  AtomicFile() = default;
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  ~AtomicFile();  // not committed: removes the temporary file

  // false: Error() says why.
  bool Open(const std::filesystem::path& target, Kinds kinds = Kinds::kAny);
  bool Write(std::string_view bytes);  // false after any failure
  bool Commit();                       // flush, close, rename; false: Error() says why
  // Puts the file in place under `name`, beside the target, only if no file
  // of that name exists: never replaces one, even one made by another
  // process at the same moment. False with Taken() when the name is taken
  // (the file can then be put under another name), else Error() says why.
  bool CommitAsNew(const std::filesystem::path& name);
  bool Taken() const { return taken_; }
  const std::string& Error() const { return error_; }  // "<path>: <system error text>", one line

 private:
  bool Fail(const std::filesystem::path& path, int errorNumber);
  bool Fail(const std::filesystem::path& path, const std::string& why);
  bool OpenTemporary(const std::filesystem::path& real);
  bool Close();
  void Abandon();

  std::FILE* file_ = nullptr;
  std::filesystem::path target_;     // as given, for messages
  std::filesystem::path renameTo_;   // the file the temporary file replaces
  std::filesystem::path temporary_;  // empty: the target is written in place
  std::string error_;
  bool failed_ = false;
  bool closed_ = false;
  bool taken_ = false;
};

// Whether `name` is a temporary file of an AtomicFile whose writer has gone:
// the process whose id it carries runs no more on this machine, and the file
// has not been written for `kStaleTemporaryAge` (a writer on another machine
// sharing the folder keeps writing, or has long finished).
inline constexpr std::filesystem::file_time_type::duration kStaleTemporaryAge =
    std::chrono::minutes(1);
bool IsTemporaryName(std::string_view name);
bool IsStaleTemporary(const std::filesystem::path& file);

// One-shot form; "" on success, else the one-line reason.
std::string WriteFileAtomically(const std::filesystem::path& target, std::string_view contents);

// Gives the file `from` names the name `to` too, never replacing a file
// there (file_exists then): a hard link, or, on a file system without
// them (FAT, the browser's), a move of `from` while `to` is free.
std::error_code LinkAsNew(const std::filesystem::path& from, const std::filesystem::path& to);

// An Error() line with what was being written put after the path:
// "out.dem: No space left on device" -> "out.dem: cannot write the demo: No space ...".
std::string DescribeWriteError(const std::string& error, const std::filesystem::path& target,
                               std::string_view what);

}  // namespace pravonel

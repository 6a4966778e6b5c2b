// An output of the runner (the trace, the autoplay log) as a stream that
// reaches its file only when the run has written all of it: the text goes
// through an AtomicFile, so a full disk or a failed run leaves no cut file.
#pragma once

#include <array>
#include <filesystem>
#include <ostream>
#include <streambuf>
#include <string>

#include "services/atomic_file.h"

namespace pravonel::runner {

class OutputFile : private std::streambuf {
 public:
  OutputFile() : stream_(this) {}

  bool Open(const std::filesystem::path& target);  // false: Error() says why
  std::ostream& Stream() { return stream_; }
  // Puts the file in place; false when any write, the flush, the close or the
  // rename failed.
  bool Commit();
  const std::string& Error() const { return file_.Error(); }

 private:
  int_type overflow(int_type c) override;
  int sync() override;
  bool Drain();

  static constexpr std::size_t kBufferSize = 1 << 16;
  AtomicFile file_;
  std::array<char, kBufferSize> buffer_{};
  std::ostream stream_;
};

}  // namespace pravonel::runner

/*
 * Buffers the stream's text and hands it to the atomic file when the buffer fills, on a flush and
 * at Commit.
 */
#include "tools/headless/output_file.h"

namespace pravonel::runner {

bool OutputFile::Open(const std::filesystem::path& target) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  stream_.clear();
  return file_.Open(target);
}

bool OutputFile::Drain() {
  const std::string_view pending(pbase(), static_cast<std::size_t>(pptr() - pbase()));
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return file_.Write(pending);
}

OutputFile::int_type OutputFile::overflow(int_type c) {
  if (!Drain()) return traits_type::eof();
  // An eof argument asks only for the drain; not_eof is returned because eof would signal failure.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int OutputFile::sync() { return Drain() ? 0 : -1; }

bool OutputFile::Commit() { return Drain() && file_.Commit(); }

}  // namespace pravonel::runner

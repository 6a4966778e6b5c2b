/*
 * Reads a file in 64 KiB pieces onto the end of the caller's string, once its kind and size have
 * passed the check.
 */
#include "services/whole_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "services/file_kind.h"

namespace pravonel {
namespace {

struct Closer {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

bool ReadWholeFile(const std::filesystem::path& file, std::uintmax_t maxBytes, std::string& text,
                   std::string& why) {
  if (why = WhyNotReadable(file, maxBytes); !why.empty()) return false;
  const std::unique_ptr<std::FILE, Closer> in(std::fopen(file.c_str(), "rb"));
  if (!in) {
    why = std::string("it cannot be read (") + std::strerror(errno) + ")";
    return false;
  }
  // The caller's text may already hold something; only bytes added here count against the limit.
  const std::size_t start = text.size();
  char buffer[65536];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, in.get())) > 0) {
    text.append(buffer, got);
    if (text.size() - start > maxBytes) {
      why = "it is larger than " + SizeText(maxBytes);
      return false;
    }
  }
  // fread gives 0 both at the end of the file and on an error, so only ferror tells them apart.
  if (std::ferror(in.get()) == 0) return true;
  why = "it cannot be read (a read error)";
  return false;
}

}  // namespace pravonel

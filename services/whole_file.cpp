#include "services/whole_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace pravonel {

bool ReadWholeFile(const std::filesystem::path& file, std::string& text, std::string& why) {
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (!in) {
    why = std::string("cannot be read (") + std::strerror(errno) + ")";
    return false;
  }
  char buffer[4096];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) text.append(buffer, got);
  const bool failed = std::ferror(in) != 0;
  std::fclose(in);
  if (failed) why = "cannot be read (a read error)";
  return !failed;
}

}  // namespace pravonel

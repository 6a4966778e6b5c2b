#include "services/resource_dir.h"

namespace pravonel {
namespace {

std::filesystem::path& Directory() {
  static std::filesystem::path directory;
  return directory;
}

}  // namespace

void RecordStartupDirectory(const std::filesystem::path& directory) { Directory() = directory; }

const std::filesystem::path& StartupDirectory() { return Directory(); }

std::filesystem::path DataPath(const std::filesystem::path& relative) {
  return Directory() / relative;
}

}  // namespace pravonel

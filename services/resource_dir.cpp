#include "services/resource_dir.h"

#include <system_error>

#include "platform/kit.h"

#ifndef PRAVONEL_DATA_FROM_BINDIR
#define PRAVONEL_DATA_FROM_BINDIR "../share/pravonel"
#endif

namespace pravonel {
namespace {

struct Directories {
  std::filesystem::path startup;
  std::filesystem::path data;
};

Directories& Dirs() {
  static Directories directories;
  return directories;
}

bool HasData(const std::filesystem::path& root) {
  std::error_code error;
  return std::filesystem::is_directory(root / "data", error);
}

}  // namespace

std::filesystem::path InstalledDataRoot(const std::filesystem::path& executableDirectory) {
  if (executableDirectory.empty()) return {};
  return (executableDirectory / PRAVONEL_DATA_FROM_BINDIR).lexically_normal();
}

void RecordStartupDirectory(const std::filesystem::path& directory) {
  Dirs().startup = directory;
  Dirs().data = directory;
  // The one addition to where the game looks: an installed game started
  // from anywhere finds the data installed beside it.
  if (!HasData(directory)) {
    const std::filesystem::path installed = InstalledDataRoot(KitExecutableDir());
    if (!installed.empty() && HasData(installed)) Dirs().data = installed;
  }
}

const std::filesystem::path& StartupDirectory() { return Dirs().startup; }

const std::filesystem::path& DataRoot() { return Dirs().data; }

std::filesystem::path DataPath(const std::filesystem::path& relative) {
  return Dirs().data / relative;
}

}  // namespace pravonel

/*
 * Picks the folder the game's data is read from and keeps it for the rest of the run.
 * RecordStartupDirectory gathers the candidates and stores the choice of ChooseDataRoot, which
 * tests them with HoldsGameData; the accessors only read what was stored, so they give empty paths
 * until it has run.
 */
#include "services/resource_dir.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "platform/kit.h"
#include "services/picture_names.h"
#include "services/say.h"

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

}  // namespace

bool HoldsGameData(const std::filesystem::path& root) {
  // A data/ folder alone says nothing (a home folder often has one of its
  // own); the game's data/graph holds the game's pictures.
  std::error_code error;
  // One picture found is enough. The error_code overload makes a path that cannot be looked at
  // count as not found instead of throwing.
  for (const char* file : kPictureFiles)
    if (std::filesystem::is_regular_file(root / kPictureDirectory / file, error)) return true;
  return false;
}

std::filesystem::path InstalledDataRoot(const std::filesystem::path& executableDirectory) {
  // Without this, an unknown directory would leave a relative path, looked up from the working
  // directory.
  if (executableDirectory.empty()) return {};
  // Normalised as text, without touching the disk: with the default setting, /usr/bin gives
  // /usr/share/pravonel.
  return (executableDirectory / PRAVONEL_DATA_FROM_BINDIR).lexically_normal();
}

std::filesystem::path ChooseDataRoot(const std::filesystem::path& startup, const char* override,
                                     const std::filesystem::path& installed) {
  // A variable set to nothing counts as unset and is passed over without a message.
  if (override != nullptr && *override != '\0') {
    if (HoldsGameData(override)) return override;
    Say(std::string(kDataVariable) + "=" + override + " holds no game data (no " + kPictureDirectory +
        " with the game's pictures)");
  }
  if (HoldsGameData(startup)) return startup;
  if (!installed.empty() && HoldsGameData(installed)) return installed;
  return startup;  // nothing anywhere: every picture is reported missing from here
}

void RecordStartupDirectory(const std::filesystem::path& directory) {
  Dirs().startup = directory;
  Dirs().data = ChooseDataRoot(directory, std::getenv(kDataVariable),
                               InstalledDataRoot(KitExecutableDir()));
}

const std::filesystem::path& StartupDirectory() { return Dirs().startup; }

const std::filesystem::path& DataRoot() { return Dirs().data; }

// An absolute argument replaces the root instead of being joined to it, as path's operator/ does.
std::filesystem::path DataPath(const std::filesystem::path& relative) {
  return Dirs().data / relative;
}

}  // namespace pravonel

#include "services/user_dirs.h"

#include <cstdlib>

namespace pravonel {
namespace {

constexpr const char* kAppFolder = "pravonel";

// The XDG rules ignore a relative value (and an empty one): it could only
// mean a folder relative to wherever the game happened to start.
bool UsableXdgValue(const char* value) {
  return value != nullptr && value[0] != '\0' && std::filesystem::path(value).is_absolute();
}

const char* ProcessEnvironment(const char* name) { return std::getenv(name); }

}  // namespace

std::filesystem::path UserDir(const EnvironmentLookup& lookup, const char* xdgVariable,
                              std::string_view homeFallback) {
  if (const char* xdg = lookup(xdgVariable); UsableXdgValue(xdg)) {
    return std::filesystem::path(xdg) / kAppFolder;
  }
  const char* home = lookup("HOME");
  if (home == nullptr || home[0] == '\0') return {};
  return std::filesystem::path(home) / homeFallback / kAppFolder;
}

std::filesystem::path ConfigDir() {
  return UserDir(ProcessEnvironment, "XDG_CONFIG_HOME", ".config");
}

std::filesystem::path DataDir() {
  return UserDir(ProcessEnvironment, "XDG_DATA_HOME", ".local/share");
}

}  // namespace pravonel

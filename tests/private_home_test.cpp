// Tests run in a home of their own: a game a test starts keeps its replays
// and settings there, never among the player's.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "services/user_dirs.h"

namespace pravonel {
namespace {

std::string PlayersHome() {
  const passwd* entry = ::getpwuid(::getuid());
  return entry && entry->pw_dir ? entry->pw_dir : "";
}

TEST(PrivateHome, TheGamesFoldersAreOutsideThePlayersHome) {
  namespace fs = std::filesystem;
  const fs::path players = fs::weakly_canonical(PlayersHome());
  ASSERT_FALSE(players.empty());
  for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
    const char* value = std::getenv(variable);
    ASSERT_NE(value, nullptr) << variable;
    EXPECT_NE(fs::weakly_canonical(value), players) << variable;
    EXPECT_TRUE(fs::is_directory(value)) << variable << "=" << value;
  }
  // The build tree may well lie in the player's home; the game's own
  // folders there may not.
  EXPECT_NE(fs::weakly_canonical(ConfigDir()), players / ".config/pravonel");
  EXPECT_NE(fs::weakly_canonical(DataDir()), players / ".local/share/pravonel");
}

}  // namespace
}  // namespace pravonel

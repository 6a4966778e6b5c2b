/*
 * Checks how UserDir chooses the game's config and data folders from environment variables. Each
 * case carries its own small environment in a map, and a lookup reads from that map, so the
 * variables of the running process play no part. Both folders are checked in every case.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "services/user_dirs.h"

namespace pravonel {
namespace {

struct UserDirCase {
  const char* what;
  std::map<std::string, std::string> environment;
  // The folders expected for this environment, with the game's own subfolder included.
  const char* config;
  const char* data;
};

TEST(UserDirs, XdgFoldersThenHomeThenNothing) {
  const UserDirCase cases[] = {
      {"XDG values win", {{"XDG_CONFIG_HOME", "/x/conf"}, {"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/p"}},
       "/x/conf/pravonel", "/x/data/pravonel"},
      {"HOME defaults", {{"HOME", "/home/p"}}, "/home/p/.config/pravonel", "/home/p/.local/share/pravonel"},
      {"relative XDG values are ignored",
       {{"XDG_CONFIG_HOME", "conf"}, {"XDG_DATA_HOME", "./data"}, {"HOME", "/home/p"}},
       "/home/p/.config/pravonel", "/home/p/.local/share/pravonel"},
      {"empty XDG values are ignored", {{"XDG_CONFIG_HOME", ""}, {"XDG_DATA_HOME", ""}, {"HOME", "/h"}},
       "/h/.config/pravonel", "/h/.local/share/pravonel"},
      {"one XDG value set", {{"XDG_DATA_HOME", "/d"}, {"HOME", "/h"}}, "/h/.config/pravonel", "/d/pravonel"},
      {"XDG without HOME", {{"XDG_CONFIG_HOME", "/c"}}, "/c/pravonel", ""},
      {"nothing set", {}, "", ""},
      {"empty HOME", {{"HOME", ""}}, "", ""},
      {"relative XDG and no HOME", {{"XDG_CONFIG_HOME", "c"}, {"XDG_DATA_HOME", "d"}}, "", ""},
  };
  for (const UserDirCase& c : cases) {
    const EnvironmentLookup lookup = [&c](const char* name) -> const char* {
      // A name missing from the map gives null, one with an empty value gives a pointer to an
      // empty string, so the cases can tell unset from empty. The pointer leads into the case's
      // map, which outlives both calls.
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    };
    // Each variable is judged by itself: with XDG_DATA_HOME=/d and HOME=/h, config falls back to
    // /h/.config/pravonel while data is /d/pravonel.
    EXPECT_EQ(UserDir(lookup, "XDG_CONFIG_HOME", ".config"), std::filesystem::path(c.config)) << c.what;
    EXPECT_EQ(UserDir(lookup, "XDG_DATA_HOME", ".local/share"), std::filesystem::path(c.data)) << c.what;
  }
}

}  // namespace
}  // namespace pravonel

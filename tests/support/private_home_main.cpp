// The main of every test program: each run gets a home of its own, made
// afresh and removed at the end, so no test (or game it starts) ever reads
// or writes the player's settings, kept replays or caches, even when the
// program is started by hand rather than by CTest.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// The folders the game and its libraries find through the environment.
struct Folder {
  const char* variable;
  const char* name;  // under the private home; "" is the home itself
};
constexpr Folder kFolders[] = {
    {"HOME", ""},
    {"XDG_CONFIG_HOME", ".config"},
    {"XDG_DATA_HOME", ".local/share"},
    {"XDG_STATE_HOME", ".local/state"},
    {"XDG_CACHE_HOME", ".cache"},
};

class PrivateHome {
 public:
  PrivateHome() {
    std::error_code error;
    const fs::path base = fs::temp_directory_path(error);
    std::string pattern = ((error ? fs::path("/tmp") : base) / "pravonel-test-home-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::perror("tests: cannot make a private home");
      std::exit(1);
    }
    home_ = pattern;
    for (const Folder& folder : kFolders) {
      const fs::path path = folder.name[0] ? home_ / folder.name : home_;
      fs::create_directories(path, error);
      ::setenv(folder.variable, path.c_str(), 1);
    }
  }
  ~PrivateHome() {
    std::error_code ignored;
    fs::remove_all(home_, ignored);
  }
  PrivateHome(const PrivateHome&) = delete;
  PrivateHome& operator=(const PrivateHome&) = delete;

 private:
  fs::path home_;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const PrivateHome home;
  return RUN_ALL_TESTS();
}

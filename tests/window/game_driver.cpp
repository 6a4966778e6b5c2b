// The real game with the two options of its command line that record and
// replay, for the window tests: --record FILE, --replay FILE|last.
#include <cstdio>
#include <string>

#include "app/game.h"

int main(int argc, char** argv) {
  pravonel::GameOptions options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--record") options.recordPath = argv[i + 1];
    else if (option == "--replay") options.replaySource = argv[i + 1];
    else {
      std::fprintf(stderr, "game_driver: unknown option '%s'\n", argv[i]);
      return 2;
    }
  }
  return pravonel::GameMain(options);
}

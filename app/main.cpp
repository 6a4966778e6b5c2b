// `pravonel [options]`: see app/command_line.h and pravonel(6).
#include "app/command_line.h"
#include "app/settings/player_game.h"

// The lambda moves the options on into PlayerGame; whatever RunCommandLine returns becomes the
// exit status of the process.
int main(int argc, char** argv) {
  return pravonel::RunCommandLine(
      argc, argv,
      [](pravonel::GameOptions options) { return pravonel::PlayerGame(std::move(options)); },
      pravonel::PlayerShareLink, pravonel::PlayerImport);
}

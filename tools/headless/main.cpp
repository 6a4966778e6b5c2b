// pravonel-headless: the game without a window, driven by a demo or by the
// autoplayer, writing a trace of what happened.
#include <iostream>
#include <string>
#include <vector>

#include "tools/headless/runner.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  return pravonel::runner::Main(args, std::cout, std::cerr);
}

// The game in a browser page: `pravonel.js` and its `.wasm`, started by the
// page (platform/web/page/), which passes ?lang=en as --lang en.
#include <string>

#include "app/loop/browser_driver.h"

int main(int argc, char** argv) { return pravonel::RunInHost(argc, argv); }

// The page's way to watch a demo it was given, as Module._pravonel_watch:
// "" when it will be watched, else the one line why not. Kept in the
// export list (what Emscripten's keep-alive marks do) without the page's
// own headers.
extern "C" __attribute__((used)) const char* pravonel_watch(const char* path) {
  static std::string problem;
  problem = pravonel::WatchInHost(path ? path : "");
  return problem.c_str();
}

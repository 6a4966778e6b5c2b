// The game in a browser page: `pravonel.js` and its `.wasm`, started by the
// page (platform/web/page/), which passes ?lang=en as --lang en.
#include "app/loop/browser_driver.h"

int main(int argc, char** argv) { return pravonel::RunInHost(argc, argv); }

// The game in a browser page: `pravonel.js` and its `.wasm`, started by the
// page (platform/web/page/), which passes ?lang=en as --lang en.
#include <string>

#include "app/loop/browser_driver.h"
#include "app/replay/replay_share.h"
#include "platform/kit.h"
#include "scenes/menus/options_model.h"

int main(int argc, char** argv) { return pravonel::RunInHost(argc, argv); }

// The page's ways into the game, as Module._pravonel_...: kept in the
// export list (what Emscripten's keep-alive marks do) without the page's
// own headers. A string answered lasts until the next call of the same.

// A demo it was given (a file's path, or a link the page was opened with)
// watched: "" when it will be, else the one line why not.
extern "C" __attribute__((used)) const char* pravonel_watch(const char* source) {
  static std::string problem;
  problem = pravonel::WatchInHost(source ? source : "");
  return problem.c_str();
}

// 1 from a link's pravonel_watch until its replay has ended.
extern "C" __attribute__((used)) int pravonel_watching_link() {
  return pravonel::WatchingLinkInHost() ? 1 : 0;
}

// 1 while a replay is on screen: the touch screen's controls are then the
// pointer alone, for the replay's bar.
extern "C" __attribute__((used)) int pravonel_watching() { return pravonel::WatchingInHost() ? 1 : 0; }

// "" when the last link's replay played to its end, else where it parted.
extern "C" __attribute__((used)) const char* pravonel_link_parting() {
  static std::string parting;
  parting = pravonel::LinkPartingInHost();
  return parting.c_str();
}

// 1 when the player took the last link's replay over: it never ended.
extern "C" __attribute__((used)) int pravonel_link_taken_over() {
  return pravonel::LinkTakenOverInHost() ? 1 : 0;
}

// The link of a kept replay, pointing at this page; "" when there is none
// (pravonel_problem then says why).
namespace {
std::string& Problem() {
  static std::string problem;
  return problem;
}
}  // namespace

extern "C" __attribute__((used)) const char* pravonel_share(const char* path) {
  static std::string link;
  link = pravonel::ShareLink(path ? path : "", KitPageAddress(), Problem()).value_or("");
  return link.c_str();
}

extern "C" __attribute__((used)) const char* pravonel_problem() { return Problem().c_str(); }

// A link's replay kept with the player's replays: "" or the one line why not.
extern "C" __attribute__((used)) const char* pravonel_keep_link(const char* link) {
  static std::string problem;
  problem = pravonel::KeepLinkedReplay(link ? link : "");
  return problem.c_str();
}

// The form a link's replay practised ("2b"), or "".
extern "C" __attribute__((used)) const char* pravonel_link_practice(const char* link) {
  static std::string form;
  form = pravonel::PracticeOfLink(link ? link : "");
  return form.c_str();
}

// The player takes up a link's offer: to practise its form ("2b"), or ""
// to play the game. "" or the one line why not.
extern "C" __attribute__((used)) const char* pravonel_practise(const char* form) {
  static std::string problem;
  problem = pravonel::PractiseInHost(form ? form : "");
  return problem.c_str();
}

// 1 while "move slowly" toggles: the touch screen's SLOW button then makes
// each of its changes one press of the right button instead of a hold, so
// that it still turns slow movement on and off as it shows.
extern "C" __attribute__((used)) int pravonel_slow_toggles() {
  return pravonel::Options().Assists().slowToggles ? 1 : 0;
}

// The page has written music files into data/sound (once the title showed).
extern "C" __attribute__((used)) void pravonel_music_arrived() { pravonel::MusicArrivedInHost(); }

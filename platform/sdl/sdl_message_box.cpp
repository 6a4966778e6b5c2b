// The desktop's message box: shown by a fresh start of this same program,
// which the game waits for while still answering a request to quit.
#include <SDL.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/sdl/sdl_host.h"
#include "platform/sdl/sdl_state.h"

using kitsdl::Sdl;

namespace {

// A message box needs someone to click it away: only on a real display.
// Off-screen and dummy drivers (tests, CI) would wait forever for that.
bool RealDisplay() {
  if (!SDL_WasInit(SDL_INIT_VIDEO) || !Sdl().window) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

// How often the wait for a message box looks for a request to quit.
constexpr Uint32 kBoxPollMs = 20;

bool QuitRequested() {
  SDL_PumpEvents();  // turns SIGTERM and SIGINT into a quit event
  return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0;
}

// The box is shown by a fresh start of this same program that does nothing
// else: a forked copy of the game would talk to the display over the game's
// own connection, and the game would lose it.
constexpr const char* kBoxCaptionVariable = "PRAVONEL_MESSAGE_BOX_CAPTION";
constexpr const char* kBoxTextVariable = "PRAVONEL_MESSAGE_BOX_TEXT";
constexpr const char* kSelf = "/proc/self/exe";

// Before main: a start of the program that only shows a box, then ends.
struct BoxOnlyStart {
  BoxOnlyStart() {
    const char* text = std::getenv(kBoxTextVariable);
    if (!text) return;
    const char* caption = std::getenv(kBoxCaptionVariable);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption ? caption : "", text, nullptr);
    std::_Exit(0);
  }
};
const BoxOnlyStart boxOnlyStart;

// This process's environment and the box's two variables, made before the
// fork: the child only calls what is safe between fork and exec.
std::vector<std::string> BoxEnvironment(const char* caption, const char* text) {
  std::vector<std::string> entries;
  for (char** entry = environ; entry && *entry; ++entry) entries.emplace_back(*entry);
  entries.push_back(std::string(kBoxCaptionVariable) + "=" + caption);
  entries.push_back(std::string(kBoxTextVariable) + "=" + text);
  return entries;
}

// A box waits for a click, but must never keep the game from ending. It is
// shown by a child process in a process group of its own (SDL itself shows
// the box from a further child), and this process waits for it while
// watching for a quit (SIGTERM, SIGINT, the window closed): then the whole
// group goes, the box with it, and the quit stays queued for the frame loop.
void ShowBoxUnlessQuit(const char* caption, const char* text) {
  const std::vector<std::string> entries = BoxEnvironment(caption, text);
  std::vector<char*> environment;
  for (const std::string& entry : entries) environment.push_back(const_cast<char*>(entry.c_str()));
  environment.push_back(nullptr);
  char name[] = "pravonel";
  char* const arguments[] = {name, nullptr};
  const pid_t child = fork();
  if (child == -1) return;  // the line on stderr has said it already
  if (child == 0) {
    setpgid(0, 0);
    execve(kSelf, arguments, environment.data());
    _exit(0);  // no box, but the line on stderr stands
  }
  setpgid(child, child);
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (QuitRequested()) {
      // SIGKILL: the child carries SDL's own SIGTERM handler, which only
      // queues a quit; a box has nothing to save.
      kill(-child, SIGKILL);
      waitpid(child, &status, 0);
      return;
    }
    SDL_Delay(kBoxPollMs);
  }
}

}  // namespace

void kitsdl::HostMessageBox(const char* caption, const char* text) {
  if (RealDisplay()) ShowBoxUnlessQuit(caption, text);
}

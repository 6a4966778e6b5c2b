#include "platform/processes.h"

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace processes {

long OwnId() { return static_cast<long>(::getpid()); }

bool IsGone(long id) {
  if (id <= 0 || id > INT_MAX) return id > INT_MAX;  // no such process id can exist
  // Signal 0 only asks whether the process exists; EPERM means it does.
  return ::kill(static_cast<pid_t>(id), 0) != 0 && errno == ESRCH;
}

}  // namespace processes

#else

namespace processes {

// The browser's page is a single process, and other systems are not known
// here: every writer counts as still at work.
long OwnId() { return 1; }
bool IsGone(long) { return false; }

}  // namespace processes

#endif

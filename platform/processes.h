// Which processes are running, for files that carry their writer's process
// id in their name: a file whose writer has gone can be cleared away. Only
// the platform layer asks the operating system.
#pragma once

namespace processes {

// This process's id.
long OwnId();
// Whether no process of this id runs on this machine. False whenever that
// cannot be known for sure (a system without process ids, a refusal), so a
// file is never taken from a writer that may still be at work.
bool IsGone(long id);

}  // namespace processes

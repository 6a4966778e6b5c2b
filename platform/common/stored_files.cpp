/*
 * Calls the one registered keeper function each time Changed is called; with none set, nothing
 * happens.
 */
#include "platform/stored_files.h"

namespace stored_files {
namespace {

void (*&Keeper())() {
  static void (*keeper)() = nullptr;
  return keeper;
}

}  // namespace

void Changed() {
  if (Keeper()) Keeper()();
}

void SetKeeper(void (*keeper)()) { Keeper() = keeper; }

}  // namespace stored_files

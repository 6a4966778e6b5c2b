/*
 * Holds the program's one pointer to a replays model, null until one is installed.
 */
#include "scenes/menus/replays_model.h"

namespace pravonel {
namespace {

ReplaysModel*& Installed() {
  static ReplaysModel* model = nullptr;
  return model;
}

}  // namespace

ReplaysModel* Replays() { return Installed(); }

void InstallReplays(ReplaysModel* model) { Installed() = model; }

}  // namespace pravonel

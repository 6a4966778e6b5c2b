#include "services/singletons.h"

#include <vector>

namespace pravonel {
namespace {

std::vector<Teardown>& Teardowns() {
  static std::vector<Teardown> teardowns;
  return teardowns;
}

}  // namespace

void RegisterTeardown(Teardown teardown) { Teardowns().push_back(teardown); }

void DestroyAllSingletons() { DestroySingletonsAbove(0); }

std::size_t LiveSingletons() { return Teardowns().size(); }

void DestroySingletonsAbove(std::size_t count) {
  // A destructor may itself reach a singleton that is still alive, so pop
  // one at a time instead of walking the list.
  while (Teardowns().size() > count) {
    const Teardown teardown = Teardowns().back();
    Teardowns().pop_back();
    teardown();
  }
}

}  // namespace pravonel

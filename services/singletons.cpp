#include "services/singletons.h"

#include <algorithm>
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

std::size_t DestroySingletonsAbove(std::size_t count, std::initializer_list<Teardown> keep) {
  // A destructor may itself reach a singleton that is still alive, so pop
  // one at a time instead of walking the list.
  std::vector<Teardown> kept;
  while (Teardowns().size() > count) {
    const Teardown teardown = Teardowns().back();
    Teardowns().pop_back();
    if (std::find(keep.begin(), keep.end(), teardown) != keep.end())
      kept.insert(kept.begin(), teardown);
    else
      teardown();
  }
  Teardowns().insert(Teardowns().end(), kept.begin(), kept.end());
  return Teardowns().size();
}

}  // namespace pravonel

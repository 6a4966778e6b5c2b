// Every long-lived manager is a singleton created on its first Instance
// call. They are torn down in the reverse order in which their construction
// completed: at process exit, and between tests that need a fresh world.
#pragma once

#include <cstddef>
#include <initializer_list>

namespace pravonel {

using Teardown = void (*)();

// Called by a singleton's Instance right after its construction completed.
void RegisterTeardown(Teardown teardown);
// Destroys every live singleton, most recently completed first.
void DestroyAllSingletons();
// How many singletons are alive now; DestroySingletonsAbove(n, keep)
// destroys the ones made after the first n, most recent first, but for
// those whose teardown is in `keep`, and returns how many are left: a run
// keeps its services (colours, fonts, pictures, sound) and builds the
// game's world anew.
std::size_t LiveSingletons();
std::size_t DestroySingletonsAbove(std::size_t count, std::initializer_list<Teardown> keep = {});

// T's teardown, the same function wherever it is named.
template <class T>
void TearDownInstance() {
  T*& live = T::InstanceSlot();
  delete live;
  live = nullptr;
}

// The Instance accessor shared by the managers: builds T on first use and
// registers its teardown; `slot` is T's own static pointer.
template <class T>
T& LazyInstance(T*& slot) {
  if (!slot) {
    T* made = new T();
    slot = made;
    RegisterTeardown(&TearDownInstance<T>);
  }
  return *slot;
}

}  // namespace pravonel

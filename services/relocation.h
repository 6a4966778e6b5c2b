// Where the things of a world went when the world was copied: each copied
// thing is noted with its old place and its new one, and a pointer into any
// of them (to the thing itself or to one of its fields) is then moved to the
// same place in the copy. A pointer to something that was not copied (a
// table of the program, a service) stays as it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>

namespace pravonel {

class Relocation {
 public:
  // `from` (of `size` bytes) was copied to `to`.
  void Note(const void* from, std::size_t size, void* to);
  template <class T>
  void Note(const T* from, T* to) {
    Note(static_cast<const void*>(from), sizeof(T), static_cast<void*>(to));
  }
  // A copied thing of a dynamic type: its whole extent is noted.
  template <class T>
  void NoteWhole(const T* from, T* to, std::size_t size) {
    Note(static_cast<const void*>(from), size, static_cast<void*>(to));
  }

  // The same place in the copy; nullptr stays nullptr.
  template <class T>
  T* Of(T* pointer) const {
    return static_cast<T*>(Moved(const_cast<void*>(static_cast<const void*>(pointer))));
  }

 private:
  struct Place {
    std::uintptr_t end;
    std::uintptr_t to;
  };
  void* Moved(void* pointer) const;
  std::map<std::uintptr_t, Place> places_;  // by the old place's start
};

}  // namespace pravonel

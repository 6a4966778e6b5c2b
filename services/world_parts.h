// The things one game is made of (the managers of scenes, objects,
// characters and bullets, the session, the cues, the input snapshot, the
// pads' state) are a world's parts. Each is reached through its type's
// Instance accessor, which answers with the current world's; a part is
// made in the current world on its first use, as the game has always made
// them. A world's parts go with it, last made first, and a world can be
// copied whole: every part copied, then every pointer between them moved
// to the copies (relocation.h).
//
// A part type T gives its accessor a slot (T::InstanceSlot()) and may give
//   std::unique_ptr<T> Copy(Relocation& moved) const;  // notes what it copies
//   void Relink(const Relocation& moved);               // moves its pointers
// where its copy is more than a copy of its fields.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "services/relocation.h"

namespace pravonel {

class WorldParts {
 public:
  WorldParts() = default;
  WorldParts(const WorldParts&) = delete;
  WorldParts& operator=(const WorldParts&) = delete;
  // The parts must be gone already (Clear, while they answer).
  ~WorldParts();

  // Whether these parts answer the accessors now.
  bool Current() const;
  // These parts answer the accessors from now on; `nullptr`: none do.
  static void MakeCurrent(WorldParts* parts);
  static WorldParts* CurrentParts();

  // Destroys every part, last made first, while they answer the accessors
  // (a part's end may reach another's).
  void Clear();
  // Copies every part into `into` (which has none) and moves the pointers
  // between them to the copies.
  void CopyInto(WorldParts& into, Relocation& moved) const;
  std::size_t Count() const { return parts_.size(); }

  template <class T>
  void Adopt(T* made);

 private:
  struct Part {
    void* object;
    void (*answer)(void* object);  // sets the type's slot; nullptr empties it
    void (*destroy)(void* object);
    void* (*copy)(const void* object, Relocation& moved);
    void (*relink)(void* object, const Relocation& moved);
  };
  void Answer(bool on) const;

  std::vector<Part> parts_;  // in the order they were made
};

namespace world_part {

template <class T>
concept Copies = requires(const T& part, Relocation& moved) {
  { part.Copy(moved) } -> std::same_as<std::unique_ptr<T>>;
};
template <class T>
concept Relinks = requires(T& part, const Relocation& moved) { part.Relink(moved); };

template <class T>
void* CopyOf(const void* object, Relocation& moved) {
  const T& part = *static_cast<const T*>(object);
  if constexpr (Copies<T>) {
    return part.Copy(moved).release();
  } else {
    static_assert(std::is_copy_constructible_v<T>, "a world's part copies itself or its fields");
    T* copy = new T(part);
    moved.Note(&part, copy);
    return copy;
  }
}

template <class T>
void RelinkOf(void* object, const Relocation& moved) {
  if constexpr (Relinks<T>) static_cast<T*>(object)->Relink(moved);
}

}  // namespace world_part

template <class T>
void WorldParts::Adopt(T* made) {
  parts_.push_back(Part{
      made,
      [](void* object) { T::InstanceSlot() = static_cast<T*>(object); },
      [](void* object) { delete static_cast<T*>(object); },
      &world_part::CopyOf<T>,
      &world_part::RelinkOf<T>,
  });
}

// The Instance accessor of a world's part: the current world's T, made in
// it on first use. Using a part with no world current is a fault of the
// program, said and stopped at once.
template <class T>
T& WorldPart(T*& slot) {
  if (!slot) {
    WorldParts* parts = WorldParts::CurrentParts();
    if (parts == nullptr) {
      std::fputs("pravonel: a part of the game was used with no world current\n", stderr);
      std::abort();
    }
    T* made = new T();
    parts->Adopt(made);
    slot = made;
  }
  return *slot;
}

}  // namespace pravonel

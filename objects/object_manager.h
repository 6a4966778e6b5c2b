// Owns every drawable and draws them once per frame, layer by layer from -3
// to 4; within a layer, what joined later is drawn on top. Things made
// during a stage update wait in a pending list until the update ends.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "services/world_parts.h"
#include "objects/object.h"

namespace pravonel {

constexpr int kLowestLayer = -3;
constexpr int kHighestLayer = 4;

class ObjectManager {
 public:
  static ObjectManager& Instance();
  static ObjectManager*& InstanceSlot();
  static bool Exists() { return InstanceSlot() != nullptr; }
  ~ObjectManager();
  // Its part of a copied world: every object copied where it is held.
  std::unique_ptr<ObjectManager> Copy(Relocation& moved) const;
  void Relink(const Relocation& moved);

  // Both take ownership and return the object for the caller to configure.
  template <class T>
  T* Add(std::unique_ptr<T> object) {
    T* raw = object.get();
    Append(mainList_, std::move(object), false);
    return raw;
  }
  template <class T>
  T* AddPending(std::unique_ptr<T> object) {
    T* raw = object.get();
    Append(pendingList_, std::move(object), true);
    return raw;
  }

  void Draw() const;
  void MergePending();
  // Deletes the object wherever the manager holds it, the pending list
  // included, so a drawable can never outlive its owner. An object the
  // manager does not hold is left alone.
  void Remove(Object* object);
  void DeletePending();

  // The drawn objects in list order (removed slots skipped).
  template <class F>
  void ForEachMain(F&& visit) const {
    for (const auto& object : mainList_)
      if (object) visit(*object);
  }
  std::size_t MainCount() const { return mainList_.size() - mainHoles_; }
  std::size_t PendingCount() const { return pendingList_.size() - pendingHoles_; }
  bool Holds(const Object* object) const;
  // The button under `point`: the first clickable object drawn whose click
  // rectangle holds it, or nullptr. The one rule of what a click there
  // presses, what a pad's A presses and what the hover sound follows.
  Object* ButtonAt(Vec2 point) const;

 private:
  template <class T>
  friend T& WorldPart(T*&);
  ObjectManager() = default;

  using List = std::vector<std::unique_ptr<Object>>;
  void Append(List& list, std::unique_ptr<Object> object, bool pending);
  void Compact(List& list, std::size_t& holes);
  void CompactIfMostlyHoles();

  List mainList_;
  List pendingList_;
  std::size_t mainHoles_ = 0;
  std::size_t pendingHoles_ = 0;
};

}  // namespace pravonel

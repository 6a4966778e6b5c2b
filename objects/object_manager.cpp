#include "objects/object_manager.h"

namespace pravonel {

ObjectManager*& ObjectManager::InstanceSlot() {
  static ObjectManager* slot = nullptr;
  return slot;
}

ObjectManager& ObjectManager::Instance() { return WorldPart(InstanceSlot()); }

ObjectManager::~ObjectManager() = default;

std::unique_ptr<ObjectManager> ObjectManager::Copy(Relocation& moved) const {
  std::unique_ptr<ObjectManager> copy(new ObjectManager());
  moved.Note(this, copy.get());
  // Slot for slot, holes included: each object keeps where it is held.
  for (const auto* lists : {&mainList_, &pendingList_}) {
    List& into = lists == &mainList_ ? copy->mainList_ : copy->pendingList_;
    into.reserve(lists->size());
    for (const auto& object : *lists) into.push_back(object ? object->Copy(moved) : nullptr);
  }
  copy->mainHoles_ = mainHoles_;
  copy->pendingHoles_ = pendingHoles_;
  return copy;
}

void ObjectManager::Relink(const Relocation& moved) {
  for (List* list : {&mainList_, &pendingList_})
    for (auto& object : *list)
      if (object) object->Relink(moved);
}

void ObjectManager::Append(List& list, std::unique_ptr<Object> object, bool pending) {
  if (!object) return;
  // Removal leaves empty slots behind: the pending list's are closed before
  // it grows, the main list's once they are many.
  if (pending) Compact(pendingList_, pendingHoles_);
  else CompactIfMostlyHoles();
  object->slot_ = list.size();
  object->pending_ = pending;
  object->managed_ = true;
  list.push_back(std::move(object));
}

// Closing the holes touches every object in the list; with thousands of
// bullets and a few removed each frame, doing it every frame would cost more
// than the frame's other work with them. Holes cost a skipped slot in each
// walk, so they are left until they make up half the list: the work of
// closing them is then paid by that many removals.
void ObjectManager::CompactIfMostlyHoles() {
  if (mainHoles_ * 2 > mainList_.size()) Compact(mainList_, mainHoles_);
}

void ObjectManager::Compact(List& list, std::size_t& holes) {
  if (holes == 0) return;
  std::size_t kept = 0;
  for (auto& object : list) {
    if (!object) continue;
    object->slot_ = kept;
    list[kept++] = std::move(object);
  }
  list.resize(kept);
  holes = 0;
}

void ObjectManager::Draw() const {
  for (int layer = kLowestLayer; layer <= kHighestLayer; ++layer)
    for (const auto& object : mainList_)
      if (object && object->layer == layer && object->visible) object->Draw();
}

void ObjectManager::MergePending() {
  CompactIfMostlyHoles();
  for (auto& object : pendingList_) {
    if (!object) continue;
    object->slot_ = mainList_.size();
    object->pending_ = false;
    mainList_.push_back(std::move(object));
  }
  pendingList_.clear();
  pendingHoles_ = 0;
}

Object* ObjectManager::ButtonAt(Vec2 point) const {
  for (const auto& object : mainList_)
    if (object && object->clickable && PointInRect(object->textPosition, object->size, point))
      return object.get();
  return nullptr;
}

bool ObjectManager::Holds(const Object* object) const {
  if (!object || !object->managed_) return false;
  const List& list = object->pending_ ? pendingList_ : mainList_;
  return object->slot_ < list.size() && list[object->slot_].get() == object;
}

void ObjectManager::Remove(Object* object) {
  if (!Holds(object)) return;
  List& list = object->pending_ ? pendingList_ : mainList_;
  std::size_t& holes = object->pending_ ? pendingHoles_ : mainHoles_;
  list[object->slot_].reset();  // deletes the object
  ++holes;
}

void ObjectManager::DeletePending() {
  pendingList_.clear();
  pendingHoles_ = 0;
}

}  // namespace pravonel

// Owns every bullet and runs the per-frame passes over them. The main list
// changes in two places only: MergePending appends and LateUpdateAll erases
// flagged bullets. Everything else flags bullets or appends to the pending
// list, so any walk over the main list keeps its place.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "services/world_parts.h"
#include "bullets/bullet.h"

namespace pravonel {

class BulletManager {
 public:
  static BulletManager& Instance();
  static BulletManager*& InstanceSlot();
  static bool Exists() { return InstanceSlot() != nullptr; }
  ~BulletManager();
  // Its part of a copied world: every bullet copied in its place.
  std::unique_ptr<BulletManager> Copy(Relocation& moved) const;
  void Relink(const Relocation& moved);

  // Every new bullet waits here until the end of the update that made it.
  template <class T>
  T* AddPending(std::unique_ptr<T> bullet) {
    T* raw = bullet.get();
    pendingList.push_back(std::move(bullet));
    return raw;
  }

  void MoveAll();
  void ReflectAll();
  void CheckRemoveAll();
  void MergePending();
  // Deletes flagged bullets with their drawables, then ages the rest.
  void LateUpdateAll();
  // Every bullet but the anchors turns into an explosion particle; pending
  // bullets are dropped with their drawables.
  void ExplodeAll();
  void RemoveMirrors();
  void RemoveAll();
  void DeletePending();

  // Visits the main list in order; the visitor may flag bullets and add
  // pending ones, never erase.
  template <class F>
  void ForEach(F&& visit) {
    for (std::size_t i = 0; i < mainList.size(); ++i) visit(*mainList[i]);
  }

  std::vector<std::unique_ptr<Bullet>> mainList;
  std::vector<std::unique_ptr<Bullet>> pendingList;

 private:
  template <class T>
  friend T& WorldPart(T*&);
  BulletManager() = default;
};

}  // namespace pravonel

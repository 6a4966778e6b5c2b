#include "bullets/bullet_manager.h"

#include "bullets/effects.h"
#include "bullets/player_bullets.h"
#include "objects/object_manager.h"
#include "services/cues.h"

namespace pravonel {

BulletManager*& BulletManager::InstanceSlot() {
  static BulletManager* slot = nullptr;
  return slot;
}

BulletManager& BulletManager::Instance() { return WorldPart(InstanceSlot()); }

std::unique_ptr<BulletManager> BulletManager::Copy(Relocation& moved) const {
  std::unique_ptr<BulletManager> copy(new BulletManager());
  moved.Note(this, copy.get());
  for (const auto& bullet : mainList) copy->mainList.push_back(bullet->Copy(moved));
  for (const auto& bullet : pendingList) copy->pendingList.push_back(bullet->Copy(moved));
  return copy;
}

void BulletManager::Relink(const Relocation& moved) {
  for (auto* list : {&mainList, &pendingList})
    for (auto& bullet : *list) bullet->Relink(moved);
}

// The bullets go; their drawables are left to the object manager.
BulletManager::~BulletManager() = default;

void BulletManager::MoveAll() {
  ForEach([](Bullet& bullet) { bullet.Move(); });
}

void BulletManager::ReflectAll() {
  for (std::size_t m = 0; m < mainList.size(); ++m) {
    const Bullet& mirror = *mainList[m];
    if (mirror.kind != BULLET_MIRROR) continue;  // a flagged mirror still reflects
    for (std::size_t b = 0; b < mainList.size(); ++b) {
      Bullet& bullet = *mainList[b];
      // A reflected bullet reflects again only from its fifth frame on, and
      // its flag is not looked at; a flagged enemy shot is skipped.
      const bool eligible = (bullet.kind == BULLET_ENEMY && !bullet.removeFlag) ||
                            (bullet.kind == BULLET_PLAYER && bullet.age > 4.0);
      if (!eligible || !bullet.HitsMirror(mirror)) continue;
      // The reflected copy waits in the pending list, so it is not tested
      // again in this pass.
      Bullet* reflected = AddPending(MakeReflected(mirror.GetSegment(), bullet));
      bullet.OnReflected(mirror, *reflected);
      PostCue(Cue::kReflected, reflected->ReflectCount());
    }
  }
}

void BulletManager::CheckRemoveAll() {
  ForEach([](Bullet& bullet) { bullet.CheckRemove(); });
}

void BulletManager::MergePending() {
  bool fired = false;
  for (auto& bullet : pendingList) {
    fired = fired || bullet->kind == BULLET_ENEMY;
    mainList.push_back(std::move(bullet));
  }
  if (fired) PostCue(Cue::kEnemyFire);
  pendingList.clear();
}

void BulletManager::LateUpdateAll() {
  std::size_t kept = 0;
  for (auto& bullet : mainList) {
    if (bullet->removeFlag) {
      if (bullet->graph) ObjectManager::Instance().Remove(bullet->graph);
      bullet.reset();
    } else {
      mainList[kept++] = std::move(bullet);
    }
  }
  mainList.resize(kept);
  ForEach([](Bullet& bullet) { bullet.LateUpdate(); });
}

void BulletManager::ExplodeAll() {
  DeletePending();
  for (std::size_t i = 0; i < mainList.size(); ++i) {
    Bullet& bullet = *mainList[i];
    if (bullet.kind == BULLET_VIRTUAL) continue;  // anchors are left in place
    AddPending(std::make_unique<ExplosionBullet>(bullet));
    bullet.removeFlag = true;
  }
}

void BulletManager::RemoveMirrors() {
  ForEach([](Bullet& bullet) {
    if (bullet.kind == BULLET_MIRROR) bullet.removeFlag = true;
  });
}

void BulletManager::RemoveAll() {
  ForEach([](Bullet& bullet) { bullet.removeFlag = true; });
}

void BulletManager::DeletePending() {
  // Each pending bullet goes with its own pending drawable. (Only those: a
  // drawable waiting for some other owner must not be freed under it.)
  for (auto& bullet : pendingList)
    if (bullet->graph) ObjectManager::Instance().Remove(bullet->graph);
  pendingList.clear();
}

}  // namespace pravonel

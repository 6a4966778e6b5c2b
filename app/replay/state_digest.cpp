#include "app/replay/state_digest.h"

#include <cstring>
#include <string_view>
#include <typeinfo>

#include "app/scene_manager.h"
#include "bullets/bullet.h"
#include "bullets/bullet_manager.h"
#include "characters/character_manager.h"
#include "services/session.h"

namespace pravonel {
namespace {

// 64-bit FNV-1a: small, and the same on every machine for the same bytes.
class Fnv1a {
 public:
  void Bytes(const void* data, std::size_t size) {
    const auto* byte = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      hash_ ^= byte[i];
      hash_ *= kPrime;
    }
  }
  void Int(std::int64_t value) { Bytes(&value, sizeof value); }
  // The exact bits: a replay that differs in the last bit has already parted.
  void Real(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    Bytes(&bits, sizeof bits);
  }
  void Point(const Vec2& point) {
    Real(point.x);
    Real(point.y);
  }
  void Text(std::string_view text) {
    Int(static_cast<std::int64_t>(text.size()));
    Bytes(text.data(), text.size());
  }
  std::uint64_t Value() const { return hash_; }

 private:
  static constexpr std::uint64_t kPrime = 0x100000001B3ull;
  std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

void AddScene(Fnv1a& hash) {
  if (!SceneManager::Exists()) return hash.Int(-1);
  const SceneManager& scenes = SceneManager::Instance();
  hash.Int(scenes.sceneNumber);
  const Session& session = Session::Instance();
  hash.Int(session.frameCount);
  hash.Int(session.isPlaying ? 1 : 0);
}

void AddCharacters(Fnv1a& hash) {
  if (!CharacterManager::Exists()) return hash.Int(-1);
  const CharacterManager& characters = CharacterManager::Instance();
  if (const PlayerCharacter* ship = characters.player.get()) {
    hash.Point(ship->position);
    hash.Real(ship->angle);
    hash.Int(ship->hitCount);
  } else {
    hash.Int(-1);
  }
  if (const EnemyCharacter* enemy = characters.enemy.get()) {
    hash.Text(typeid(*enemy).name());  // the form
    hash.Point(enemy->position);
    hash.Real(enemy->age);
    hash.Int(enemy->hitCount);
  } else {
    hash.Int(-1);
  }
}

void AddBullets(Fnv1a& hash) {
  if (!BulletManager::Exists()) return hash.Int(-1);
  const BulletManager& bullets = BulletManager::Instance();
  hash.Int(static_cast<std::int64_t>(bullets.mainList.size()));
  for (const auto& bullet : bullets.mainList) {
    hash.Int(bullet->kind);
    hash.Int(bullet->removeFlag ? 1 : 0);
    hash.Point(bullet->position);
    hash.Real(bullet->angle);
    hash.Real(bullet->age);
  }
}

}  // namespace

std::uint64_t StateDigest() {
  Fnv1a hash;
  AddScene(hash);
  AddCharacters(hash);
  AddBullets(hash);
  return hash.Value();
}

}  // namespace pravonel

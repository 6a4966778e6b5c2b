/*
 * Reduces the running game to one 64-bit number. StateDigest passes a single Digest through
 * AddScene, AddCharacters and AddBullets, each hashing its part onto what came before. The order
 * and number of the values therefore shape the result: a field added, dropped or moved changes the
 * digests, and recorded ones stop matching.
 */
#include "app/replay/state_digest.h"

#include <cmath>
#include <cstring>
#include <string_view>
#include <typeinfo>

#include "app/replay/demo.h"
#include "app/scene_manager.h"
#include "bullets/bullet.h"
#include "bullets/bullet_manager.h"
#include "characters/character_manager.h"
#include "services/fnv1a.h"
#include "services/session.h"

namespace pravonel {
namespace {

// The game's state, field by field, into one hash.
class Digest {
 public:
  explicit Digest(DigestKind kind) : kind_(kind) {}
  void Bytes(const void* data, std::size_t size) { hash_.Bytes(data, size); }
  void Int(std::int64_t value) { Bytes(&value, sizeof value); }
  // kMeasured rounds to whole steps: 0.5 gives 512, and so does 0.5001 (512.1 steps). Infinities,
  // NaN and huge values bypass llround, whose result must fit its integer, and hash their bits as
  // kExact does.
  void Real(double value) {
    if (kind_ == DigestKind::kMeasured && std::isfinite(value) && std::fabs(value) < kLargestMeasured)
      return Int(std::llround(value * kMeasuredSteps));
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    Bytes(&bits, sizeof bits);
  }
  void Point(const Vec2& point) {
    Real(point.x);
    Real(point.y);
  }
  void Text(std::string_view text) {
    // The length goes first, so where a text ends is hashed too.
    Int(static_cast<std::int64_t>(text.size()));
    Bytes(text.data(), text.size());
  }
  std::uint64_t Value() const { return hash_.Value(); }

 private:
  static constexpr double kMeasuredSteps = 1024.0;     // steps of a pixel, of a radian
  static constexpr double kLargestMeasured = 1e12;     // beyond: the bits
  DigestKind kind_;
  Fnv1a hash_;
};

constexpr std::string_view kDigestKey = "digest";

void AddScene(Digest& hash) {
  // A missing manager, ship or enemy still adds a -1, so absence is hashed as well.
  if (!SceneManager::Exists()) return hash.Int(-1);
  const SceneManager& scenes = SceneManager::Instance();
  hash.Int(scenes.sceneNumber);
  const Session& session = Session::Instance();
  hash.Int(session.frameCount);
  hash.Int(session.isPlaying ? 1 : 0);
}

void AddCharacters(Digest& hash) {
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
    // Hashed as the compiler spells it: renaming a class changes its digests.
    hash.Text(typeid(*enemy).name());  // the form
    hash.Point(enemy->position);
    hash.Real(enemy->age);
    hash.Int(enemy->hitCount);
  } else {
    hash.Int(-1);
  }
}

void AddBullets(Digest& hash) {
  if (!BulletManager::Exists()) return hash.Int(-1);
  const BulletManager& bullets = BulletManager::Instance();
  // List order counts: the same bullets in another order give another digest.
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

std::uint64_t StateDigest(DigestKind kind) {
  Digest hash(kind);
  AddScene(hash);
  AddCharacters(hash);
  AddBullets(hash);
  return hash.Value();
}

DigestKind DigestKindOf(std::string_view demoText) {
  return demo::HeaderValue(demoText, kDigestKey) == "2" ? DigestKind::kMeasured : DigestKind::kExact;
}

std::string DigestHeaderLine() {
  // The enum's own number is written, and must agree with the "2" DigestKindOf compares with.
  return std::string(kDigestKey) + ": " + std::to_string(static_cast<int>(kRecordedDigest));
}

}  // namespace pravonel

// Every sound of the game: the file it is made from (data/sound/NAME.ogg)
// and, for an effect, how loud it is against the others.
#pragma once

#include <array>

namespace pravonel {

enum class Effect : unsigned char {
  kMirror, kReflect1, kReflect2, kReflect3, kReflect4, kReflect5, kStar, kStrike,
  kDefeat, kDefeatLast, kFire, kHit, kHover, kPress, kPause, kResume,
  kCount
};

struct EffectRow {
  const char* name;
  int volume;  // 0 to 100, before the player's effects volume
};

// Indexed by Effect. Enemy fire is quiet: it is the most frequent sound.
inline constexpr std::array<EffectRow, static_cast<int>(Effect::kCount)> kEffects{{
    {"mirror", 70},  {"reflect1", 60}, {"reflect2", 64},     {"reflect3", 68},
    {"reflect4", 72}, {"reflect5", 80}, {"star", 85},        {"strike", 95},
    {"defeat", 100}, {"defeat_last", 100}, {"fire", 35},     {"hit", 100},
    {"hover", 45},   {"press", 70},    {"pause", 70},        {"resume", 70},
}};

enum class Piece : unsigned char { kTitle, kStage1, kStage2, kStage3, kClear, kCount };

struct PieceRow {
  const char* name;
  bool loop;  // false: played once (the clear's fanfare)
};

inline constexpr std::array<PieceRow, static_cast<int>(Piece::kCount)> kPieces{{
    {"title", true}, {"stage1", true}, {"stage2", true}, {"stage3", true}, {"clear", false},
}};

}  // namespace pravonel

// A fingerprint of the game's state, so a replay can prove it plays the
// game that was recorded: the scene, the ship, the enemy form and every
// bullet's kind, position, angle and age. Reading it changes nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pravonel {

// How a digest takes the game's real numbers (positions, angles, ages).
// kExact: their bits, as demos without a "digest:" header line were
// checked. kMeasured: to 1/1024, so that the desktop's maths library and
// the browser's, which may give a sine or an arc tangent a different last
// bit, give a game one digest; a replay that has really parted moves by
// far more.
enum class DigestKind { kExact = 1, kMeasured = 2 };
inline constexpr DigestKind kRecordedDigest = DigestKind::kMeasured;

std::uint64_t StateDigest(DigestKind kind = kRecordedDigest);

// The kind a demo's header names ("# digest: 2"); exact when it names none
// (or one this game does not know, whose checkpoints then fail).
DigestKind DigestKindOf(std::string_view demoText);
// The header line a recording writes: "digest: 2".
std::string DigestHeaderLine();

}  // namespace pravonel

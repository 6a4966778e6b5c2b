// The state digest's two kinds: the exact one parts at a number's last bit;
// the measured one, which recordings now use, takes a last-bit difference
// (the desktop's and the browser's maths) as the same game and anything a
// replay that has parted would show as another.
#include <gtest/gtest.h>

#include <cmath>

#include "app/replay/state_digest.h"
#include "support/stage_helpers.h"

namespace pravonel::testing {
namespace {

class StateDigestKinds : public StageWorld {};

TEST_F(StateDigestKinds, TheMeasuredOneOverlooksALastBitAndNothingMore) {
  ClearBullets();
  PlayerBullet* bullet = Place(MakePlayerBullet(1, Vec2(200.25, 300.5), 0.75));
  const std::uint64_t exact = StateDigest(DigestKind::kExact);
  const std::uint64_t measured = StateDigest(DigestKind::kMeasured);
  EXPECT_NE(exact, measured);

  struct Nudge {
    const char* what;
    Vec2 position;
    double angle;
    bool measuredSame;
  } nudges[] = {
      {"the x's last bit", Vec2(std::nextafter(200.25, 1e9), 300.5), 0.75, true},
      {"the angle's last bit", Vec2(200.25, 300.5), std::nextafter(0.75, -1.0), true},
      {"a pixel", Vec2(201.25, 300.5), 0.75, false},
      {"a hundredth of a pixel", Vec2(200.25, 300.51), 0.75, false},
      {"a hundredth of a radian", Vec2(200.25, 300.5), 0.76, false},
  };
  for (const Nudge& n : nudges) {
    bullet->position = n.position;
    bullet->angle = n.angle;
    EXPECT_NE(StateDigest(DigestKind::kExact), exact) << n.what;
    EXPECT_EQ(StateDigest(DigestKind::kMeasured) == measured, n.measuredSame) << n.what;
  }
}

TEST(StateDigestKind, AHeaderWithoutTheLineIsExactAndRecordingsNameTheirs) {
  EXPECT_EQ(DigestKindOf("# run: --seed 1\n0 key 30 down\n"), DigestKind::kExact);
  EXPECT_EQ(DigestKindOf("# run: --seed 1\n# " + DigestHeaderLine() + "\n"), kRecordedDigest);
  EXPECT_EQ(DigestKindOf("# digest: 9\n"), DigestKind::kExact);
}

}  // namespace
}  // namespace pravonel::testing

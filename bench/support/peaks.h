// The game's heaviest moments, built directly in state on a running stage
// rather than reached by playing: every bullet is made by its own class (so
// it has its picture and joins the lists as in play) and placed where the
// form's patterns would have put it. The ship stands at its start, where
// nothing placed here reaches it within the frames a benchmark measures, so
// no hit clears the screen halfway.
#pragma once

namespace bench {

// From the title: START GAME, then an empty battlefield with no enemy.
void EnterEmptyStage();

// Stage 2's last form with a whole orbit cycle (ten rings of four around an
// anchor that is old enough to turn them), a hovering and a dashing ring of
// darts, homing bombs of which one bursts in the next frame and two earlier
// bursts still spreading, a mirror and reflected bullets. Its own timers are
// due, so it fires a bomb and a dart ring in the first frames.
void BuildPeak2c();

// Stage 3's last form: two radial bursts spreading and one due, a pair of
// homing bombs bursting in the next frame, an earlier pair's bursts
// spreading, a pair mid-flight, the swaying stream in full flow, a mirror
// and reflected bullets.
void BuildPeak3c();

// A five-times reflected bullet in the current form: the next frame defeats
// it. After BuildPeak2c that frame is the end of stage 2: every bullet
// explodes and 270 debris particles scatter.
void PlaceDefeatingBullet();

// `count` enemy shots spread over the screen away from the ship, slow enough
// to stay there, a mirror in the middle and a form that never fires.
void BuildScale(int count);

// Bullets in the main list.
int LiveBullets();

}  // namespace bench

/*
 * Draws the latest split in the top right corner while it is recent, taking its age from the
 * session's frame count. It changes no game state.
 */
#include "scenes/split_mark.h"

#include <cstring>

#include "platform/kit.h"
#include "scenes/title_record.h"
#include "services/color_table.h"
#include "services/font_manager.h"
#include "services/session.h"

namespace pravonel {
namespace {

constexpr int kMargin = 8;  // from the screen's top and right edges

}  // namespace

int SplitAheadColour() { return KitColor(80, 230, 110); }

void DrawSplit(const AssistSettings& assist) {
  if (!assist.splits || !Session::Exists()) return;
  const std::optional<Split> split = ShownSplit();
  if (!split) return;
  const std::int64_t age = Session::Instance().frameCount - split->shownAt;
  // Ages 0 to 124 are drawn; 125 is already too old.
  if (age < 0 || age >= kSplitShownFrames) return;
  char text[64];
  FormatSplit(*split, text, sizeof text);
  const int font = GetFont18();
  const int width = KitTextWidth(text, static_cast<int>(std::strlen(text)), font);
  // White means there is no record to compare with; a difference of exactly zero counts as ahead.
  int colour = !split->versusRecord ? GetWhite() : *split->versusRecord <= 0 ? SplitAheadColour() : GetRed();
  if (split->newBest) colour = GetYellow();  // a new best split, whatever the whole game's standing
  KitDrawText(kScreenWidth - kMargin - width, kMargin, text, colour, font);
}

}  // namespace pravonel

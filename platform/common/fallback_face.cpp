// The compiled-in fallback face: one file, for every weight (a weight it
// lacks is emboldened when the font is opened). In the browser the file is
// not there, so text without the game's font is simply not drawn.
#include <filesystem>

#include "platform/common/system_face.h"

#ifndef PRAVONEL_FALLBACK_FONT
#define PRAVONEL_FALLBACK_FONT "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf"
#endif

namespace kitfonts {

FaceFile SystemFace(int /*weight*/) {
  std::error_code error;
  if (!std::filesystem::exists(PRAVONEL_FALLBACK_FONT, error)) return {};
  return {PRAVONEL_FALLBACK_FONT, 0};
}

void ForgetSystemFaces() {}

}  // namespace kitfonts

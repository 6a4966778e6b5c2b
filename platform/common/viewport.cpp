/*
 * Works out the centred rectangle that shows the drawing area at its own aspect, and undoes that
 * same rectangle to turn window points into area pixels, so the two agree only while both work
 * from the same output size.
 */
#include "platform/common/viewport.h"

#include <algorithm>
#include <cmath>

namespace kitview {

Rect FitArea(int outputWidth, int outputHeight) {
  if (outputWidth <= 0 || outputHeight <= 0) return {0, 0, kAreaWidth, kAreaHeight};
  // The smaller ratio fits both sides: 1920 x 1080 gives min(3, 2.25) = 2.25, so 1440 x 1080 with
  // bars 240 wide.
  const double scale = std::min(static_cast<double>(outputWidth) / kAreaWidth,
                                static_cast<double>(outputHeight) / kAreaHeight);
  // At least 1, since PointerToArea divides by these sides.
  const int w = std::max(1, static_cast<int>(std::lround(kAreaWidth * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(kAreaHeight * scale)));
  return {(outputWidth - w) / 2, (outputHeight - h) / 2, w, h};
}

void PointerToArea(int pointX, int pointY, int windowWidth, int windowHeight,
                   int outputWidth, int outputHeight, int* areaX, int* areaY) {
  if (windowWidth <= 0 || windowHeight <= 0) {
    *areaX = pointX;
    *areaY = pointY;
    return;
  }
  if (outputWidth <= 0 || outputHeight <= 0) {  // output size unknown: no high-DPI factor
    outputWidth = windowWidth;
    outputHeight = windowHeight;
  }
  const Rect area = FitArea(outputWidth, outputHeight);
  // Window points to device pixels (the high-DPI factor), then into the area.
  const double pixelX = pointX * static_cast<double>(outputWidth) / windowWidth;
  const double pixelY = pointY * static_cast<double>(outputHeight) / windowHeight;
  *areaX = static_cast<int>(std::floor((pixelX - area.x) * kAreaWidth / area.w));
  *areaY = static_cast<int>(std::floor((pixelY - area.y) * kAreaHeight / area.h));
}

}  // namespace kitview

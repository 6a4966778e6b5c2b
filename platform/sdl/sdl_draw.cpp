// Pictures and frames: everything is drawn into the 640 x 480 area texture,
// which KitFlip scales into the window between black bars.
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include "platform/common/viewport.h"
#include "platform/kit.h"
#include "platform/sdl/sdl_state.h"

using kitsdl::B;

namespace {

constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;

// Right angles come out of radians a hair off; snapped, the renderer turns
// the picture exactly instead of resampling it.
double ToDegrees(double radians) {
  const double degrees = radians * kDegreesPerRadian;
  const double quarter = std::round(degrees / 90.0) * 90.0;
  return std::fabs(degrees - quarter) < 1e-6 ? quarter : degrees;
}

}  // namespace

namespace kitsdl {

void ApplyBlend(SDL_Texture* texture) {
  const bool additive = B().blendMode == 2;
  SDL_SetTextureBlendMode(texture, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(texture, additive ? static_cast<Uint8>(B().blendParam) : 255);
}

}  // namespace kitsdl

void KitClearScreen() {
  SDL_Renderer* renderer = B().renderer;
  if (!renderer) return;
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
}

void KitFlip() {
  kitsdl::Backend& b = B();
  if (!b.renderer || !b.area) return;
  SDL_SetRenderTarget(b.renderer, nullptr);
  SDL_SetRenderDrawColor(b.renderer, 0, 0, 0, 255);
  SDL_RenderClear(b.renderer);  // the bars
  int outputW = 0, outputH = 0;
  SDL_GetRendererOutputSize(b.renderer, &outputW, &outputH);
  const kitview::Rect fit = kitview::FitArea(outputW, outputH);
  const SDL_Rect target{fit.x, fit.y, fit.w, fit.h};
  SDL_RenderCopy(b.renderer, b.area, nullptr, &target);
  SDL_RenderPresent(b.renderer);
  SDL_SetRenderTarget(b.renderer, b.area);
}

int KitLoadImage(const char* path, int) {
  kitsdl::Backend& b = B();
  if (!b.renderer || !path) return -1;
  SDL_Surface* surface = IMG_Load(path);
  if (!surface) return -1;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(b.renderer, surface);
  const int width = surface->w, height = surface->h;
  SDL_FreeSurface(surface);
  if (!texture) return -1;
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);  // smooth when scaled or turned
  b.pictures.push_back({texture, width, height});
  return static_cast<int>(b.pictures.size()) - 1;
}

void KitDrawRotated(int x, int y, int cx, int cy, double scale, double angle, int handle,
                    int, int flipHorizontal) {
  kitsdl::Backend& b = B();
  if (!b.renderer || handle < 0 || handle >= static_cast<int>(b.pictures.size())) return;
  const kitsdl::Picture& picture = b.pictures[handle];
  kitsdl::ApplyBlend(picture.texture);
  // Unturned, picture pixel (cx, cy) covers screen pixel (x, y); the picture
  // turns about the middle of that pixel, so turned pictures do not wobble.
  const float s = static_cast<float>(scale);
  const SDL_FRect target{x - cx * s, y - cy * s, picture.width * s, picture.height * s};
  const SDL_FPoint centre{(cx + 0.5f) * s, (cy + 0.5f) * s};
  SDL_RenderCopyExF(b.renderer, picture.texture, nullptr, &target, ToDegrees(angle), &centre,
                    flipHorizontal ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void KitSetBlend(int mode, int param) {
  B().blendMode = mode;
  B().blendParam = param < 0 ? 0 : param > 255 ? 255 : param;
}

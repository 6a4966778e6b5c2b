// Frames: everything is drawn into the 640 x 480 area texture, which KitFlip
// scales into the window between black bars; and the blend state that
// pictures and texts are drawn with.
#include <SDL.h>

#include <algorithm>
#include <array>

#include "platform/common/viewport.h"
#include "platform/kit.h"
#include "platform/sdl/sdl_state.h"

using kitsdl::Sdl;

namespace kitsdl {

bool Added() { return Sdl().blendMode == 2; }

void ApplyBlend(SDL_Texture* texture) {
  const bool additive = Added();
  SDL_SetTextureBlendMode(texture, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(texture, additive ? static_cast<Uint8>(Sdl().blendParam) : 255);
}

}  // namespace kitsdl

namespace {

// SDL's software renderer clears a picture with streaming stores, which
// write past the processor's cache: every picture drawn afterwards, and the
// flip, then read the area back from memory, which made a frame of bullets
// several times slower. Spans narrower than 64 bytes it fills with ordinary
// stores, so the area is cleared in strips of 15 pixels and stays in cache.
constexpr int kStripWidth = 15;

void ClearInStrips(SDL_Renderer* renderer) {
  static const auto strips = [] {
    std::array<SDL_Rect, (kitview::kAreaWidth + kStripWidth - 1) / kStripWidth> rects{};
    for (std::size_t i = 0; i < rects.size(); ++i) {
      const int left = static_cast<int>(i) * kStripWidth;
      rects[i] = {left, 0, std::min(kStripWidth, kitview::kAreaWidth - left), kitview::kAreaHeight};
    }
    return rects;
  }();
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  // A few at a time: SDL converts the list on the stack only while it is
  // short, and allocates for a longer one.
  constexpr std::size_t kPerCall = 4;
  for (std::size_t first = 0; first < strips.size(); first += kPerCall)
    SDL_RenderFillRects(renderer, &strips[first],
                        static_cast<int>(std::min(kPerCall, strips.size() - first)));
}

}  // namespace

void KitClearScreen() {
  SDL_Renderer* renderer = Sdl().renderer;
  if (!renderer || !Sdl().drawing) return;
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  if (Sdl().softwareRenderer) ClearInStrips(renderer);
  else SDL_RenderClear(renderer);
}

void KitFlip() {
  kitsdl::Backend& b = Sdl();
  if (!b.drawing) return;
  kitsdl::StartFrameMillisecond();
  if (!b.renderer || !b.area) return;
  SDL_SetRenderTarget(b.renderer, nullptr);
  int outputW = 0, outputH = 0;
  SDL_GetRendererOutputSize(b.renderer, &outputW, &outputH);
  const kitview::Rect fit = kitview::FitArea(outputW, outputH);
  const SDL_Rect target{fit.x, fit.y, fit.w, fit.h};
  if (fit.w != outputW || fit.h != outputH) {
    SDL_SetRenderDrawColor(b.renderer, 0, 0, 0, 255);
    SDL_RenderClear(b.renderer);  // the bars; the area covers the rest
  }
  SDL_RenderCopy(b.renderer, b.area, nullptr, &target);
  SDL_RenderPresent(b.renderer);
  SDL_SetRenderTarget(b.renderer, b.area);
}

void KitSetDrawing(int on) { Sdl().drawing = on != 0; }

void KitFillRect(int x, int y, int width, int height, int colour, int alpha) {
  SDL_Renderer* renderer = Sdl().renderer;
  if (!renderer || !Sdl().drawing) return;
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, static_cast<Uint8>((colour >> 16) & 0xFF),
                         static_cast<Uint8>((colour >> 8) & 0xFF), static_cast<Uint8>(colour & 0xFF),
                         static_cast<Uint8>(std::clamp(alpha, 0, 255)));
  const SDL_Rect rect{x, y, width, height};
  SDL_RenderFillRect(renderer, &rect);
}

// The kept frame is a texture of the area's size, made on first use; the
// area is copied into it and back, without blending.
void KitKeepFrame() {
  kitsdl::Backend& b = Sdl();
  if (!b.renderer || !b.area || !b.drawing) return;
  if (!b.kept)
    b.kept = SDL_CreateTexture(b.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                               kitview::kAreaWidth, kitview::kAreaHeight);
  if (!b.kept) return;
  SDL_SetTextureBlendMode(b.area, SDL_BLENDMODE_NONE);
  SDL_SetRenderTarget(b.renderer, b.kept);
  SDL_RenderCopy(b.renderer, b.area, nullptr, nullptr);
  SDL_SetRenderTarget(b.renderer, b.area);
}

void KitShowKeptFrame() {
  kitsdl::Backend& b = Sdl();
  if (!b.renderer || !b.kept || !b.drawing) return;
  SDL_SetTextureBlendMode(b.kept, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(b.renderer, b.kept, nullptr, nullptr);
}

void KitSetBlend(int mode, int param) {
  Sdl().blendMode = mode;
  Sdl().blendParam = param < 0 ? 0 : param > 255 ? 255 : param;
}

namespace {

void UseColour(SDL_Renderer* renderer, int colour) {
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8),
                         static_cast<Uint8>(colour), 255);
}

}  // namespace

void KitDrawLine(int x1, int y1, int x2, int y2, int colour) {
  SDL_Renderer* renderer = Sdl().renderer;
  if (!renderer || !Sdl().drawing) return;
  UseColour(renderer, colour);
  SDL_RenderDrawLine(renderer, x1, y1, x2, y2);
}

// The midpoint circle: eight points for each step round an eighth of it,
// handed over a batch at a time so that nothing is allocated.
void KitDrawCircle(int x, int y, int radius, int colour) {
  SDL_Renderer* renderer = Sdl().renderer;
  if (!renderer || !Sdl().drawing || radius < 0) return;
  UseColour(renderer, colour);
  constexpr int kBatch = 64;  // steps; eight points each
  std::array<SDL_Point, kBatch * 8> points{};
  int count = 0;
  int dx = radius, dy = 0, error = 1 - radius;
  while (dx >= dy) {
    const SDL_Point eighth[8] = {{x + dx, y + dy}, {x + dy, y + dx}, {x - dy, y + dx},
                                 {x - dx, y + dy}, {x - dx, y - dy}, {x - dy, y - dx},
                                 {x + dy, y - dx}, {x + dx, y - dy}};
    for (const SDL_Point& point : eighth) points[static_cast<std::size_t>(count++)] = point;
    if (count == static_cast<int>(points.size())) {
      SDL_RenderDrawPoints(renderer, points.data(), count);
      count = 0;
    }
    ++dy;
    if (error < 0) {
      error += 2 * dy + 1;
    } else {
      --dx;
      error += 2 * (dy - dx) + 1;
    }
  }
  if (count > 0) SDL_RenderDrawPoints(renderer, points.data(), count);
}

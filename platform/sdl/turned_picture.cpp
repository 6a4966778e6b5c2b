/*
 * Turns a small picture by whole degrees and keeps the results in two atlases, one for normal
 * drawing and one for adding. Make copies the pixels and gives each of the 360 turns a cell, which
 * both atlases share. Texture creates an atlas when first asked for it, and Draw fills a cell the
 * first time its degree is needed. Make has to succeed first, and Draw does nothing while the
 * atlas for its mode does not exist.
 */
#include "platform/sdl/turned_picture.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/common/turn.h"

namespace kitsdl {
namespace {

// The widest row of turns; a picture's turns fill rows of about this width.
constexpr int kRowWidth = 1024;

}  // namespace

TurnedPicture::~TurnedPicture() {
  for (Sheet& sheet : sheets_)
    if (sheet.texture) SDL_DestroyTexture(sheet.texture);
}

bool TurnedPicture::Make(SDL_Surface* picture) {
  if (!picture || picture->w > kLargestSide || picture->h > kLargestSide) return false;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return false;
  width_ = argb->w;
  height_ = argb->h;
  pixels_.resize(static_cast<std::size_t>(width_) * height_);
  // Copied row by row because a surface's pitch can exceed width * 4, while pixels_ is packed.
  for (int row = 0; row < height_; ++row)
    std::memcpy(&pixels_[static_cast<std::size_t>(row) * width_],
                static_cast<const Uint8*>(argb->pixels) + row * argb->pitch, width_ * 4u);
  SDL_FreeSurface(argb);
  LayOut();
  return true;
}

SDL_Texture* TurnedPicture::Texture(SDL_Renderer* renderer, bool added) {
  Sheet& sheet = sheets_[added ? 1 : 0];
  // The added turns are kept premultiplied and opaque (kitturn::Premultiplied).
  if (!sheet.texture)
    sheet.texture = SDL_CreateTexture(renderer,
                                      added ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STATIC, atlasWidth_, atlasHeight_);
  return sheet.texture;
}

// Each turn in its own box, boxes in rows; the scratch fits the largest.
void TurnedPicture::LayOut() {
  int x = 0, y = 0, rowHeight = 0;
  std::size_t largest = 0;
  for (int degree = 0; degree < 360; ++degree) {
    const kitturn::Size size = kitturn::TurnedSize(width_, height_, degree);
    // With turns 100 wide, ten fill a row up to 1000 and the eleventh would reach 1100, so it
    // starts the next row. A turn wider than the limit is still placed, at x 0.
    if (x > 0 && x + size.w > kRowWidth) {
      y += rowHeight;
      x = rowHeight = 0;
    }
    cells_[degree] = {x, y, size.w, size.h};
    x += size.w;
    rowHeight = std::max(rowHeight, size.h);
    atlasWidth_ = std::max(atlasWidth_, x);
    largest = std::max(largest, static_cast<std::size_t>(size.w) * size.h);
  }
  atlasHeight_ = y + rowHeight;
  scratch_.resize(largest);
}

void TurnedPicture::Render(int degree) {
  Cell& cell = cells_[degree];
  const kitturn::Size size{cell.w, cell.h};
  kitturn::Turn(pixels_.data(), width_, height_, degree, size, scratch_.data());
  const kitturn::Box ink = kitturn::InkBox(scratch_.data(), size);
  cell.inkX = ink.x;
  cell.inkY = ink.y;
  cell.inkW = ink.w;
  cell.inkH = ink.h;
  // The normal sheet comes first: the added one premultiplies the scratch in place.
  for (int which = 0; which < 2; ++which) {
    Sheet& sheet = sheets_[which];
    if (!sheet.texture || sheet.ready[degree]) continue;
    if (which == 1)
      for (std::size_t i = 0; i < static_cast<std::size_t>(cell.w) * cell.h; ++i)
        scratch_[i] = kitturn::Premultiplied(scratch_[i]);
    if (ink.w > 0) {
      const SDL_Rect place{cell.x + ink.x, cell.y + ink.y, ink.w, ink.h};
      // The pitch is the whole cell's, since the ink is a window in the scratch: in a cell 10
      // wide, ink at (2, 3) starts at pixel 32.
      SDL_UpdateTexture(sheet.texture, &place, &scratch_[ink.y * cell.w + ink.x], cell.w * 4);
    }
    // Set for an empty turn too, so it is not worked out again at every draw.
    sheet.ready[degree] = true;
  }
}

void TurnedPicture::Draw(SDL_Renderer* renderer, bool added, int x, int y, int cx, int cy,
                         double degrees) {
  Sheet& sheet = sheets_[added ? 1 : 0];
  if (!sheet.texture) return;
  const int degree = kitturn::WholeDegree(degrees);
  if (!sheet.ready[degree]) Render(degree);
  const Cell& cell = cells_[degree];
  if (cell.inkW == 0) return;  // nothing visible at this turn
  int left = 0, top = 0;
  kitturn::TurnedOrigin(width_, height_, degree, {cell.w, cell.h}, x, y, cx, cy, &left, &top);
  // Only the visible part is copied: the transparent rest would change nothing.
  const SDL_Rect source{cell.x + cell.inkX, cell.y + cell.inkY, cell.inkW, cell.inkH};
  const SDL_Rect target{left + cell.inkX, top + cell.inkY, cell.inkW, cell.inkH};
  SDL_RenderCopy(renderer, sheet.texture, &source, &target);
}

}  // namespace kitsdl

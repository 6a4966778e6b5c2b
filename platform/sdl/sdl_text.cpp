// Text: fonts come from the shared registry; each distinct string is
// rasterised once and drawn from the text cache afterwards.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <string_view>

#include "platform/common/fonts.h"
#include "platform/common/turn.h"
#include "platform/kit.h"
#include "platform/sdl/sdl_state.h"
#include "platform/sdl/text_cache.h"

using kitsdl::Sdl;

namespace {

// Enough for every line on the busiest screen, several times over.
constexpr std::size_t kCachedTexts = 256;

struct TextState {
  kitsdl::TextCache cache{kCachedTexts};
  int rasterisations = 0;
};

TextState& Texts() {
  static TextState state;
  return state;
}

SDL_Color ColourOf(int colour) {
  return SDL_Color{static_cast<Uint8>((colour >> 16) & 0xFF),
                   static_cast<Uint8>((colour >> 8) & 0xFF),
                   static_cast<Uint8>(colour & 0xFF), 255};
}

// The rendered line as a texture. An anti-aliased line keeps only the part
// with ink in it: the glyphs fill a fraction of the line's box, and copying
// its transparent rest every frame would change nothing.
kitsdl::CachedText MakeEntry(SDL_Surface* surface) {
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888 || surface->pitch != surface->w * 4)
    return {SDL_CreateTextureFromSurface(Sdl().renderer, surface), surface->w, surface->h};
  const kitturn::Box ink = kitturn::InkBox(static_cast<const std::uint32_t*>(surface->pixels),
                                           {surface->w, surface->h});
  if (ink.w == 0) return {};
  SDL_Surface* part = SDL_CreateRGBSurfaceWithFormat(0, ink.w, ink.h, 32, surface->format->format);
  if (!part) return {};
  SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);  // copied as it is
  SDL_Rect from{ink.x, ink.y, ink.w, ink.h};
  SDL_BlitSurface(surface, &from, part, nullptr);
  kitsdl::CachedText entry{SDL_CreateTextureFromSurface(Sdl().renderer, part), ink.w, ink.h, ink.x,
                           ink.y};
  SDL_FreeSurface(part);
  return entry;
}

// Renders the string and caches the result; a string that cannot be
// rendered is cached as nothing, so it is not retried every frame.
const kitsdl::CachedText* Rasterise(const char* utf8, int font, int colour) {
  bool antiAliased = false;
  TTF_Font* face = kitfonts::Resolve(font, &antiAliased);
  kitsdl::CachedText entry;
  if (face) {
    const SDL_Color fg = ColourOf(colour);
    SDL_Surface* surface = antiAliased ? TTF_RenderUTF8_Blended(face, utf8, fg)
                                       : TTF_RenderUTF8_Solid(face, utf8, fg);
    ++Texts().rasterisations;
    if (surface) {
      entry = MakeEntry(surface);
      SDL_FreeSurface(surface);
    }
  }
  return Texts().cache.Insert(utf8, font, colour, entry);
}

}  // namespace

namespace kitsdl {

void ClearTextCache() { Texts().cache.Clear(); }
void ResetTextCount() { Texts().rasterisations = 0; }
int TextRasterisations() { return Texts().rasterisations; }
std::size_t CachedTexts() { return Texts().cache.Size(); }

}  // namespace kitsdl

int KitColor(int red, int green, int blue) {
  return ((red & 0xFF) << 16) | ((green & 0xFF) << 8) | (blue & 0xFF);
}

// Every font change may alter how a cached string looks: start afresh.
void KitSetFontType(int type) {
  kitfonts::SetDefaultFontType(type);
  kitsdl::ClearTextCache();
}

int KitAddFontFile(const char* path) {
  kitsdl::ClearTextCache();
  return path ? kitfonts::AddFontFile(path) : 0;
}

int KitRemoveFontFile(const char* path) {
  kitsdl::ClearTextCache();
  return path && kitfonts::RemoveFontFile(path) ? 1 : 0;
}

int KitCreateFont(const char* face, int size, int thickness, int type) {
  return kitfonts::CreateFont(face ? face : "", size, thickness, type);
}

void KitChangeFont(const char* face) {
  kitfonts::ChangeDefaultFace(face ? face : "");
  kitsdl::ClearTextCache();
}

void KitDrawText(int x, int y, const char* utf8, int colour, int font) {
  if (!Sdl().renderer || !Sdl().drawing || !utf8 || !*utf8) return;
  colour &= 0xFFFFFF;
  const kitsdl::CachedText* text = Texts().cache.Find(utf8, font, colour);
  if (!text) text = Rasterise(utf8, font, colour);
  if (!text || !text->texture) return;
  kitsdl::ApplyBlend(text->texture);
  const SDL_Rect target{x + text->left, y + text->top, text->width, text->height};
  SDL_RenderCopy(Sdl().renderer, text->texture, nullptr, &target);
}


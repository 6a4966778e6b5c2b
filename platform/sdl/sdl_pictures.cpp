// Pictures: loading them and drawing them placed, scaled and turned.
//
// A small picture is held twice, once for drawing normally and once for
// adding onto the screen, so that neither texture changes its blend mode:
// with the software renderer a texture whose blend mode changed is mapped
// afresh onto the area for its next copy, and SDL allocates for that each
// time, which a bullet's glow draw would otherwise do twice a frame. (The
// copy for adding is also premultiplied, see MakeAddedTexture.)
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "platform/common/turn.h"
#include "platform/kit.h"
#include "platform/sdl/sdl_state.h"

using kitsdl::Sdl;

namespace {

constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;

// Right angles come out of radians a hair off; snapped, the renderer turns
// the picture exactly instead of resampling it.
double ToDegrees(double radians) {
  const double degrees = radians * kDegreesPerRadian;
  const double quarter = std::round(degrees / 90.0) * 90.0;
  return std::fabs(degrees - quarter) < 1e-6 ? quarter : degrees;
}

SDL_Texture* MakeTexture(SDL_Surface* surface) {
  SDL_Texture* texture = SDL_CreateTextureFromSurface(Sdl().renderer, surface);
  // Smooth when scaled or turned.
  if (texture) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

// The picture for the additive blend: premultiplied and opaque, which adds
// exactly what the picture adds at full strength, with less work per pixel.
SDL_Texture* MakeAddedTexture(SDL_Surface* surface) {
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return nullptr;
  SDL_Surface* added =
      SDL_CreateRGBSurfaceWithFormat(0, argb->w, argb->h, 32, SDL_PIXELFORMAT_RGB888);
  for (int row = 0; added && row < argb->h; ++row) {
    const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                       row * argb->pitch);
    auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(added->pixels) + row * added->pitch);
    for (int column = 0; column < argb->w; ++column)
      to[column] = kitturn::Premultiplied(from[column]);
  }
  SDL_FreeSurface(argb);
  if (!added) return nullptr;
  SDL_Texture* texture = MakeTexture(added);
  SDL_FreeSurface(added);
  return texture;
}

// Only small pictures (bullets and the like) are ever added onto the screen
// in the game; a large one has no copy for it and is added from its own
// texture, which works, only less quickly.
bool MayBeAdded(const SDL_Surface* surface) {
  return surface->w <= kitsdl::TurnedPicture::kLargestSide &&
         surface->h <= kitsdl::TurnedPicture::kLargestSide;
}

SDL_Texture* TextureFor(const kitsdl::Picture& picture, bool added) {
  return added && picture.added ? picture.added : picture.texture;
}

// The picture at its own size: upright, a plain copy; turned, the copy of
// its ready-made turn when the renderer would otherwise turn it on the
// processor at every draw. False when neither applies.
bool DrawUnscaled(const kitsdl::Picture& picture, int x, int y, int cx, int cy, double degrees) {
  SDL_Renderer* renderer = Sdl().renderer;
  const bool added = kitsdl::Added();
  if (degrees == 0.0) {
    SDL_Texture* texture = TextureFor(picture, added);
    kitsdl::ApplyBlend(texture);
    const SDL_Rect target{x - cx, y - cy, picture.width, picture.height};
    SDL_RenderCopy(renderer, texture, nullptr, &target);
    return true;
  }
  if (!picture.turned) return false;
  SDL_Texture* turns = picture.turned->Texture(renderer, added);
  if (!turns) return false;
  kitsdl::ApplyBlend(turns);
  picture.turned->Draw(renderer, added, x, y, cx, cy, degrees);
  return true;
}

// The textures of a freshly loaded picture; no texture if it cannot be made.
kitsdl::Picture MakePicture(SDL_Surface* surface) {
  kitsdl::Picture picture;
  picture.width = surface->w;
  picture.height = surface->h;
  picture.texture = MakeTexture(surface);
  const bool small = MayBeAdded(surface);
  if (small) picture.added = MakeAddedTexture(surface);
  if (!picture.texture || (small && !picture.added)) {
    kitsdl::DestroyPicture(picture);
    return picture;
  }
  if (small && Sdl().softwareRenderer) {
    picture.turned = std::make_unique<kitsdl::TurnedPicture>();
    if (!picture.turned->Make(surface)) picture.turned.reset();
  }
  return picture;
}

// The picture of a file, made now; no texture if it cannot be.
kitsdl::Picture PictureOfFile(const char* path) {
  SDL_Surface* surface = IMG_Load(path);
  if (!surface) return {};
  kitsdl::Picture picture = MakePicture(surface);
  SDL_FreeSurface(surface);
  return picture;
}

// The picture prepared for `path`, or the end of the list.
auto FindPrepared(kitsdl::Backend& b, const char* path) {
  return std::find_if(b.prepared.begin(), b.prepared.end(),
                      [path](const auto& entry) { return entry.first == path; });
}

}  // namespace

int KitPrepareImage(const char* path) {
  kitsdl::Backend& b = Sdl();
  if (!b.renderer || !path) return 0;
  if (FindPrepared(b, path) != b.prepared.end()) return 1;
  kitsdl::Picture picture = PictureOfFile(path);
  if (!picture.texture) return 0;
  b.prepared.emplace_back(path, std::move(picture));
  return 1;
}

int KitLoadImage(const char* path, int) {
  kitsdl::Backend& b = Sdl();
  if (!b.renderer || !path) return -1;
  kitsdl::Picture picture;
  const auto prepared = FindPrepared(b, path);
  if (prepared != b.prepared.end()) {
    picture = std::move(prepared->second);
    b.prepared.erase(prepared);
  } else {
    picture = PictureOfFile(path);
  }
  if (!picture.texture) return -1;
  b.pictures.push_back(std::move(picture));
  return static_cast<int>(b.pictures.size()) - 1;
}

void KitDrawRotated(int x, int y, int cx, int cy, double scale, double angle, int handle,
                    int flipHorizontal) {
  kitsdl::Backend& b = Sdl();
  if (!b.renderer || !b.drawing) return;
  if (handle < 0 || handle >= static_cast<int>(b.pictures.size())) return;
  const kitsdl::Picture& picture = b.pictures[handle];
  const double degrees = ToDegrees(angle);
  if (scale == 1.0 && !flipHorizontal && DrawUnscaled(picture, x, y, cx, cy, degrees)) return;
  SDL_Texture* texture = TextureFor(picture, kitsdl::Added());
  kitsdl::ApplyBlend(texture);
  // Unturned, picture pixel (cx, cy) covers screen pixel (x, y); the picture
  // turns about the middle of that pixel, so turned pictures do not wobble.
  const float s = static_cast<float>(scale);
  const SDL_FRect target{x - cx * s, y - cy * s, picture.width * s, picture.height * s};
  const SDL_FPoint centre{(cx + 0.5f) * s, (cy + 0.5f) * s};
  SDL_RenderCopyExF(b.renderer, texture, nullptr, &target, degrees, &centre,
                    flipHorizontal ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

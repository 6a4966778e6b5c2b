// A small picture turned in whole degrees, for the software renderer. SDL's
// software renderer turns a picture by building, turning and freeing
// temporary surfaces on every draw, which is most of the cost of a frame
// full of bullets and allocates all the while. Here each of the 360 turns
// is computed once, the first time it is drawn, into a texture holding them
// all, and every draw after that is a plain copy of its part. A turn to the
// nearest degree moves a point of a 49-pixel picture by at most a fifth of
// a pixel.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

typedef struct SDL_Renderer SDL_Renderer;
typedef struct SDL_Texture SDL_Texture;
typedef struct SDL_Surface SDL_Surface;

namespace kitsdl {

class TurnedPicture {
 public:
  // Pictures up to this size in either direction; larger ones are drawn by
  // the renderer (the game never turns them).
  static constexpr int kLargestSide = 64;

  TurnedPicture() = default;
  TurnedPicture(const TurnedPicture&) = delete;
  TurnedPicture& operator=(const TurnedPicture&) = delete;
  ~TurnedPicture();

  // Keeps the picture's pixels and plans where each turn goes.
  bool Make(SDL_Surface* picture);
  // The texture of the turns drawn normally (`added` false) or added onto
  // the screen: two, so that neither ever changes its blend mode. Made the
  // first time it is asked for; null if it cannot be made.
  SDL_Texture* Texture(SDL_Renderer* renderer, bool added);
  // Places the middle of picture pixel (cx, cy) on the middle of screen
  // pixel (x, y), turned clockwise about it by `degrees` rounded to a whole
  // degree, from Texture(renderer, added) with the blend state it has.
  void Draw(SDL_Renderer* renderer, bool added, int x, int y, int cx, int cy, double degrees);

 private:
  struct Cell {
    int x = 0, y = 0, w = 0, h = 0;  // where the turn lies in the textures
    int inkX = 0, inkY = 0, inkW = 0, inkH = 0;  // its visible part, once computed
  };
  struct Sheet {
    SDL_Texture* texture = nullptr;
    std::array<bool, 360> ready{};
  };

  void LayOut();
  // Computes the turn and puts it into every sheet made so far.
  void Render(int degree);

  int width_ = 0, height_ = 0;
  std::vector<std::uint32_t> pixels_;   // ARGB, the picture upright
  std::vector<std::uint32_t> scratch_;  // one turn being computed
  std::array<Cell, 360> cells_{};
  int atlasWidth_ = 0, atlasHeight_ = 0;
  Sheet sheets_[2];  // drawn normally, added
};

}  // namespace kitsdl

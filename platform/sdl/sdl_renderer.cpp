// Which renderer draws the game. The accelerated one when a GPU stands
// behind it. Without one, SDL's "accelerated" OpenGL renderer runs on Mesa's
// software rasteriser, which takes many times longer than SDL's own software
// renderer for this game's few hundred small pictures a frame (a frame full
// of bullets: 8 to 21 ms against 1 to 2 ms, see bench/README.md). So an
// OpenGL renderer that names a software rasteriser gives way to the software
// renderer, which then shows its frames without going through OpenGL
// either. A renderer asked for by name (SDL_RENDER_DRIVER) is kept as it is.
#include <SDL.h>
#include <SDL_opengl.h>

#include <cctype>
#include <cstring>
#include <string>

#include "platform/sdl/sdl_state.h"

namespace {

bool NamesSoftwareRasteriser(const char* glRenderer) {
  std::string name(glRenderer);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* word : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
    if (name.find(word) != std::string::npos) return true;
  return false;
}

// An OpenGL renderer whose OpenGL is drawn by the processor.
bool RunsOnTheProcessor(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
  if (std::strncmp(info.name, "opengl", 6) != 0 || !SDL_GL_GetCurrentContext()) return false;
  using GetString = const GLubyte*(APIENTRY*)(GLenum);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const GLubyte* glRenderer = getString ? getString(GL_RENDERER) : nullptr;
  return glRenderer && NamesSoftwareRasteriser(reinterpret_cast<const char*>(glRenderer));
}

bool DriverNamed() {
  const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  return named && *named;
}

}  // namespace

namespace kitsdl {

SDL_Renderer* OpenRenderer(SDL_Window* window) {
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (renderer && !DriverNamed() && RunsOnTheProcessor(renderer)) {
    SDL_DestroyRenderer(renderer);
    renderer = nullptr;
  }
  if (!renderer) {
    // The window's frames go straight to the display, not through an
    // OpenGL texture (unless the environment says otherwise).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  return renderer;
}

}  // namespace kitsdl

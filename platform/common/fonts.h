// Fonts shared by both backends: a process-local registry of font files
// (each face of a collection available under its family name), the default
// face the backend's system lookup gives, font handles and text measurement.
#pragma once

#include <string>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace kitfonts {

// Starts FreeType through SDL_ttf if it is not running yet; false on failure.
bool Start();
// Closes every open font and forgets handles and registered files.
void Stop();

// Registers each face of the file under its family name; returns the count.
int AddFontFile(const std::string& path);
// Unregisters the faces of a file added before; false if it was not added.
bool RemoveFontFile(const std::string& path);

int CreateFont(const std::string& face, int size, int thickness, int type);
void ChangeDefaultFace(const std::string& face);
void SetDefaultFontType(int type);
constexpr int kDefaultFontSize = 16;   // the kit's own size for the default face

// The open font behind a handle (-1: the default font), or nullptr when no
// face at all can be opened. `antiAliased` tells how to render it.
TTF_Font* Resolve(int handle, bool* antiAliased);
int TextWidth(std::string_view utf8, int handle);

// What a handle was made with, and which families are registered now; for
// checks of the font choice.
struct FontDescription {
  std::string face;
  int size = 0;
  int thickness = 0;
  int type = 0;
  bool valid = false;
};
FontDescription Describe(int handle);
std::vector<std::string> RegisteredFamilies();
std::string DefaultFace();

// Family names of every face in a font file (empty when it cannot be read),
// and the characters of `utf8` that face `index` of the file has no glyph
// for. Used by the data checks.
std::vector<std::string> FaceFamilies(const std::string& path);
std::u32string MissingGlyphs(const std::string& path, int index,
                             std::string_view utf8);

// The file and face index of the default face (a registered family or the
// system's choice).
struct FaceFile {
  std::string path;
  int index = 0;
};
FaceFile DefaultFaceFile();

}  // namespace kitfonts

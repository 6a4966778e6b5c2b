/*
 * Keeps one registry of font faces, font handles and open fonts, and turns a handle into an
 * SDL_ttf font. A handle stores only a description; Resolve picks the file at each call, so a face
 * registered or a default changed later affects handles already given out. Opened fonts are shared
 * through a cache, and their pointers stay valid until RemoveFontFile or Stop closes every font in
 * it. FaceFamilies and MissingGlyphs open fonts outside that cache and close them themselves.
 */
#include "platform/common/fonts.h"

#include <SDL_ttf.h>

#include <cstdio>
#include <map>
#include <tuple>

#include "platform/common/font_files.h"
#include "platform/common/system_face.h"
#include "platform/common/utf8.h"

namespace kitfonts {
namespace {

struct RegisteredFace {
  std::string path;
  int index;
  std::string family;
};

struct FontSpec {
  std::string face;
  int size;
  int weight;
  int type;
};

using OpenKey = std::tuple<std::string, int, int, bool>;  // path, index, size, bold

struct State {
  bool started = false;
  std::vector<RegisteredFace> registered;
  // A handle is an index into this list, so entries are only appended until Stop clears them all.
  std::vector<FontSpec> handles;
  std::string defaultFace;
  int defaultType = 0;
  std::map<OpenKey, TTF_Font*> open;
  FontFiles files;  // the bytes the open fonts read
};

State& Registry() {
  static State state;
  return state;
}

constexpr int kBoldWeight = 700;
constexpr int kDefaultThickness = 5;

// The first registration wins when two faces have the same family. An empty name finds nothing, so
// a face registered without a name is not matched by accident.
const RegisteredFace* FindFamily(const std::string& family) {
  if (family.empty()) return nullptr;
  for (const RegisteredFace& face : Registry().registered)
    if (face.family == family) return &face;
  return nullptr;
}

// The file and face that draw `face`: a registered family, else the default
// face (itself a registered family or the system's choice).
FaceFile FileFor(const std::string& face, int weight) {
  if (const RegisteredFace* reg = FindFamily(face)) return {reg->path, reg->index};
  if (const RegisteredFace* reg = FindFamily(Registry().defaultFace))
    return {reg->path, reg->index};
  return SystemFace(weight);
}

bool HasBoldStyle(TTF_Font* font) {
  const char* style = TTF_FontFaceStyleName(font);
  return style && std::string(style).find("Bold") != std::string::npos;
}

TTF_Font* Open(const FaceFile& file, int size, int weight) {
  if (file.path.empty() || size <= 0) return nullptr;
  const bool bold = weight >= kBoldWeight;
  // The key holds the bold choice, not the weight, since only that changes the font: for one file
  // and size, weights 500 and 600 share an open font and 700 opens a second.
  const OpenKey key{file.path, file.index, size, bold};
  auto found = Registry().open.find(key);
  if (found != Registry().open.end()) return found->second;
  TTF_Font* font = Registry().files.Open(file.path, size, file.index);
  // Faces that have no bold of their own are emboldened, as far as they allow.
  if (font && bold && !HasBoldStyle(font)) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  Registry().open[key] = font;  // a failure is remembered too, so it is not retried every frame
  return font;
}

// Open fonts may read straight from the bytes in files, so they are closed before those bytes go.
void CloseAll() {
  for (auto& entry : Registry().open)
    if (entry.second) TTF_CloseFont(entry.second);
  Registry().open.clear();
  Registry().files.Clear();  // a file registered again is read afresh
}

}  // namespace

bool Start() {
  if (Registry().started) return true;
  if (!TTF_WasInit() && TTF_Init() != 0) return false;
  Registry().started = true;
  return true;
}

void Stop() {
  // Comes before TTF_Quit, since SDL_ttf must still be running when its fonts are closed.
  CloseAll();
  State& state = Registry();
  state.registered.clear();
  state.handles.clear();
  state.defaultFace.clear();
  state.defaultType = 0;
  ForgetSystemFaces();
  if (state.started && TTF_WasInit()) TTF_Quit();
  state.started = false;
}

int AddFontFile(const std::string& path) {
  if (!Start()) return 0;
  const std::vector<std::string> families = FaceFamilies(path);
  // The position in families is the face index: FaceFamilies keeps nameless faces as empty
  // strings, so the numbers do not shift.
  for (int i = 0; i < static_cast<int>(families.size()); ++i)
    Registry().registered.push_back({path, i, families[i]});
  return static_cast<int>(families.size());
}

bool RemoveFontFile(const std::string& path) {
  auto& faces = Registry().registered;
  const auto before = faces.size();
  std::erase_if(faces, [&](const RegisteredFace& f) { return f.path == path; });
  if (faces.size() == before) return false;
  CloseAll();  // fonts opened from the file must not outlive its registration
  return true;
}

int CreateFont(const std::string& face, int size, int thickness, int type) {
  // A negative thickness means the default 5, so -1 gives weight 500; 7 gives 700, the lowest
  // weight drawn bold.
  const int weight = (thickness < 0 ? kDefaultThickness : thickness) * 100;
  Registry().handles.push_back({face, size, weight, type});
  return static_cast<int>(Registry().handles.size()) - 1;
}

void ChangeDefaultFace(const std::string& face) { Registry().defaultFace = face; }

void SetDefaultFontType(int type) { Registry().defaultType = type; }

// Any negative handle takes the default face and type as they are now. A handle past the last one
// created gives nullptr and leaves antiAliased unset.
TTF_Font* Resolve(int handle, bool* antiAliased) {
  if (!Start()) return nullptr;
  FontSpec spec{Registry().defaultFace, kDefaultFontSize, kDefaultThickness * 100, Registry().defaultType};
  if (handle >= 0) {
    if (handle >= static_cast<int>(Registry().handles.size())) return nullptr;
    spec = Registry().handles[handle];
  }
  if (antiAliased) *antiAliased = spec.type == 2 || spec.type == 6;
  return Open(FileFor(spec.face, spec.weight), spec.size, spec.weight);
}

int TextWidth(std::string_view utf8, int handle) {
  TTF_Font* font = Resolve(handle, nullptr);
  if (!font || utf8.empty()) return 0;
  int width = 0, height = 0;
  // TTF_SizeUTF8 needs a terminated string, which a view does not promise.
  const std::string text(utf8);
  if (TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) return 0;
  return width;
}

std::vector<std::string> FaceFamilies(const std::string& path) {
  std::vector<std::string> families;
  if (!Start()) return families;
  FontFiles& files = Registry().files;
  TTF_Font* first = files.Open(path, kDefaultFontSize, 0);
  if (!first) return families;
  const long count = TTF_FontFaces(first);
  TTF_CloseFont(first);
  for (long i = 0; i < count; ++i) {
    TTF_Font* face = files.Open(path, kDefaultFontSize, static_cast<int>(i));
    // Stopping rather than skipping keeps each name's position equal to its face index.
    if (!face) break;
    const char* family = TTF_FontFaceFamilyName(face);
    families.push_back(family ? family : "");
    TTF_CloseFont(face);
  }
  return families;
}

std::u32string MissingGlyphs(const std::string& path, int index, std::string_view utf8) {
  std::u32string missing;
  // An empty result means nothing is missing, so a failed start must return something else; a font
  // that will not open reports the whole text, repeats included.
  if (!Start()) return U"?";
  TTF_Font* font = Registry().files.Open(path, kDefaultFontSize, index);
  if (!font) return DecodeUtf8(utf8);
  for (char32_t c : DecodeUtf8(utf8))
    if (!TTF_GlyphIsProvided32(font, c) && missing.find(c) == std::u32string::npos)
      missing.push_back(c);
  TTF_CloseFont(font);
  return missing;
}

FontDescription Describe(int handle) {
  if (handle < 0 || handle >= static_cast<int>(Registry().handles.size())) return {};
  const FontSpec& spec = Registry().handles[handle];
  // Thickness is worked back from the weight, so a handle made with -1 reports 5.
  return {spec.face, spec.size, spec.weight / 100, spec.type, true};
}

std::vector<std::string> RegisteredFamilies() {
  std::vector<std::string> families;
  for (const RegisteredFace& face : Registry().registered) families.push_back(face.family);
  return families;
}

std::string DefaultFace() { return Registry().defaultFace; }

FaceFile DefaultFaceFile() { return FileFor(Registry().defaultFace, kDefaultThickness * 100); }

}  // namespace kitfonts

// The native window's fallback face: fontconfig's choice of a sans face that
// can write Japanese, at the weight asked for.
#include <fontconfig/fontconfig.h>

#include <map>

#include "platform/common/system_face.h"

namespace kitfonts {
namespace {

std::map<int, FaceFile>& Found() {
  static std::map<int, FaceFile> byWeight;
  return byWeight;
}

FaceFile Ask(int weight) {
  FaceFile result;
  if (!FcInit()) return result;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult outcome = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(nullptr, pattern, &outcome)) {
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
      result.path = reinterpret_cast<const char*>(file);
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) result.index = index;
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return result;
}

}  // namespace

FaceFile SystemFace(int weight) {
  auto found = Found().find(weight);
  if (found != Found().end()) return found->second;
  return Found()[weight] = Ask(weight);
}

void ForgetSystemFaces() {
  // fontconfig's caches go with the kit, or they outlive it as a leak.
  FcFini();
  Found().clear();
}

}  // namespace kitfonts

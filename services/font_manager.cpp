#include "services/font_manager.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>
#include <vector>

#include "platform/kit.h"
#include "services/resource_dir.h"

namespace pravonel {
namespace {

constexpr char kFontDirectory[] = "data/font";
constexpr char kAcceptedName[] = "mogag.ttc";
constexpr char kFaceName[] = "MogaExGothic";
constexpr char kInstallFailed[] = "読み込み失敗";
constexpr char kRemoveFailed[] = "remove failure";

bool HasCollectionExtension(const std::string& name) {
  // The extension matches in any case, like the directory search the font
  // lookup has always used; the accepted name itself is compared exactly.
  if (name.size() < 4) return false;
  std::string extension = name.substr(name.size() - 4);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".ttc";
}

// The first collection file, if its name is exactly the accepted one.
std::optional<std::filesystem::path> AcceptedFontFile() {
  const auto first = FirstCollectionFile();
  if (first && first->filename().string() == kAcceptedName) return first;
  return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> FirstCollectionFile() {
  std::error_code error;
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(DataPath(kFontDirectory), error)) {
    const std::string name = entry.path().filename().string();
    if (HasCollectionExtension(name)) names.push_back(name);
  }
  if (names.empty()) return std::nullopt;
  // Name order, so the outcome is the same on every file system.
  return DataPath(kFontDirectory) / *std::min_element(names.begin(), names.end());
}

FontManager*& FontManager::InstanceSlot() {
  static FontManager* slot = nullptr;
  return slot;
}

FontManager& FontManager::Instance() { return LazyInstance(InstanceSlot()); }

FontManager::FontManager() {
  std::string face;
  if (const auto file = AcceptedFontFile()) {
    if (KitAddFontFile(file->string().c_str()) < 1) KitMessageBox(kInstallFailed, "");
    // A failed registration still names the face: the kit then falls back
    // to its default face for it.
    face = kFaceName;
    KitChangeFont(kFaceName);
  }
  const int thickness = face.empty() ? 8 : 5;
  const int sizes[4] = {14, 18, 24, 32};
  int* handles[4] = {&font14, &font18, &font24, &font32};
  for (int i = 0; i < 4; ++i)
    *handles[i] = KitCreateFont(face.c_str(), sizes[i], thickness, KIT_FONT_ANTIALIASED);
}

void FontManager::RemoveFont() {
  const auto file = AcceptedFontFile();
  if (file && KitRemoveFontFile(file->string().c_str()) == 0) KitMessageBox(kRemoveFailed, "");
}

namespace {
const FontManager* Fonts() { return FontManager::InstanceSlot(); }
}  // namespace

// Before start-up made the fonts, -1 draws with the default font.
int GetFont14() { return Fonts() ? Fonts()->font14 : -1; }
int GetFont18() { return Fonts() ? Fonts()->font18 : -1; }
int GetFont24() { return Fonts() ? Fonts()->font24 : -1; }
int GetFont32() { return Fonts() ? Fonts()->font32 : -1; }

}  // namespace pravonel

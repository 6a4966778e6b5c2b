#include "services/font_manager.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "platform/kit.h"
#include "services/file_kind.h"
#include "services/resource_dir.h"
#include "services/say.h"

namespace pravonel {
namespace {

constexpr char kFontDirectory[] = "data/font";
constexpr char kAcceptedName[] = "mogag.ttc";
constexpr char kFaceName[] = "MogaExGothic";
constexpr char kRemoveFailed[] = "remove failure";
// The game's font collection is a few megabytes.
constexpr std::uintmax_t kMaxFontBytes = 128u << 20;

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
std::optional<std::filesystem::path> AcceptedFontFile(std::error_code* folderError = nullptr) {
  const auto first = FirstCollectionFile(folderError);
  if (first && first->filename().string() == kAcceptedName) return first;
  return std::nullopt;
}

// Why a font file the kit refused cannot be used: the system's reason when
// it cannot even be opened, else what it holds.
std::string FontFileProblem(const std::filesystem::path& file) {
  errno = 0;
  std::FILE* handle = std::fopen(file.c_str(), "rb");
  if (handle == nullptr) return std::strerror(errno != 0 ? errno : ENOENT);
  errno = 0;
  const bool empty = std::fgetc(handle) == EOF;
  const bool failed = std::ferror(handle) != 0;
  const int reason = errno;
  std::fclose(handle);
  if (failed) return std::strerror(reason);
  return empty ? "an empty file, not a font" : "not a font the game can read";
}

// A data/font folder that exists but cannot be read hides the game's font:
// say so once, at start-up. No folder at all is not worth a word.
void ReportFolderError(const std::error_code& error) {
  if (!error || error == std::errc::no_such_file_or_directory) return;
  Say(DataPath(kFontDirectory).string() + ": " + error.message() + "; the game's font is not used");
}

}  // namespace

bool IsResourceShortage(const std::error_code& error) {
  return error == std::errc::too_many_files_open ||
         error == std::errc::too_many_files_open_in_system ||
         error == std::errc::not_enough_memory;
}

namespace {

}  // namespace

std::optional<std::filesystem::path> FirstCollectionFile(std::error_code* folderError) {
  std::error_code error;
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(DataPath(kFontDirectory), error)) {
    const std::string name = entry.path().filename().string();
    if (HasCollectionExtension(name)) names.push_back(name);
  }
  if (folderError != nullptr) *folderError = error;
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
  std::error_code folderError;
  const auto file = AcceptedFontFile(&folderError);
  if (IsResourceShortage(folderError))
    shortage = DataPath(kFontDirectory).string() + ": " + folderError.message();
  else
    ReportFolderError(folderError);
  if (file) {
    // Looked at first: opening a FIFO of that name would hold the start.
    const std::string refused = WhyNotReadable(*file, kMaxFontBytes);
    installed_ = refused.empty() && KitAddFontFile(file->string().c_str()) >= 1;
    // The box names the file and why, in words any message box can show
    // (see docs/quirks.md).
    if (!installed_)
      KitMessageBox((file->string() + ": " + (refused.empty() ? FontFileProblem(*file) : refused) +
                     "; the game goes on with its default font")
                        .c_str(),
                    "");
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
  // A font that was never installed is not removed, nor is its removal
  // reported as a failure.
  if (!installed_) return;
  const auto file = AcceptedFontFile();
  if (file && KitRemoveFontFile(file->string().c_str()) == 0) KitMessageBox(kRemoveFailed, "");
  installed_ = false;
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

// The game's font: the first collection file in data/font, accepted only
// under the name "mogag.ttc", registered for this process and made the
// default face; and the four font handles of the texts. Without the file
// the game draws with the kit's default face.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "services/singletons.h"

namespace pravonel {

class FontManager {
 public:
  static FontManager& Instance();
  static FontManager*& InstanceSlot();
  static bool Exists() { return InstanceSlot() != nullptr; }

  int font14 = -1;  // the hit counter
  int font18 = -1;  // the game-clear message
  int font24 = -1;  // button texts
  int font32 = -1;  // the title caption

  // Unregisters the font at shutdown; a failure is reported, not fatal.
  void RemoveFont();

  // Why the font folder could not even be looked at for want of system
  // resources (no file descriptors, no memory); empty when it could.
  std::string shortage;

 private:
  template <class T>
  friend T& LazyInstance(T*&);
  FontManager();
  bool installed_ = false;  // the kit took the font file
};

// Whether an error says the system ran out of descriptors or memory, rather
// than that something is wrong with a file.
bool IsResourceShortage(const std::error_code& error);

// The first match of data/font/*.ttc in name order, if any; `folderError`
// (when given) tells why data/font could not be read.
std::optional<std::filesystem::path> FirstCollectionFile(std::error_code* folderError = nullptr);

int GetFont14();
int GetFont18();
int GetFont24();
int GetFont32();

}  // namespace pravonel

#include "app/startup.h"

#include "platform/kit.h"
#include "services/color_table.h"
#include "services/font_manager.h"
#include "services/input_manager.h"
#include "services/resource_dir.h"

namespace pravonel {

int StartUp(const std::filesystem::path& startupDirectory, std::string* shortage) {
  if (KitInit() == -1) return -1;
  KitSetDrawTarget(KIT_BACK_BUFFER);
  RecordStartupDirectory(startupDirectory);
  ColorTable::Instance();
  const std::string& fontShortage = FontManager::Instance().shortage;
  InputManager::Instance();
  if (fontShortage.empty()) return 0;
  if (shortage != nullptr) *shortage = fontShortage;
  return kStartShortOfResources;
}

void ShutDown() {
  if (FontManager::Exists()) FontManager::Instance().RemoveFont();
  KitEnd();
}

}  // namespace pravonel

/*
 * Brings up the kit and then the services, and takes them down again. StartServices sets the
 * screen mode, log and title before StartUp calls KitInit, and the pointer and font type only once
 * StartUp has returned 0. EndServices ends the kit before it destroys the singletons.
 */
#include "app/startup.h"

#include "platform/kit.h"
#include "services/color_table.h"
#include "services/font_manager.h"
#include "services/resource_dir.h"
#include "services/singletons.h"

namespace pravonel {

int StartUp(const std::filesystem::path& startupDirectory, std::string* shortage) {
  if (KitInit() == -1) return -1;
  KitSetDrawTarget(KIT_BACK_BUFFER);
  RecordStartupDirectory(startupDirectory);
  ColorTable::Instance();
  const std::string& fontShortage = FontManager::Instance().shortage;
  if (fontShortage.empty()) return 0;
  if (shortage != nullptr) *shortage = fontShortage;
  return kStartShortOfResources;
}

void ShutDown() {
  if (FontManager::Exists()) FontManager::Instance().RemoveFont();
  KitEnd();
}

int StartServices(const std::filesystem::path& startupDirectory, const char* title,
                  std::string* shortage) {
  KitSetScreenMode(kScreenWidth, kScreenHeight);
  KitSetLogFile(KIT_NO_LOG_FILE);
  KitSetWindowTitle(title);
  const int started = StartUp(startupDirectory, shortage);
  // A shortage returns here too, with the kit already started, so the caller still has to shut
  // down.
  if (started != 0) return started;
  KitConfineMouse(KIT_MOUSE_CONFINED);
  KitSetFontType(KIT_FONT_ANTIALIASED);
  return 0;
}

void EndServices() {
  ShutDown();
  DestroyAllSingletons();
}

}  // namespace pravonel

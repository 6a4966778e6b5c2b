#include "app/settings/player_game.h"

#include <cstdio>

#include "app/settings/language_choice.h"
#include "app/settings/player_settings.h"
#include "app/sound/sound_director.h"
#include "platform/kit.h"
#include "services/user_dirs.h"

namespace pravonel {
namespace {

constexpr const char* kSettingsName = "settings.ini";
constexpr const char* kProgressName = "progress.txt";

// The window as the player leaves it; read while it is still open.
void RememberWindow(PlayerSettings& settings) {
  int x = 0, y = 0, width = 0, height = 0;
  if (KitGetWindowPlacement(&x, &y, &width, &height) == 0) return;
  settings.window = WindowPlacement{x, y, width, height};
  settings.fullscreen = KitIsFullscreen() != 0;
}

}  // namespace

int PlayerGame(GameOptions options, const std::filesystem::path& settingsFile,
               texts::Language ofLocale) {
  LoadedSettings loaded;
  if (!settingsFile.empty()) loaded = LoadSettings(settingsFile);
  PlayerSettings& settings = loaded.settings;
  // Only a language the player chose is remembered: a changed locale then
  // still changes the game's.
  if (options.language) settings.language = options.language;
  options.language = ChooseLanguage(options.language, settings.language, ofLocale);
  if (!options.fullscreen) options.fullscreen = settings.fullscreen;
  if (!options.window) options.window = settings.window;
  options.sound = settings.sound;
  options.controls = settings.controls;
  const texts::Language startLanguage = *options.language;
  // Leaving the options screen keeps what it changed at once.
  options.keepOptions = [&settings, &loaded, &settingsFile, startLanguage](const OptionsValues& values) {
    settings.controls = values.controls;
    if (values.language != startLanguage) settings.language = values.language;
    RememberWindow(settings);
    if (SoundDirector::Exists()) settings.sound = SoundDirector::Instance().Settings();
    if (settingsFile.empty() || !loaded.keep) return;
    if (const std::string problem = SaveSettings(settingsFile, settings); !problem.empty())
      std::fprintf(stderr, "pravonel: cannot keep the settings: %s\n", problem.c_str());
  };
  options.beforeShutDown = [&settings, chained = options.beforeShutDown] {
    if (chained) chained();
    RememberWindow(settings);
    // As the player left it: M toggles mute, --mute starts muted.
    if (SoundDirector::Exists()) settings.sound = SoundDirector::Instance().Settings();
  };
  const int status = GameMain(options);
  // A file that is not the game's to write has been named once already.
  if (!settingsFile.empty() && loaded.keep && status == 0) {
    if (const std::string problem = SaveSettings(settingsFile, settings); !problem.empty())
      std::fprintf(stderr, "pravonel: cannot keep the settings: %s\n", problem.c_str());
  }
  return status;
}

int PlayerGame(GameOptions options) {
  if (const std::filesystem::path data = DataDir(); !data.empty())
    options.progressFile = data / kProgressName;
  const std::filesystem::path config = ConfigDir();
  return PlayerGame(std::move(options), config.empty() ? config : config / kSettingsName,
                    LanguageOfEnvironment());
}

}  // namespace pravonel

#include "app/settings/player_game.h"

#include <cstdio>
#include <optional>

#include "app/settings/language_choice.h"
#include "app/settings/player_settings.h"
#include "app/sound/sound_director.h"
#include "platform/kit.h"
#include "services/user_dirs.h"

namespace pravonel {

struct PlayerProfileState {
  std::filesystem::path file;
  texts::Language ofLocale = texts::Language::kJapanese;
  LoadedSettings loaded;
  std::optional<texts::Language> startLanguage;

  void Save() const {
    if (file.empty() || !loaded.keep) return;
    if (const std::string problem = SaveSettings(file, loaded.settings); !problem.empty())
      std::fprintf(stderr, "pravonel: cannot keep the settings: %s\n", problem.c_str());
  }
};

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

PlayerProfile::PlayerProfile(const std::filesystem::path& settingsFile, texts::Language ofLocale)
    : state_(std::make_shared<PlayerProfileState>()) {
  state_->file = settingsFile;
  state_->ofLocale = ofLocale;
  if (!settingsFile.empty()) state_->loaded = LoadSettings(settingsFile);
}

GameOptions PlayerProfile::Apply(GameOptions options) const {
  PlayerSettings& settings = state_->loaded.settings;
  // Only a language the player chose is remembered: a changed locale then
  // still changes the game's.
  if (options.language) settings.language = options.language;
  options.language = ChooseLanguage(options.language, settings.language, state_->ofLocale);
  if (!options.fullscreen) options.fullscreen = settings.fullscreen;
  if (!options.window) options.window = settings.window;
  options.sound = settings.sound;
  options.controls = settings.controls;
  state_->startLanguage = options.language;
  // Leaving the options screen keeps what it changed at once.
  options.keepOptions = [state = state_](const OptionsValues& values) {
    PlayerSettings& kept = state->loaded.settings;
    kept.controls = values.controls;
    if (values.language != state->startLanguage) kept.language = values.language;
    RememberWindow(kept);
    if (SoundDirector::Exists()) kept.sound = SoundDirector::Instance().Settings();
    state->Save();
  };
  options.beforeShutDown = [state = state_, chained = options.beforeShutDown] {
    if (chained) chained();
    RememberWindow(state->loaded.settings);
    // As the player left it: M toggles mute, --mute starts muted.
    if (SoundDirector::Exists()) state->loaded.settings.sound = SoundDirector::Instance().Settings();
  };
  return options;
}

// A file that is not the game's to write has been named once already.
void PlayerProfile::KeepAtEnd(int status) const {
  if (status == 0) state_->Save();
}

int PlayerGame(GameOptions options, const std::filesystem::path& settingsFile,
               texts::Language ofLocale) {
  const PlayerProfile profile(settingsFile, ofLocale);
  const int status = GameMain(profile.Apply(std::move(options)));
  profile.KeepAtEnd(status);
  return status;
}

std::filesystem::path PlayerSettingsFile() {
  const std::filesystem::path config = ConfigDir();
  return config.empty() ? config : config / kSettingsName;
}

GameOptions WithPlayerProgress(GameOptions options) {
  if (const std::filesystem::path data = DataDir(); !data.empty())
    options.progressFile = data / kProgressName;
  return options;
}

int PlayerGame(GameOptions options) {
  return PlayerGame(WithPlayerProgress(std::move(options)), PlayerSettingsFile(),
                    LanguageOfEnvironment());
}

}  // namespace pravonel

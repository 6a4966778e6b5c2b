/*
 * Wraps a run of the game in the player's remembered settings, and finds the player's files for
 * running, sharing and importing. The profile loads the settings when built, Apply fills the
 * options from them, and the keepOptions hook it installs writes them back. Profile and hook share
 * one state object, so what Apply changes in memory is what a later save writes.
 */
#include "app/settings/player_game.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "app/replay/kept_replays.h"
#include "app/replay/replay_import.h"
#include "app/replay/replay_share.h"
#include "app/settings/language_choice.h"
#include "app/settings/player_settings.h"
#include "platform/kit.h"
#include "services/say.h"
#include "services/user_dirs.h"

namespace pravonel {

struct PlayerProfileState {
  std::filesystem::path file;
  texts::Language ofLocale = texts::Language::kJapanese;
  LoadedSettings loaded;
  std::optional<texts::Language> startLanguage;
  bool told = false;  // a file that cannot be kept is named once a run

  // The options as the player left them; the window as it stands.
  void Take(const OptionsValues& values) {
    PlayerSettings& kept = loaded.settings;
    kept.controls = values.controls;
    // Only a language the player chose is remembered: a changed locale
    // then still changes the game's.
    if (values.language != startLanguage) kept.language = values.language;
    kept.sound = values.sound;
    kept.assist = values.assist;
    kept.fullscreen = values.fullscreen;
    int x = 0, y = 0, width = 0, height = 0;
    // When the kit has no placement to give, the window remembered earlier stays.
    if (KitGetWindowPlacement(&x, &y, &width, &height) != 0)
      kept.window = WindowPlacement{x, y, width, height};
  }

  void Save() {
    // Without a file, or when loading marked the settings as not to be kept, nothing is written.
    if (file.empty() || !loaded.keep) return;
    const std::string problem = SaveSettings(file, loaded.settings);
    // The order matters: the flag is set only once there is a problem, so a successful save does
    // not use up the one message. Later saves are still tried, but fail silently.
    if (problem.empty() || std::exchange(told, true)) return;
    Say("cannot keep the settings: " + problem);
  }
};

namespace {

constexpr const char* kSettingsName = "settings.ini";
constexpr const char* kProgressName = "progress.txt";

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
  // Fullscreen and window yield to what the options already hold; the sound, controls, assists and
  // share base below are overwritten by the settings in every case.
  if (!options.fullscreen) options.fullscreen = settings.fullscreen;
  if (!options.window) options.window = settings.window;
  options.sound = settings.sound;
  options.controls = settings.controls;
  options.assist = settings.assist;
  options.shareBase = settings.shareBase;
  state_->startLanguage = options.language;
  // Kept when the options screen is left and as the run ends.
  options.keepOptions = [state = state_](const OptionsValues& values) {
    state->Take(values);
    state->Save();
  };
  return options;
}

int PlayerGame(GameOptions options, const std::filesystem::path& settingsFile,
               texts::Language ofLocale) {
  const PlayerProfile profile(settingsFile, ofLocale);
  return GameMain(profile.Apply(std::move(options)));
}

std::filesystem::path PlayerSettingsFile() {
  const std::filesystem::path config = ConfigDir();
  // An empty folder stays an empty path, which means no settings file. Joining the name to it
  // would give a bare "settings.ini" in the working directory.
  return config.empty() ? config : config / kSettingsName;
}

GameOptions WithPlayerProgress(GameOptions options) {
  // Without a data folder the options keep whatever progress file they came with.
  if (const std::filesystem::path data = DataDir(); !data.empty())
    options.progressFile = data / kProgressName;
  return options;
}

std::optional<std::string> PlayerShareLink(const std::string& source, std::string& problem) {
  const std::filesystem::path file = PlayerSettingsFile();
  // With no settings file to read, the built-in base serves.
  const std::string base = file.empty() ? std::string(kDefaultShareBase) : LoadSettings(file).settings.shareBase;
  return ShareLink(source, base, problem);
}

int PlayerImport(const std::string& source) {
  ImportSetup setup;
  setup.source = source;
  // Empty options are passed just to get the progress path, so an import counts into the same file
  // as a played game.
  setup.progressFile = WithPlayerProgress({}).progressFile;
  setup.keptDir = KeptReplaysDir();
  const ImportResult result = ImportReplay(setup);
  if (result.status != kGameDone) return result.status;
  std::printf("brought in: %d game%s kept%s\n", result.gamesKept,
              result.gamesKept == 1 ? "" : "s", result.newBest ? ", a new best" : "");
  // printf may only fill a buffer, so a failed write can show up first at the flush. The status is
  // then a failure although the games are already kept.
  return std::fflush(stdout) == 0 ? kGameDone : kGameFailed;
}

int PlayerGame(GameOptions options) {
  return PlayerGame(WithPlayerProgress(std::move(options)), PlayerSettingsFile(),
                    LanguageOfEnvironment());
}

}  // namespace pravonel

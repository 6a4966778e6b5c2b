// The game as the player starts it: what the command line leaves open is
// taken from the remembered settings and the locale, and the window the
// player leaves, with the language, is remembered for next time.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/game.h"
#include "scenes/game_texts.h"

namespace pravonel {

struct PlayerProfileState;

// The player's settings around one run: read first, given to the run's
// options, kept when the options screen is left and when the run ends
// (never by a run that only watches a replay). The run's options hold it,
// so a run the browser drives between its frames keeps it as long as it
// lasts.
class PlayerProfile {
 public:
  // `settingsFile` empty: nothing is read or written. `ofLocale`: the
  // language the locale gives.
  PlayerProfile(const std::filesystem::path& settingsFile, texts::Language ofLocale);
  // The options with what they leave open filled in, and the hook that
  // keeps the settings.
  GameOptions Apply(GameOptions options) const;

 private:
  std::shared_ptr<PlayerProfileState> state_;
};

// `settingsFile` empty: nothing is read or written. `ofLocale`: the
// language the locale gives. Returns the process exit status, as GameMain.
int PlayerGame(GameOptions options, const std::filesystem::path& settingsFile,
               texts::Language ofLocale);

// The player's own files: the settings in the config folder, the progress
// in the data folder; and the process's own locale.
std::filesystem::path PlayerSettingsFile();
GameOptions WithPlayerProgress(GameOptions options);
int PlayerGame(GameOptions options);
// `pravonel --share`: the link of a demo under the player's [share] base.
std::optional<std::string> PlayerShareLink(const std::string& source, std::string& problem);
// `pravonel --import`: the replay brought into the player's kept replays
// and progress; one line on standard output says what was kept. The exit
// status.
int PlayerImport(const std::string& source);

}  // namespace pravonel

// The game as the player starts it: what the command line leaves open is
// taken from the remembered settings and the locale, and the window the
// player leaves, with the language, is remembered for next time.
#pragma once

#include <filesystem>

#include "app/game.h"
#include "scenes/game_texts.h"

namespace pravonel {

// `settingsFile` empty: nothing is read or written. `ofLocale`: the
// language the locale gives. Returns the process exit status, as GameMain.
int PlayerGame(GameOptions options, const std::filesystem::path& settingsFile,
               texts::Language ofLocale);

// The same with the settings in the player's config folder and the
// process's own locale.
int PlayerGame(GameOptions options);

}  // namespace pravonel

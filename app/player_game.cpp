/*
 * Settles the game's language before GameMain runs and hands back its status.
 */
#include "app/player_game.h"

#include "app/language_choice.h"

namespace pravonel {

int PlayerGame(GameOptions options) {
  options.language = ChooseLanguage(options.language, std::nullopt, LanguageOfEnvironment());
  return GameMain(options);
}

}  // namespace pravonel

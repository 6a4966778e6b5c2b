// Which language the game's texts take when the command line does not say.
#pragma once

#include <optional>
#include <string_view>

#include "scenes/game_texts.h"

namespace pravonel {

// The language a code names ("ja", "en"), as the command line and the
// settings file spell it; nullopt for any other text.
std::optional<texts::Language> LanguageOfCode(std::string_view code);
// The code of a language: "ja" or "en".
const char* CodeOfLanguage(texts::Language language);

// The language of a locale as the variables LC_ALL, LC_MESSAGES and LANG
// give it (empty: unset), the first one set counting: Japanese for ja*, for
// the C and POSIX locales and when none is set (the game's own texts are
// Japanese), English for every other.
texts::Language LanguageOfLocale(std::string_view lcAll, std::string_view lcMessages,
                                 std::string_view lang);
// The same, from the process's environment.
texts::Language LanguageOfEnvironment();

// The command line's choice, else the remembered one, else the locale's.
texts::Language ChooseLanguage(std::optional<texts::Language> asked,
                               std::optional<texts::Language> remembered,
                               texts::Language ofLocale);

}  // namespace pravonel

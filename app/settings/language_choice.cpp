/*
 * Maps between languages, their short codes and locale names, and ranks the sources a language can
 * come from. The environment's three variables are reduced to one locale, whose language is the
 * last resort in ChooseLanguage.
 */
#include "app/settings/language_choice.h"

#include <cstdlib>

namespace pravonel {
namespace {

struct LanguageCode {
  texts::Language language;
  const char* code;
};
constexpr LanguageCode kCodes[] = {
    {texts::Language::kJapanese, "ja"},
    {texts::Language::kEnglish, "en"},
};

// "C", "POSIX" and the C locale with an encoding, such as "C.UTF-8".
bool IsPlainC(std::string_view locale) {
  return locale == "C" || locale == "POSIX" || locale.starts_with("C.");
}

// getenv gives null for an unset variable, which a string_view must not be built from; unset and
// empty thus look the same to LanguageOfLocale.
std::string_view Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

std::optional<texts::Language> LanguageOfCode(std::string_view code) {
  for (const LanguageCode& row : kCodes)
    if (code == row.code) return row.language;
  return std::nullopt;
}

const char* CodeOfLanguage(texts::Language language) {
  for (const LanguageCode& row : kCodes)
    if (language == row.language) return row.code;
  // A language without a row gets the first row's code, so the result is never null.
  return kCodes[0].code;
}

texts::Language LanguageOfLocale(std::string_view lcAll, std::string_view lcMessages,
                                 std::string_view lang) {
  // An empty variable passes the choice on: LC_ALL empty, LC_MESSAGES "en_US.UTF-8" and LANG
  // "ja_JP.UTF-8" give English, as LANG is not reached.
  std::string_view locale = !lcAll.empty() ? lcAll : !lcMessages.empty() ? lcMessages : lang;
  if (locale.empty() || IsPlainC(locale) || locale.starts_with("ja"))
    return texts::Language::kJapanese;
  return texts::Language::kEnglish;
}

texts::Language LanguageOfEnvironment() {
  return LanguageOfLocale(Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG"));
}

texts::Language ChooseLanguage(std::optional<texts::Language> asked,
                               std::optional<texts::Language> remembered,
                               texts::Language ofLocale) {
  return asked.value_or(remembered.value_or(ofLocale));
}

}  // namespace pravonel

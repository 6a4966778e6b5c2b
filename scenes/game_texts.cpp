/*
 * Keeps the one language choice that all screens share; the text tables are constants, so a switch
 * only changes which table Current() returns next.
 */
#include "scenes/game_texts.h"

namespace pravonel::texts {
namespace {

Language& Chosen() {
  static Language language = Language::kJapanese;
  return language;
}

}  // namespace

const LanguageTexts& TextsFor(Language language) {
  return language == Language::kEnglish ? kEnglish : kJapanese;
}

void UseLanguage(Language language) { Chosen() = language; }

const LanguageTexts& Current() { return TextsFor(Chosen()); }

Language CurrentLanguage() { return Chosen(); }

}  // namespace pravonel::texts

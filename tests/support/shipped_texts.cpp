/*
 * Loads each language's texts from the source tree's resources folder once, on the first call, and
 * returns the Chinese set or otherwise English.
 */
#include "support/shipped_texts.h"

namespace zrk71::testing {

const LanguageTexts& ShippedTexts(Language language) {
  static const LanguageTexts english(ZRK71_SOURCE_DIR "/resources", Language::English);
  static const LanguageTexts chinese(ZRK71_SOURCE_DIR "/resources", Language::Chinese);
  return language == Language::Chinese ? chinese : english;
}

}  // namespace zrk71::testing

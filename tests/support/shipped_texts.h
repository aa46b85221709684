#pragma once
// The language files of the source tree, read as the programs read them beside themselves.
#include "base/language_texts.h"

namespace zrk71::testing {

const LanguageTexts& ShippedTexts(Language language);

}  // namespace zrk71::testing

#pragma once
// The first base of a signalling dialog that names "OPTION" texts by id: as an earlier base
// than the dialog, its texts are made before the dialog's widgets and outlive them.
#include "editors/option_first_texts.h"

namespace zrk71 {

struct SignallingTexts {
  explicit SignallingTexts(const TextSource& texts) : optionTexts(texts) {}
  OptionFirstTexts optionTexts;
};

}  // namespace zrk71

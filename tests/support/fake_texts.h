#pragma once
// A TextSource that answers "T" followed by the id, so tests see which text was used.
#include <string>

#include "base/texts.h"

namespace zrk71::testing {

class IdTexts : public TextSource {
 public:
  Language ActiveLanguage() const override { return Language::English; }
  std::string LookupText(int id) const override { return "T" + std::to_string(id); }
  std::string LookupSectionText(std::string_view section, int id) const override {
    return std::string(section) + std::to_string(id);
  }
};

}  // namespace zrk71::testing

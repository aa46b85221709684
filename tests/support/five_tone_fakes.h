#pragma once
// Language texts for the 5-tone tests: every text names its section and key ("OPTION/60085").
#include <string>
#include <string_view>

#include "base/texts.h"

namespace zrk71::testing {

class KeyEchoTexts : public TextSource {
 public:
  Language ActiveLanguage() const override { return Language::English; }
  std::string LookupText(int id) const override { return "OTHER/" + std::to_string(id); }
  std::string LookupSectionText(std::string_view section, int id) const override {
    return std::string(section) + "/" + std::to_string(id);
  }
  std::string LookupSectionText(std::string_view section, std::string_view key) const override {
    return std::string(section) + "/" + std::string(key);
  }
};

}  // namespace zrk71::testing

#pragma once
// The window texts, with the ids of the signalling dialogs (60000 to 69999) looked up in their
// own section ("OPTION"), so that a field table, its labels and a dialog's caption can name
// them by id like any other text.
#include <string>
#include <string_view>

#include "base/texts.h"

namespace zrk71 {

class OptionFirstTexts : public TextSource {
 public:
  explicit OptionFirstTexts(const TextSource& texts) : texts_(texts) {}
  Language ActiveLanguage() const override { return texts_.ActiveLanguage(); }
  std::string LookupText(int id) const override;
  std::string LookupSectionText(std::string_view section, int id) const override {
    return texts_.LookupSectionText(section, id);
  }
  std::string LookupSectionText(std::string_view section, std::string_view key) const override {
    return texts_.LookupSectionText(section, key);
  }

 private:
  const TextSource& texts_;
};

}  // namespace zrk71

/*
 * Answers a text lookup by key: the fixed section comes from the shipped language files when asked
 * for, otherwise the key pattern is filled with section and key.
 */
#include "support/fake_texts.h"

#include "support/shipped_texts.h"

namespace zrk71::testing {

std::string EchoTexts::LookupSectionText(std::string_view section, std::string_view key) const {
  if (shippedFixedTexts && section == kFixedSection) {
    return ShippedTexts(language).LookupSectionText(section, key);
  }
  // Without a pattern the base class decides.
  if (keyPattern.empty()) return TextSource::LookupSectionText(section, key);
  return FillText(keyPattern, {std::string(section), std::string(key)});
}

}  // namespace zrk71::testing

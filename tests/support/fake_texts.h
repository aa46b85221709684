#pragma once
// The one fake of the language texts: every text names where it came from, so a test sees which
// text was used. The patterns say how (%1 the section, %2 the id or key); `wording` gives some ids
// real words, and the texts named by key can come from the shipped language files.
#include <map>
#include <string>
#include <string_view>

#include "base/texts.h"

namespace zrk71::testing {

class EchoTexts : public TextSource {
 public:
  Language language = Language::English;
  std::string textPattern = "T%2";        // LookupText(2002): "T2002"
  std::string sectionPattern = "%1%2";    // LookupSectionText("MSG", 9001): "MSG9001"
  std::string keyPattern;                 // by key: empty for decimal keys only, as TextSource
  bool shippedFixedTexts = false;         // section "FIXED" as english.ini / chinese.ini hold it
  std::map<int, std::string> wording;     // these ids' texts instead of their echo

  Language ActiveLanguage() const override { return language; }
  std::string LookupText(int id) const override {
    const auto found = wording.find(id);
    if (found != wording.end()) return found->second;
    return FillText(textPattern, {std::string(kOtherSection), std::to_string(id)});
  }
  std::string LookupSectionText(std::string_view section, int id) const override {
    return FillText(sectionPattern, {std::string(section), std::to_string(id)});
  }
  std::string LookupSectionText(std::string_view section, std::string_view key) const override;
};

// The echoes the tests use: "T2002" and "MSG9001" ...
struct IdTexts : EchoTexts {};
// ... "OTHER/2002", "OPTION/60085" and "OPTION/A1" (by key) ...
struct KeyEchoTexts : EchoTexts {
  KeyEchoTexts() { textPattern = sectionPattern = keyPattern = "%1/%2"; }
};
// ... and "text 2002", "MSG 9001", with the shipped texts named by key (the link's messages).
struct LinkTexts : EchoTexts {
  LinkTexts() {
    textPattern = "text %2";
    sectionPattern = "%1 %2";
    shippedFixedTexts = true;
  }
};

}  // namespace zrk71::testing

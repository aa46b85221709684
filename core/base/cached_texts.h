#pragma once
// A TextSource that remembers the texts it has looked up, for a redraw that asks for the same
// few ids hundreds of times. Lives no longer than the redraw: a language change is not seen.
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/texts.h"

namespace zrk71 {

class CachedTexts : public TextSource {
 public:
  explicit CachedTexts(const TextSource& source) : source_(source) {}

  Language ActiveLanguage() const override { return source_.ActiveLanguage(); }
  std::string LookupText(int id) const override {
    const auto found = cache_.find(id);
    if (found != cache_.end()) return found->second;
    return cache_.emplace(id, source_.LookupText(id)).first->second;
  }
  std::string LookupSectionText(std::string_view section, int id) const override {
    return source_.LookupSectionText(section, id);
  }

 private:
  const TextSource& source_;
  mutable std::unordered_map<int, std::string> cache_;
};

}  // namespace zrk71

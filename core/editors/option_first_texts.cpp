/*
 * Sends ids 60000 to 69999 to the wrapped source's lookup in kOptionSection, and every other id to
 * its plain lookup.
 */
#include "editors/option_first_texts.h"

namespace zrk71 {

namespace {

constexpr int kFirstSignallingId = 60000;
constexpr int kLastSignallingId = 69999;

}  // namespace

std::string OptionFirstTexts::LookupText(int id) const {
  if (id >= kFirstSignallingId && id <= kLastSignallingId) {
    return texts_.LookupSectionText(kOptionSection, id);
  }
  return texts_.LookupText(id);
}

}  // namespace zrk71

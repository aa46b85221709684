/*
 * Builds the write preview by comparing the radio's configuration with the one to be written under
 * the same band code, and adds a line giving the changed-block count when only hidden bytes
 * differ.
 */
#include "app/write_preview.h"

#include <string>

namespace zrk71 {

std::vector<DiffLine> WriteChangeLines(const WriteChanges& changes, const TextSource& texts) {
  std::vector<DiffLine> lines = CompareConfigurations(changes.radio, changes.bandCode,
                                                      changes.written, changes.bandCode, texts);
  // The count line is added only when the field comparison found nothing.
  if (lines.empty() && changes.blocksChanged > 0) {
    lines.push_back({DiffArea::Other, 0,
                     FillText(texts.LookupText(kTextHiddenBytesDiffer),
                              {std::to_string(changes.blocksChanged)}),
                     {}});
  }
  return lines;
}

}  // namespace zrk71

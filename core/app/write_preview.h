#pragma once
// The write preview: what a write will change in the radio, in the editors' words, grouped by
// area. The window lists the lines before it writes, the command-line tool prints them.
#include <vector>

#include "base/texts.h"
#include "editors/configuration_diff.h"
#include "link/radio_transfers.h"

namespace zrk71 {

// Language texts ("OTHER").
inline constexpr int kTextHiddenBytesDiffer = 7203;  // %1: the blocks
inline constexpr int kTextWritePreviewCaption = 7204;
inline constexpr int kTextWritePreviewLabel = 7205;  // %1 of %2 blocks
inline constexpr int kTextWritePreviewWrite = 7206;  // the button that writes

// The differences from the radio's configuration to the one to be written. Blocks can differ
// in stored bytes that no field shows (and that the comparison does not see): then one line of
// the "other" area says how many.
std::vector<DiffLine> WriteChangeLines(const WriteChanges& changes, const TextSource& texts);

}  // namespace zrk71

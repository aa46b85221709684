#pragma once
// Committing the in-cell frequency editor of the broadcast grid into the broadcast table.
#include <string_view>

#include "base/texts.h"
#include "base/user_prompt.h"
#include "records/broadcast_table.h"

namespace zrk71 {

inline constexpr int kBroadcastVfoEntry = 100;

// Stores the typed frequency (MHz, empty to clear) in entry `entry` (1 to 100): an out-of-range
// or non-numeric value is corrected after warning 2001. Clearing the VFO ("VFO can't be null!")
// or the last memory entry in use ("Leave at least one!") is refused: the message is shown, the
// table stays unchanged and the result is false.
bool CommitBroadcastFrequency(BroadcastTable& table, int entry, std::string_view typed,
                              UserPrompt& prompt, const TextSource& texts);

}  // namespace zrk71

/*
 * Validates the frequency typed into one broadcast entry and stores it. Emptying the VFO entry or
 * the last memory entry in use is refused.
 */
#include "app/broadcast_edit.h"

#include <string>

#include "editors/frequency.h"
#include "base/fixed_messages.h"
#include "base/fixed_text.h"

namespace zrk71 {

bool CommitBroadcastFrequency(BroadcastTable& table, int entry, std::string_view typed,
                              UserPrompt& prompt, const TextSource& texts) {
  if (entry < 1 || entry > kBroadcastEntryCount) return false;
  const std::string stored =
      typed.empty()
          ? std::string()
          : TrimFixed(BroadcastToStored(ValidateBroadcastFrequency(typed, prompt, texts)));
  BroadcastChannelEntry& target = table[entry - 1];
  if (stored.empty() || stored == kNoBroadcastFrequency) {
    if (entry == kBroadcastVfoEntry) {
      prompt.Show(FixedText(texts, FixedTextId::VfoCannotBeNull));
      return false;
    }
    int othersInUse = 0;
    // Indices 0 to 98 are entries 1 to 99, so the VFO entry (100) never counts as another entry in
    // use.
    for (int k = 0; k < kBroadcastVfoEntry - 1; ++k) {
      if (k != entry - 1 && table[k].Used == 1) ++othersInUse;
    }
    // Clearing an entry that was already unused is allowed even when no other entry is in use.
    if (target.Used == 1 && othersInUse == 0) {
      prompt.Show(FixedText(texts, FixedTextId::LeaveOneChannel));
      return false;
    }
    target.Used = 0;
  } else {
    target.Used = 1;
  }
  // The entry's number and frequency are written on every accepted commit, cleared or not.
  target.Number = static_cast<std::int16_t>(entry);
  SetFixed(target.Frequency, stored);
  return true;
}

}  // namespace zrk71
